import QtQuick

// Two cards side by side, equal widths 12 apart, or one below the other.
Item {
    id: pair
    property bool wide: false
    property Item first
    property Item second
    width: parent ? parent.width : 0
    implicitHeight: wide ? Math.max(first.implicitHeight, second.implicitHeight)
                         : first.implicitHeight + 12 + second.implicitHeight
    Component.onCompleted: { first.parent = pair; second.parent = pair; place() }
    onWidthChanged: place()
    onWideChanged: place()
    function place() {
        if (!first || !second) return
        const w = wide ? (width - 12) / 2 : width
        first.x = 0; first.y = 0; first.width = w
        second.x = wide ? w + 12 : 0
        second.y = wide ? 0 : Qt.binding(() => pair.first.implicitHeight + 12)
        second.width = w
        first.height = Qt.binding(() => pair.wide ? pair.implicitHeight : pair.first.implicitHeight)
        second.height = Qt.binding(() => pair.wide ? pair.implicitHeight : pair.second.implicitHeight)
    }
}
