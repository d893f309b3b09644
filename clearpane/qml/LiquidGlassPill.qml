import QtQuick
import ClearPane

// A pressable glass pill that sinks in while it is held.
Item {
    id: root

    default property Item contentItem: null
    // Shown as one line, cut with an ellipsis, when no content item is given.
    property string text
    property var radius: 16
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property var settings: LiquidGlassKit.frost(0.6, dark)
    property color foregroundColor: dark ? "#FFFFFF" : "#1C1C1E"
    property font font: Qt.font({ family: "Poppins", pixelSize: 17, weight: Font.DemiBold,
                                  letterSpacing: -0.4 })
    property real iconSize: 22
    property real pressScale: 0.96
    property real elevation: 6
    property string semanticLabel
    property Item backdrop: null
    readonly property bool pressed: tap.pressed
    readonly property bool dark: LiquidGlassContext.dark
    readonly property alias surface: surface

    signal tapped()

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    Accessible.role: Accessible.Button
    Accessible.name: semanticLabel
    Accessible.onPressAction: root.tapped()

    onContentItemChanged: {
        if (!contentItem)
            return
        contentItem.parent = centre
        contentItem.anchors.centerIn = centre
    }

    LiquidGlass {
        id: surface
        objectName: "pillSurface"
        anchors.fill: parent
        transformOrigin: Item.Center
        scale: root.pressed ? LiquidGlassKit.pressedScale() : 1
        Behavior on scale {
            NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
        }
        settings: root.pressed ? LiquidGlassKit.pressedSettings(root.settings, root.dark) : root.settings
        radius: root.radius
        leftPadding: root.leftPadding
        topPadding: root.topPadding
        rightPadding: root.rightPadding
        bottomPadding: root.bottomPadding
        elevation: root.elevation
        sunken: root.pressed
        innerShadowDepth: 6
        backdrop: root.backdrop

        LiquidGlassHalo {
            objectName: "pillHalo"
            implicitWidth: Math.max(label.implicitWidth, root.contentItem ? root.contentItem.implicitWidth : 0)
            implicitHeight: Math.max(label.implicitHeight, root.contentItem ? root.contentItem.implicitHeight : 0)
            strength: LiquidGlassKit.pillHaloStrength(root.settings, LiquidGlassContext.quality)
            glowRadius: 0.85
            glow: 0.85
            haloBlur: 0
            backdrop: root.backdrop

            Item {
                id: centre
                clip: true
                Text {
                    id: label
                    objectName: "pillLabel"
                    visible: root.text.length > 0
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    text: root.text
                    font: root.font
                    color: root.foregroundColor
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    TapHandler {
        id: tap
        onTapped: root.tapped()
    }
}
