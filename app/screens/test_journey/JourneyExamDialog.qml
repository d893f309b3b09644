import QtQuick
import QtQuick.Templates as T
import Zolvani

// The exam picker as a centred dialog on a wide window; a modal route of the
// router while it is up, like the sheets.
T.Popup {
    id: dialog
    objectName: "journeyExamDialog"
    property JourneyPageState page
    property var _modalKey: 0
    readonly property bool dark: AppColors.dark
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    parent: T.Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    height: Math.min(640, (parent ? parent.height : 640) - 128, content.implicitHeight + 18 + 20)
    x: ((parent ? parent.width : width) - width) / 2
    y: ((parent ? parent.height : height) - height) / 2
    padding: 20
    topPadding: 18
    T.Overlay.modal: Rectangle { color: Qt.rgba(0x0A / 255, 0x09 / 255, 0x08 / 255, 107 / 255) }
    background: Rectangle { objectName: "journeyExamDialogFrame"; radius: 24; color: dialog.dark ? "#1B1B20" : "#FFFFFF" }
    function done(result) { close() }
    contentItem: Flickable {
        contentHeight: content.implicitHeight
        clip: true
        JourneyExamPickerBody {
            id: content
            width: parent.width
            page: dialog.page
            sheet: dialog
        }
    }
    Component.onCompleted: _modalKey = AppRouter.pushModal("journeyExamDialog")
    Connections {
        target: AppRouter
        function onModalClosed(key) { if (key === dialog._modalKey) { dialog._modalKey = 0; dialog.close() } }
    }
    onClosed: {
        if (_modalKey) AppRouter.popModal(_modalKey, null)
        destroy()
    }
}
