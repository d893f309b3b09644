import QtQuick
import QtQuick.Templates as T
import Zolvani

// The focus screens' buttons: filled in a colour, or outlined.
T.AbstractButton {
    id: button
    property string label
    property string glyph
    property color fill: "#16A34A"
    property bool outlined: false
    property bool compact: false
    signal tapped()
    implicitHeight: compact ? 34 : 50
    implicitWidth: row.implicitWidth + (compact ? 24 : 36)
    focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    onClicked: tapped()
    background: Rectangle {
        radius: button.compact ? 10 : 14
        color: button.outlined ? "transparent" : button.fill
        border.width: button.outlined ? 1.5 : 0
        border.color: AppColors.borderLight
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Text { visible: button.glyph !== ""; anchors.verticalCenter: parent.verticalCenter; text: button.glyph; font.family: "Material Icons Round"; font.pixelSize: 18; color: button.outlined ? AppColors.textPrimary : "white" }
            Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: button.label; font.family: "Poppins"; font.pixelSize: button.compact ? 13 : 15; font.weight: Font.Bold; color: button.outlined ? AppColors.textPrimary : "white" }
        }
    }
    ZvFocusRing { cornerRadius: button.compact ? 10 : 14 }
}
