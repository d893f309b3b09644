import QtQuick
import Zolvani

// The toasts of the whole application, stacked at the bottom centre of the
// window. The root window places one above everything else; it registers
// itself with ToastController, which decides what shows and for how long.
Item {
    id: overlay
    objectName: "toastOverlay"
    anchors.fill: parent
    z: 10000

    Component.onCompleted: ToastController.attachHost(overlay)
    Component.onDestruction: ToastController.detachHost(overlay)

    Column {
        id: stack
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + ToastController.bottomInset
        width: Math.min(overlay.width - 32, 480)
        spacing: 10

        Repeater {
            model: ToastController
            delegate: ToastCard {
                width: stack.width
            }
        }
    }
}
