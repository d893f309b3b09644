import QtQuick
import Zolvani

// The search field of a catalogue list with the thin progress strip below
// it. The strip keeps its height when idle, so the list never moves.
Item {
    id: header
    property string hint: "Search courses, teachers"
    property bool busy: false
    // The raised pill of the catalogue's light backgrounds.
    property bool prominent: true
    readonly property alias text: field.text
    signal edited(string text)
    // The clear button emptied the field.
    signal cleared()
    function setText(value) { field.setText(value) }
    function clear() { field.clear() }
    implicitHeight: 62

    DownloadsSearchBar {
        id: field
        x: 16; y: 8
        width: parent.width - 32
        hint: header.hint
        prominent: header.prominent
        fieldName: "courseSearchField"
        clearName: "courseSearchClear"
        onEdited: text => header.edited(text)
        onCleared: header.cleared()
    }
    Item {
        id: progressBar
        objectName: "courseSearchProgress"
        visible: header.busy
        x: 24; y: 57; width: parent.width - 48; height: 3
        clip: true
        Rectangle { anchors.fill: parent; radius: 2; color: AppColors.withOpacity(AppColors.tintAmber, 0.35) }
        Rectangle {
            id: runner
            width: parent.width * 0.35
            height: parent.height
            radius: 2
            color: AppColors.tintAmber
            // Under reduce-motion the runner stands still in the middle.
            x: ThemeSettings.reduceMotion ? (parent.width - width) / 2 : -width
            NumberAnimation on x {
                // The bar, not the runner: the runner starts outside the bar's clip.
                running: header.busy && progressBar.OnScreen.shown && !ThemeSettings.reduceMotion
                loops: Animation.Infinite
                from: -runner.width; to: runner.parent.width
                duration: 1100
                easing.type: Easing.InOutQuad
            }
        }
    }
}
