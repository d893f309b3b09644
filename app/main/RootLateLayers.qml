import QtQuick
// Not used here: the pages after the splash import the stock controls, and
// this loads them (with their style) while the splash plays rather than when
// the first of those pages is built.
import QtQuick.Controls
import Zolvani

// What the root shows over any page only when a later page asks for it: the
// zone gate's loading overlay and zone picker, the test launcher's layout
// choice, and the share dialog with its save dialog.
Item {
    id: layers

    ZoneGateLayer {}

    // Once the whole layer is up: a choice asked meanwhile waits for it.
    Component.onCompleted: LayoutChoicePrompt.showOn(layers)

    Connections {
        target: LayoutChoicePrompt
        function onAsked(texts, ticket) {
            ZvSheets.show(layers, layoutChoiceSheet, {texts: texts}, {scroll: false}, function(choice) {
                LayoutChoicePrompt.answer(ticket, choice === undefined ? -1 : choice)
            })
        }
    }
    Component {
        id: layoutChoiceSheet
        TestLayoutChoiceSheet {}
    }

    Connections {
        target: ShareDialog
        function onAsked(ticket) {
            // Scrolled by the frame: a short window or large text cannot hide a row.
            ZvSheets.show(layers, shareSheet, {ticket: ticket}, {scroll: true}, function(key) {
                ShareDialog.choose(ticket, key === undefined ? "" : key)
            })
        }
        function onSavePlaceRequested(ticket, folder, suggested) {
            // Made when first asked for: most runs never save a picture.
            saveImage.active = true
            saveImage.item.ask(ticket, folder, suggested)
        }
        // Signed out: a save dialog still up has nothing left to save.
        function onForgotten() {
            if (saveImage.item && saveImage.item.visible) saveImage.item.reject()
        }
    }
    Component {
        id: shareSheet
        ShareDialogSheet {}
    }
    Loader {
        id: saveImage
        active: false
        sourceComponent: ShareSaveDialog {}
    }
}
