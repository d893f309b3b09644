import QtQuick
import Zolvani

// Asks how long the channel stays quiet; a choice closes it and reports its
// place, "Cancel", Escape or the scrim close it without one.
QtObject {
    id: dialog
    property var choices: []
    signal chosen(int index)
    property Item context
    function open() {
        ZvSheets.show(context, body, {choices: choices, chosenCallback: function(i) { dialog.chosen(i) }}, {scroll: false}, null)
    }
    readonly property Component body: Component {
        Column {
            objectName: "muteDurationDialog"
            property var sheet
            property var choices: []
            property var chosenCallback
            spacing: 0
            Text { width: parent.width; text: "Mute notifications"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
            Text {
                width: parent.width; topPadding: 4; bottomPadding: 10
                text: "You'll still see new posts in the channel - we will just won't notify you."
                wrapMode: Text.Wrap; font.pixelSize: 13; color: AppColors.textSecondary
            }
            Repeater {
                model: parent.choices
                delegate: ZvSheetOption {
                    required property var modelData
                    required property int index
                    objectName: "muteChoice" + index
                    label: modelData
                    glyph: "notifications_off"
                    onTap: parent.chosenCallback(index)
                }
            }
            ZvSheetCancel { }
        }
    }
}
