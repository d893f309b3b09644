import QtQuick
import QtQuick.Controls
import Zolvani

// While a class is marked complete or not complete: nothing else may be
// tapped until the service has answered.
Popup {
    id: dialog
    property string text
    objectName: "classBusyDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: text.length > 0
    padding: 20
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: ThemeSettings.reduceMotion ? 0 : 100; easing.type: Easing.OutCubic } }
    background: Rectangle { radius: 16; color: AppColors.surface }
    contentItem: Row {
        spacing: 14
        ZvSpinner { size: 24; color: "#F59E0B"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "classBusyText"
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: AppColors.textPrimary
        }
    }
}
