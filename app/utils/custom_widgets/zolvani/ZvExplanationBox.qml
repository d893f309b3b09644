import QtQuick
import Zolvani

// The warm box under a question with its solution or explanation. It fades
// in and settles 6 px upwards over 250 ms, at once under reduce-motion.
Rectangle {
    id: box
    property string title
    default property alias body: bodyHolder.data
    property real t: AppTheme.reduceMotion ? 1 : 0
    width: parent ? parent.width : 360
    implicitHeight: column.implicitHeight + 24
    height: implicitHeight
    radius: 14
    color: AppColors.dark ? "#2A2312" : "#FFFBEF"
    border.width: 1
    border.color: Qt.rgba(0xC9 / 255, 0x96 / 255, 0x2E / 255, 0.20)
    opacity: t
    transform: Translate { y: (1 - box.t) * 6 }
    // Announced when it appears (the nearest role to a live region here).
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title

    Column {
        id: column
        x: 14; y: 12
        width: box.width - 28
        spacing: 2
        Text {
            objectName: "zvExplanationTitle"
            width: parent.width
            text: box.title
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.dark ? "#FFD400" : "#8A6420"
        }
        Item {
            id: bodyHolder
            width: parent.width
            height: childrenRect.height
        }
    }

    NumberAnimation on t {
        id: entrance
        running: !AppTheme.reduceMotion
        from: 0; to: 1; duration: 250
        easing.type: Easing.Bezier
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }
}
