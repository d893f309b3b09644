import QtQuick
import QtQuick.Shapes
import Zolvani

// One picture of the free-content page, drawn from its path on a 24 x 24
// grid scaled to `size`: filled, or stroked with the given width and cap
// (round joins with a round cap, mitred otherwise).
Item {
    id: glyph
    // The path and fill rule of the picture (FreeContentState.glyphPath,
    // glyphFilled).
    property string path
    property bool filled: false
    property real size: 22
    property color color: AppColors.textPrimary
    property real strokeWidth: 2
    property bool roundCap: false
    width: size; height: size
    Shape {
        width: 24; height: 24
        scale: glyph.size / 24
        transformOrigin: Item.TopLeft
        antialiasing: true
        ShapePath {
            fillColor: glyph.filled ? glyph.color : "transparent"
            strokeColor: glyph.filled ? "transparent" : glyph.color
            strokeWidth: glyph.filled ? 0 : glyph.strokeWidth
            capStyle: glyph.roundCap ? ShapePath.RoundCap : ShapePath.FlatCap
            joinStyle: glyph.roundCap ? ShapePath.RoundJoin : ShapePath.MiterJoin
            PathSvg { path: glyph.path }
        }
    }
}
