import QtQuick
import Zolvani

// A stadium button: brand yellow when primary, else the given fill or the
// neutral surface. Without `enabledTap` it looks the same and does nothing.
Rectangle {
    id: pill
    property string label
    property string icon
    property bool primary: false
    property color fill: "transparent"
    property bool enabledTap: true
    property real minimumWidth: 0
    signal tapped()
    readonly property bool dark: AppTheme.dark
    readonly property color foreground: primary ? "#16140F" : PlayerChromeColors.textPrimary(dark)
    implicitHeight: Math.max(32, row.implicitHeight + 12)
    implicitWidth: Math.max(minimumWidth, row.implicitWidth + 28)
    radius: height / 2
    color: primary ? "#FFD400" : (fill.a > 0 ? fill : PlayerChromeColors.neutralSurface(dark))
    clip: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    // Reached with Tab and pressed with Space or Enter, like every other button.
    activeFocusOnTab: visible && enabledTap
    readonly property bool visualFocus: activeFocus
    TapKeys.space: true
    TapKeys.onTapped: if (enabledTap) tapped()
    // Inside the edge: the pill clips its content.
    ZvFocusRing { anchors.margins: 0; cornerRadius: pill.radius - 3 }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Text {
            visible: pill.icon !== ""
            text: pill.icon
            font.family: "Material Icons Round"; font.pixelSize: 16
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: pill.label
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Rectangle { anchors.fill: parent; radius: parent.radius; color: pill.foreground; opacity: area.pressed && pill.enabledTap ? 0.1 : 0 }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: pill.enabledTap
        cursorShape: pill.enabledTap ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: pill.tapped()
    }
}
