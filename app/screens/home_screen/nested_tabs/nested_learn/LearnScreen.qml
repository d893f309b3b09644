import QtQuick
import Zolvani

// Stand-in for the learning library's learn screen until the library exists:
// an empty page.
Rectangle {
    id: screen
    objectName: "learnScreen"
    color: AppColors.surface

    Text {
        objectName: "learnEmpty"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Nothing to show yet"
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
}
