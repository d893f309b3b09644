import QtQuick
import Zolvani

// Service HTML (already cleaned) drawn as rich text, its links reachable by
// keyboard as well as by pointer (see ZvLinkStops).
Text {
    id: rich
    textFormat: Text.RichText
    wrapMode: Text.Wrap

    HoverHandler { cursorShape: rich.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
    ZvLinkStops {}
}
