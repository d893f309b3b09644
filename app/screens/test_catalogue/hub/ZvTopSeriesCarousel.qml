import QtQuick
import QtQuick.Templates as T
import Zolvani

// The featured series: a pager whose pages take 86 % of the width so the
// next card peeks in; arrow keys and the hover arrows page on a desktop.
FocusScope {
    id: carousel
    property var items: []
    signal open(int index)
    readonly property real pageWidth: width * 0.86
    readonly property real cardHeight: 248 + Math.max(0, AppTheme.textScale - 1) * 130
    readonly property bool single: items.length === 1
    implicitHeight: cardHeight + (items.length > 1 ? 18 : 0)
    activeFocusOnTab: true

    function page(step) {
        const next = Math.max(0, Math.min(items.length - 1, pager.currentIndex + step))
        pager.currentIndex = next
    }
    Keys.onLeftPressed: page(-1)
    Keys.onRightPressed: page(1)

    ListView {
        id: pager
        objectName: "topSeriesPager"
        width: parent.width
        height: carousel.cardHeight
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: carousel.single ? (width - carousel.pageWidth) / 2 : 0
        preferredHighlightEnd: preferredHighlightBegin + carousel.pageWidth
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: carousel.items
        delegate: TopSeriesCard {
            required property var modelData
            required property int index
            objectName: "topSeriesCard" + index
            width: carousel.pageWidth - 12
            height: pager.height
            series: modelData
            onOpen: carousel.open(index)
        }
    }
    HoverHandler { id: hover }
    Repeater {
        model: carousel.items.length > 1 ? [-1, 1] : []
        delegate: ZvIconButton {
            required property int modelData
            visible: hover.hovered && (modelData < 0 ? pager.currentIndex > 0 : pager.currentIndex < carousel.items.length - 1)
            glyph: modelData < 0 ? "chevron_left" : "chevron_right"
            label: modelData < 0 ? "Previous series" : "Next series"
            x: modelData < 0 ? 8 : carousel.width - width - 8
            y: (carousel.cardHeight - height) / 2
            onTap: carousel.page(modelData)
        }
    }
    Row {
        visible: carousel.items.length > 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: carousel.cardHeight + 12
        spacing: 5
        Repeater {
            model: carousel.items.length
            delegate: Rectangle {
                required property int index
                readonly property bool current: index === pager.currentIndex
                width: current ? 16 : 6; height: 6; radius: 3
                color: current ? (AppColors.dark ? "#F5F3EE" : "#16140F") : (AppColors.dark ? "#14FFFFFF" : "#14000000")
                Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
            }
        }
    }
}
