import QtQuick
import Zolvani

// The languages of a book, centred on one line.
Item {
    id: root
    property string text
    property bool showIcon: true
    implicitHeight: 16
    Row {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        spacing: 3
        Text { id: globe; visible: root.showIcon; anchors.verticalCenter: parent.verticalCenter; text: "language"; font.family: "Material Icons Round"; font.pixelSize: 12; color: AppColors.textSecondary }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - (globe.visible ? globe.width + 3 : 0))
            text: root.text; textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textSecondary
        }
    }
}
