import QtQuick
import Zolvani

// The application's root: the router's pages with the toasts above them.
// The splash is black, so the root is too until a page covers it; a change
// of theme fades over 200 ms.
Rectangle {
    id: root
    objectName: "appRoot"
    color: root.AppColors.surface
    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.Linear } }

    NavigationHost {
        id: host
        anchors.fill: parent
    }

    ToastOverlay {}
}
