import QtQuick
import QtQuick.Templates as T
import Zolvani

// What the zone gate shows over any page: the loading overlay of a slow
// zones load and the zone picker.
Item {
    id: layer
    anchors.fill: parent

    T.Popup {
        id: loader
        objectName: "zoneGateLoader"
        implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        dim: true
        closePolicy: T.Popup.NoAutoClose
        visible: ZoneGatePrompt.loaderShown
        T.Overlay.modal: Rectangle { color: "#66000000" }
        background: Rectangle { radius: 12; color: loader.AppColors.containerColor }
        padding: 18
        contentItem: ZvSpinner { size: 28 }
    }

    Connections {
        target: ZoneGatePrompt
        function onDialogAsked(state) {
            const dialog = zoneDialog.createObject(layer, {gate: state})
            dialog.closed.connect(function() { dialog.destroy() })
            dialog.open()
        }
    }
    Component {
        id: zoneDialog
        ZoneSelectionDialog {}
    }
}
