import QtQuick
import QtQuick.Templates as T
import Zolvani

// A small tappable figure of the identity card: an icon, a value, a label.
T.AbstractButton {
    id: pill
    property string glyph
    property color glyphColor
    property int value
    property string label
    property color fill
    property color edge
    implicitWidth: content.implicitWidth + 20
    implicitHeight: 28
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: value + " " + label
    TapKeys.onTapped: clicked()
    background: Rectangle { radius: 14; color: pill.fill; border.width: 1; border.color: pill.edge }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.glyph
                textFormat: Text.PlainText
                font.family: "Material Icons Round"; font.pixelSize: 15 * AppTheme.textScale
                color: pill.glyphColor
            }
            Text {
                objectName: "profileStatValue"
                anchors.verticalCenter: parent.verticalCenter
                text: pill.value
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "profileStatLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: pill.label
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                color: AppColors.textSecondary
            }
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
