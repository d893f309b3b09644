import QtQuick

// Stand-in until in-app popups exist: it holds the popup page it would ask
// about ("home", "courses", "zvTests", "ebooks") and takes no room.
Item {
    objectName: "inAppPopupHost"
    property string page
    width: 0
    height: 0
    visible: false
}
