import QtQuick

// What a screen rarely needs the moment it opens (its dialogs, a drawer),
// built once the screen has drawn its content, or at once when it is
// needed sooner. The screen meanwhile asks for its data and lays out what
// it shows without paying for it.
Loader {
    id: later

    // True once the screen has drawn what it opened for.
    property bool due: false
    property bool wanted: false

    active: due || wanted

    // The item, built now if it was not yet.
    function now() {
        wanted = true
        return item
    }
}
