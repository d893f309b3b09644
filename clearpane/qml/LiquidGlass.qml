import QtQuick
import ClearPane

// A glass surface: a rounded panel whose content sits on a see-through (or,
// under a solid quality, opaque) backdrop, with a drop shadow outside and an
// inner shadow while sunken. Qt Quick has no backdrop-filter layer, so the
// surface reads the item named as `backdrop`; that item must not contain the
// surface itself.
Item {
    id: root

    property var settings: LiquidGlassKit.frost(0.6, LiquidGlassContext.dark)
    // A number: the drop shadow follows the elevation instead of the settings.
    property var elevation: undefined
    property bool sunken: false
    property real innerShadowDepth: 6
    // A number, or undefined for a capsule.
    property var radius: undefined
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property Item backdrop: null
    default property Item contentItem: null
    readonly property alias look: look

    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + leftPadding + rightPadding
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + topPadding + bottomPadding

    onContentItemChanged: {
        if (!contentItem)
            return
        contentItem.parent = contentHost
        contentItem.anchors.fill = contentHost
    }

    LiquidGlassLook {
        id: look
        target: root
        settings: root.settings
        elevation: root.elevation
        sunken: root.sunken
        backdropAvailable: root.backdrop !== null
    }

    LiquidGlassShadowPainter {
        objectName: "dropShadow"
        visible: look.hasDropShadow
        shadow: look.dropShadow
        radius: root.radius
        x: -extent
        y: -extent
        width: root.width + 2 * extent
        height: root.height + 2 * extent
    }

    Loader {
        objectName: "backdrop"
        anchors.fill: parent
        sourceComponent: look.shaderRoad ? shaderRoad : fallbackRoad
    }

    Component {
        id: shaderRoad
        ShaderBackdrop {
            settings: look.effectiveSettings
            radius: root.radius
            pad: look.shaderPad
            backdrop: root.backdrop
        }
    }

    Component {
        id: fallbackRoad
        GlassContentMask {
            radius: root.radius
            Loader {
                anchors.fill: parent
                active: look.lens
                sourceComponent: LensBackdrop {
                    backdrop: root.backdrop
                    magnification: look.effectiveSettings.magnification
                    blur: look.effectiveSettings.blur
                }
            }
            LiquidGlassFallbackPainter {
                objectName: "fallbackPainter"
                anchors.fill: parent
                settings: look.effectiveSettings
                radius: root.radius
                solid: look.solid
            }
        }
    }

    LiquidGlassInnerShadowPainter {
        objectName: "innerShadow"
        anchors.fill: parent
        visible: look.innerShadow
        radius: root.radius
        depth: root.innerShadowDepth
        lightAngle: look.effectiveSettings.lightAngle
        color: look.innerShadowColor
    }

    GlassContentMask {
        anchors.fill: parent
        radius: root.radius
        LiquidGlassSolidSurface {
            id: solidMarker
            objectName: "solidMarker"
            anchors.fill: parent
            active: look.solid
            color: look.tint
            Item {
                id: contentHost
                anchors.fill: parent
                anchors.leftMargin: root.leftPadding
                anchors.topMargin: root.topPadding
                anchors.rightMargin: root.rightPadding
                anchors.bottomMargin: root.bottomPadding
            }
        }
    }
}
