import QtQuick

// The sideways scroller of wide question content (tables, zoomed pictures):
// it moves only when its content is wider than itself and stops at the ends.
Flickable {
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width + 0.5
    clip: true
    pixelAligned: true
}
