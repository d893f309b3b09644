import QtQuick
import Zolvani

ZvHeaderButton {
    id: button
    property string glyph
    property string label
    property int activeCount: 0
    property bool highlighted: false
    semanticLabel: ZvKit.iconButtonLabel(label, activeCount)
    Rectangle {
        anchors.centerIn: parent
        width: 36; height: 36; radius: 12
        color: AppColors.containerColor
        border.width: 1
        border.color: button.highlighted ? AppColors.textPrimary : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
        Text {
            anchors.centerIn: parent
            text: button.glyph
            font.family: "Material Icons Round"; font.pixelSize: 20
            color: AppColors.textPrimary
        }
        Rectangle {
            objectName: "zvIconButtonBadge"
            visible: button.activeCount > 0
            x: parent.width - width + 6; y: -6
            width: 18; height: 18; radius: 9
            color: "#FFD400"
            border.width: 2
            border.color: AppColors.containerColor
            Text {
                anchors.centerIn: parent
                text: button.activeCount
                font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.ExtraBold
                lineHeight: 1.0
                color: "#16140F"
            }
        }
    }
}
