import QtQuick
import QtQuick.Shapes
import Zolvani

// A scrolling row of round exam emblems led by "All". `items` are
// {key, label, logoUrl}; `selectedKey` null means "All". A tap reports the
// entry's key (null for "All") through `select`; the caller sets
// `selectedKey`.
Item {
    id: picker
    property var items: []
    property var selectedKey: null
    property bool boxed: false
    signal select(var key)

    implicitWidth: 400
    implicitHeight: flick.height + 20
    height: implicitHeight

    // The boxed look: a diagonal amber wash with an amber hairline.
    ZvWindowShape {
        visible: picker.boxed
        anchors.fill: parent
        sourceComponent: Shape {
            ShapePath {
                strokeWidth: 1
                strokeColor: AppColors.withOpacity("#E8A500", AppColors.dark ? 0.28 : 0.30)
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: picker.width; y2: picker.height
                    GradientStop { position: 0; color: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.06) : "#FFF6D8" }
                    GradientStop { position: 1; color: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.13)
                                                                       : Qt.tint("white", AppColors.withOpacity("#FFD400", 0.22)) }
                }
                startX: shapeEdge.r; startY: 0.5
                PathLine { x: shapeEdge.w - shapeEdge.r; y: 0.5 }
                PathArc { x: shapeEdge.w; y: shapeEdge.r; radiusX: shapeEdge.r; radiusY: shapeEdge.r }
                PathLine { x: shapeEdge.w; y: shapeEdge.h - shapeEdge.r }
                PathArc { x: shapeEdge.w - shapeEdge.r; y: shapeEdge.h; radiusX: shapeEdge.r; radiusY: shapeEdge.r }
                PathLine { x: shapeEdge.r; y: shapeEdge.h }
                PathArc { x: 0.5; y: shapeEdge.h - shapeEdge.r; radiusX: shapeEdge.r; radiusY: shapeEdge.r }
                PathLine { x: 0.5; y: shapeEdge.r }
                PathArc { x: shapeEdge.r; y: 0.5; radiusX: shapeEdge.r; radiusY: shapeEdge.r }
            }
        }
    }
    QtObject {
        id: shapeEdge
        readonly property real r: 16
        readonly property real w: picker.width - 0.5
        readonly property real h: picker.height - 0.5
    }
    Rectangle {
        visible: !picker.boxed
        anchors.fill: parent
        radius: 16
        color: AppColors.containerColor
    }

    Flickable {
        id: flick
        objectName: "zvExamPickerScroll"
        y: 10
        width: picker.width
        height: row.implicitHeight
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        readonly property real rowWidth: Math.max(picker.width - 16, row.implicitWidth)
        contentWidth: rowWidth + 16
        contentHeight: height
        Row {
            id: row
            x: 8 + (flick.rowWidth - implicitWidth) / 2
            ZvExamPickerEmblem {
                objectName: "zvExamEmblem"
                item: null
                selected: ZvExamPickerKit.isSelected(null, picker.selectedKey)
                onTap: picker.select(null)
            }
            Repeater {
                model: picker.items
                ZvExamPickerEmblem {
                    objectName: "zvExamEmblem"
                    item: modelData
                    selected: ZvExamPickerKit.isSelected(modelData.key, picker.selectedKey)
                    onTap: picker.select(modelData.key)
                }
            }
        }
    }
}
