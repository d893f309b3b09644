import QtQuick
import Zolvani

// A square action under the video with a tone: "off", "green" (done) or
// "gold" (in progress).
Rectangle {
    id: tile
    property string icon
    property string iconFamily: "Material Icons Round"
    property string label
    property string tone: "off"
    signal tapped()
    readonly property bool dark: AppTheme.dark
    implicitHeight: 66
    radius: 14
    color: PlayerChromeColors.tileFill(tone, dark)
    clip: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: tone !== "off"
    Accessible.checked: tone !== "off"
    // Reached with Tab and pressed with Space or Enter, like every other button.
    activeFocusOnTab: visible
    readonly property bool visualFocus: activeFocus
    TapKeys.space: true
    TapKeys.onTapped: tapped()
    // Inside the edge: the tile clips its content.
    ZvFocusRing { anchors.margins: 0; cornerRadius: tile.radius - 3 }

    Column {
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.icon
            font.family: tile.iconFamily; font.pixelSize: 22
            color: PlayerChromeColors.tileForeground(tile.tone, tile.dark)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.label
            elide: Text.ElideRight; maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
            color: PlayerChromeColors.tileForeground(tile.tone, tile.dark)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: PlayerChromeColors.textPrimary(tile.dark)
        opacity: area.pressed ? 0.08 : 0
    }
    MouseArea { id: area; anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tile.tapped() }
}
