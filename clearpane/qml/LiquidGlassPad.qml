import QtQuick
import ClearPane

// A glass panel with a header line above its body.
Item {
    id: root

    // The body.
    default property Item contentItem: null
    property Item header: null
    // Shown as the header when no header item is given.
    property string title
    property real gap: 4
    property real leftPadding: 0
    property real topPadding: 16
    property real rightPadding: 0
    property real bottomPadding: 6
    property var radius: 24
    property real elevation: 10
    property var settings: LiquidGlassKit.frost(0.6, dark)
    property color foregroundColor: dark ? "#FFFFFF" : "#1C1C1E"
    property font headerFont: Qt.font({ family: "Poppins", pixelSize: 17, weight: Font.DemiBold,
                                        letterSpacing: -0.4 })
    property real iconSize: 22
    property Item backdrop: null
    readonly property bool dark: LiquidGlassContext.dark
    readonly property alias surface: surface

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    function place(item, holder) {
        if (!item)
            return
        item.parent = holder
        item.anchors.left = holder.left
        item.anchors.right = holder.right
    }
    onContentItemChanged: place(contentItem, bodyHolder)
    onHeaderChanged: place(header, headerHolder)

    LiquidGlass {
        id: surface
        objectName: "padSurface"
        anchors.fill: parent
        settings: root.settings
        radius: root.radius
        leftPadding: root.leftPadding
        topPadding: root.topPadding
        rightPadding: root.rightPadding
        bottomPadding: root.bottomPadding
        elevation: root.elevation
        sunken: false
        innerShadowDepth: 6
        backdrop: root.backdrop

        Column {
            id: column
            spacing: root.gap

            Item {
                id: headerHolder
                width: column.width
                implicitWidth: root.header ? root.header.implicitWidth : titleText.implicitWidth
                height: root.header ? root.header.implicitHeight : titleText.implicitHeight
                Text {
                    id: titleText
                    objectName: "padTitle"
                    visible: !root.header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: root.title
                    font: root.headerFont
                    color: root.foregroundColor
                    elide: Text.ElideRight
                }
            }
            Item {
                id: bodyHolder
                width: column.width
                implicitWidth: root.contentItem ? root.contentItem.implicitWidth : 0
                height: root.contentItem ? root.contentItem.implicitHeight : 0
            }
        }
    }
}
