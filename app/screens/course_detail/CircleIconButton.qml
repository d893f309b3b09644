import QtQuick
import QtQuick.Controls
import Zolvani

// A round button over the banner; with a tone it keeps a contrasting disc.
Item {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: button
    property string glyph
    property var tone: null // a colour, or null for the app bar's own look
    property string tooltip: ""
    signal tap()
    width: 36; height: 36
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    // Reached by Tab and pressed by Enter or Space; the ring shows only then,
    // since a click never gives the button focus.
    activeFocusOnTab: visible
    readonly property bool visualFocus: activeFocus
    TapKeys.space: true
    TapKeys.onTapped: button.tap()
    readonly property color iconColor: tone === null ? cd.appBarInk : tone
    readonly property real luminance: 0.2126 * iconColor.r + 0.7152 * iconColor.g + 0.0722 * iconColor.b
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.tone === null ? Qt.rgba(button.iconColor.r, button.iconColor.g, button.iconColor.b, 0.07)
                                    : (button.luminance > 0.5 ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(1, 1, 1, 0.92))
        border.width: button.tone === null ? 0 : 1
        border.color: Qt.rgba(button.iconColor.r, button.iconColor.g, button.iconColor.b, 0.18)
    }
    Text {
        anchors.centerIn: parent
        text: button.glyph
        font.family: "Material Icons Round"; font.pixelSize: 19
        color: button.iconColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }
    ZvFocusRing { cornerRadius: button.width / 2 }
    ToolTip.visible: tooltip.length > 0 && area.containsMouse
    ToolTip.text: tooltip
}
