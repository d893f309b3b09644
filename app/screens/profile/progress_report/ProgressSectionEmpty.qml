import QtQuick
import Zolvani

// An empty-state message of a fixed height inside a section card.
Item {
    property alias message: label.text
    width: parent ? parent.width : 0
    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: AppColors.textTertiary
    }
}
