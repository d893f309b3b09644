import QtQuick

// Builds its component the first time it is wanted and keeps it from then
// on: a sheet or dialog the student may never open costs the page nothing
// when it opens, and one that was shown keeps its state for the next time.
Loader {
    property bool wanted: false
    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true

    // The item, built now if it was not yet: for the one who needs it
    // before it was wanted.
    function now() {
        active = true
        return item
    }
}
