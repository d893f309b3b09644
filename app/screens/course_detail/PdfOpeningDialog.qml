import QtQuick
import QtQuick.Controls
import Zolvani

// While a PDF's address is asked for: a spinner that nothing dismisses, so
// that the page takes no other tap until the viewer opens or the failure
// shows.
Popup {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: dialog
    property bool shown: false
    objectName: "pdfOpeningDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: shown
    padding: 22
    background: Rectangle { radius: 16; color: AppColors.surface }
    contentItem: Item {
        implicitWidth: 28; implicitHeight: 28
        ZvSpinner { anchors.centerIn: parent; size: 28; color: dialog.cd.indigo }
    }
}
