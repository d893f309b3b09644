import QtQuick
import Zolvani

// The application's root: the router's pages with the toasts above them.
// The splash is black, so the root is too until a page covers it; a change
// of theme fades over 200 ms (at once under reduce-motion). Every page sits, from the inside out, under
// the glass quality host (glass pinned and drawn for the theme rather than
// the system), the system navigation bar's backdrop and the bridge that
// gives the stock controls the theme's colours; the text scale is clamped
// to at least 1.0 by the theme settings.
Rectangle {
    id: root
    objectName: "appRoot"
    // Set by the program once its window has shown the first frame.
    property bool firstFrameShown: false
    // The window's own clear paints the page colour: every frame of a moving
    // part redraws the whole window, and a full-size fill under every page
    // would cost a second pass over each pixel for nothing.
    color: "transparent"
    property color pageColor: root.AppColors.surface
    Behavior on pageColor {
        enabled: !ThemeSettings.reduceMotion
        ColorAnimation { duration: 200; easing.type: Easing.Linear }
    }
    Binding {
        target: root.Window.window
        when: root.Window.window !== null
        property: "color"
        value: root.pageColor
    }

    SdkMaterialBridge {
        anchors.fill: parent
        SystemNavBarBackdrop {
            anchors.fill: parent
            GlassQualityHost {
                id: glassHost
                objectName: "glassQualityHost"
                anchors.fill: parent
                dark: root.AppColors.dark
                pageColor: root.AppColors.surface

                // The page stack and its first page (the splash, black in its
                // first moments) come once the first frame is up: that frame
                // is the black alone, without the controls' library the stack
                // is made of, and the splash is made while it shows. The host
                // is named by its file, so that loading this root does not
                // load it.
                Loader {
                    id: host
                    active: root.firstFrameShown
                    asynchronous: true
                    source: "../core/router/NavigationHost.qml"

                    Rectangle {
                        anchors.fill: parent
                        color: "#000000"
                        visible: host.status !== Loader.Ready
                    }
                }
            }
        }
    }

    ToastOverlay {}

    // The layers no first page needs, with the sheets and controls they
    // import, load once the first frame is up, off this thread, so that they
    // do not hold that frame up.
    Loader {
        objectName: "rootLateLayers"
        anchors.fill: parent
        active: root.firstFrameShown
        asynchronous: true
        source: "RootLateLayers.qml"
    }
}
