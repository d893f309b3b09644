import QtQuick
import QtQuick.Shapes
import Zolvani

// One entry's icon: the line icon, or the user's initial for the avatar entry.
Item {
    id: icon
    property var entry
    property bool current: false
    width: 24; height: 24

    // Line icons of our own, on a 24 px grid.
    readonly property var paths: ({
        0: "M4 11 L12 4 L20 11 M6 9.5 V20 H18 V9.5 M10 20 V14 H14 V20",
        5: "M10.5 4 A6.5 6.5 0 1 0 10.5 17 A6.5 6.5 0 1 0 10.5 4 M15.2 15.2 L20 20",
        2: "M4 6 H20 V18 H4 Z M10 9.5 L15 12 L10 14.5 Z",
        3: "M12 4 V15 M7.5 10.5 L12 15 L16.5 10.5 M5 19 H19"
    })
    Shape {
        anchors.fill: parent
        visible: !icon.entry.isAvatar
        opacity: icon.current ? 1 : 0.6
        ShapePath {
            strokeColor: icon.entry.isRaised ? "#16140F" : icon.AppColors.textPrimary
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.paths[icon.entry.id] || "" }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: icon.entry.isAvatar
        radius: width / 2
        color: icon.current ? "#FFD400" : icon.AppColors.chipBg
        Text {
            anchors.centerIn: parent
            text: (icon.entry.userName || "P").charAt(0).toUpperCase()
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: "#16140F"
        }
    }
}
