import QtQuick
import Zolvani

Rectangle {
    id: root
    property bool dark: false
    // The theme scope of the window's content item, handed in by the host:
    // sheets are made below it, beside this root, so the forced theme is
    // set there for them too.
    property QtObject windowTheme: null
    width: 420
    height: 820
    AppTheme.forced: dark ? AppTheme.Dark : AppTheme.Light
    Binding {
        target: root.windowTheme
        when: root.windowTheme !== null
        property: "forced"
        value: root.dark ? AppTheme.Dark : AppTheme.Light
    }
    NavigationHost {
        objectName: "host"
        anchors.fill: parent
    }
}
