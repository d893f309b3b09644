import QtQuick
import Zolvani

// A centred line of languages (with a globe) and subject.
Item {
    id: line
    property string text
    property bool showIcon: false
    implicitHeight: label.implicitHeight
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, line.width)
        spacing: 3
        Text {
            id: globe
            visible: line.showIcon
            anchors.verticalCenter: parent.verticalCenter
            text: "language"
            font.family: "Material Icons Round"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
        Text {
            id: label
            width: Math.min(implicitWidth, line.width - (globe.visible ? globe.width + 3 : 0))
            text: line.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
}
