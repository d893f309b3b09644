import QtQuick
import Zolvani

// An empty-state message of a fixed height inside a section card.
Item {
    property alias message: label.text
    width: parent ? parent.width : 0
    // Room for the message when the text scale outgrows the given height.
    implicitHeight: label.implicitHeight + 16
    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12 * AppTheme.textScale
        color: AppColors.textTertiary
    }
}
