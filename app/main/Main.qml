import QtQuick
import Zolvani

// The application's root: the router's pages with the toasts above them.
// The splash is black, so the root is too until a page covers it; a change
// of theme fades over 200 ms. Every page sits under the glass quality host,
// so glass is pinned and drawn for the theme rather than the system.
Rectangle {
    id: root
    objectName: "appRoot"
    color: root.AppColors.surface
    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.Linear } }

    GlassQualityHost {
        id: glassHost
        objectName: "glassQualityHost"
        anchors.fill: parent
        dark: root.AppColors.dark
        pageColor: root.AppColors.surface

        NavigationHost {
            id: host
        }
    }

    ToastOverlay {}

    // The test launcher's layout choice, shown over whatever page is up.
    Connections {
        target: LayoutChoicePrompt
        function onAsked(texts, ticket) {
            ZvSheets.show(root, layoutChoiceSheet, {texts: texts}, {scroll: false}, function(choice) {
                LayoutChoicePrompt.answer(ticket, choice === undefined ? -1 : choice)
            })
        }
    }
    Component {
        id: layoutChoiceSheet
        TestLayoutChoiceSheet {}
    }
}
