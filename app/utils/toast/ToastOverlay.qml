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

    // Toasts stand above the footers screens keep clear (their own buttons).
    property real clearance: 0
    function measureClearance() { clearance = ToastController.bottomClearance(overlay) }
    Connections {
        target: ToastController
        function onClearanceChanged() { overlay.measureClearance() }
        function onCountChanged() { overlay.measureClearance() }
    }

    Column {
        id: stack
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + overlay.clearance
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
