import QtQuick
import Zolvani

Rectangle {
    property bool dark: false
    width: 420
    height: 820
    AppTheme.forced: dark ? AppTheme.Dark : AppTheme.Light
    NavigationHost {
        objectName: "host"
        anchors.fill: parent
    }
}
