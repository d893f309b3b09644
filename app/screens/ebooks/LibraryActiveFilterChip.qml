import QtQuick
import QtQuick.Templates as T
import Zolvani

// An applied filter value; a tap removes it.
T.AbstractButton {
    id: chip
    property string label
    readonly property color ink: AppColors.dark ? "#FFD400" : "#8A6420"
    implicitWidth: Math.min(220, text.implicitWidth) + 44
    implicitHeight: 32
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: "Remove " + label + " filter"
    background: Rectangle {
        radius: height / 2
        color: AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.14) : "#FFF6D8"
    }
    contentItem: Item {
        Text {
            id: text
            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
            width: Math.min(220, implicitWidth)
            text: chip.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Accessible.ignored: true
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
            color: chip.ink
        }
        Text {
            anchors { left: text.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
            text: "close"
            Accessible.ignored: true
            font.family: "Material Icons Round"; font.pixelSize: 15
            color: chip.ink
        }
    }
    ZvFocusRing { cornerRadius: chip.height / 2 }
}
