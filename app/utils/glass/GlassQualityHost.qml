import QtQuick
import ClearPane
import Zolvani

// Root of every route: pins all glass below it to the minimal quality, opaque
// over the page colour, drawn for the theme's brightness rather than the
// operating system's. Stored or measured tiers do not change this.
LiquidGlassQualityScope {
    id: root

    // The theme's page (scaffold background) colour and brightness.
    property color pageColor: dark ? "#000000" : "#F2F2F7"
    default property Item contentItem: null

    quality: ZvGlass.hostQuality(pageColor)
    clip: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    onContentItemChanged: {
        if (!contentItem)
            return
        contentItem.parent = root
        contentItem.anchors.fill = root
    }
}
