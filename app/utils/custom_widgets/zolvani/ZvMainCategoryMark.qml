import QtQuick
import Zolvani

// The exam group's glyph when a category has no logo of its own.
Item {
    id: mark
    property var category: ({id: "", name: "", image: ""})
    property real size: 40
    readonly property var glyph: ZvKit.mainCategoryGlyph(category.id, category.name)
    readonly property bool hasImage: !!category.image && category.image !== ""
    width: size; height: size

    Component {
        id: glyphComponent
        Item {
            anchors.fill: parent
            Text { objectName: "zvCategoryGlyph"; anchors.centerIn: parent; text: mark.glyph.icon; font.family: "Material Icons Round"
                   font.pixelSize: 0.55 * AppTheme.textScale * mark.size; color: mark.glyph.color }
        }
    }
    Loader {
        anchors.fill: parent
        active: mark.hasImage
        sourceComponent: ZvCategoryLogo { url: mark.category.image; size: mark.size; fallback: glyphComponent }
    }
    Rectangle {
        objectName: "zvCategoryCircle"
        visible: !mark.hasImage
        anchors.fill: parent
        radius: mark.size / 2
        color: AppColors.withOpacity(mark.glyph.color, AppColors.dark ? 0.22 : 0.12)
        Loader { anchors.fill: parent; sourceComponent: glyphComponent }
    }
}
