import QtQuick
import Zolvani

// Rows of differing heights inside a page that scrolls as a whole: the item
// is as tall as all its rows, so the page scrolls as before, but only the
// rows in the page's window, and a window more each way, are made. A row not
// made yet stands at the height its entry promises (`heightOf`); once made
// it takes its own, and a change above the window leaves what is in sight
// where it was. A list of any length costs what a screenful does.
//
// The delegate has `modelData` and `index` properties and sets its own
// height; the block sets its width and place.
Item {
    id: rows
    // The page's scroll view.
    property Flickable scroller: null
    property var model: []
    property Component delegate: null
    // The height a row of `entry` will take, from its data alone.
    property var heightOf: function(entry, index) { return 48 }
    // The gap between two rows.
    property real spacing: 0
    readonly property int count: length_()
    // The entries' count as of now: read in a handler of the model's change,
    // where `count` may not have followed yet.
    function length_() { return model ? model.length : 0 }
    implicitHeight: total_

    property var heights_: []
    property var tops_: []
    property real total_: 0
    property var made_: ({})
    property bool placing_: false

    // The made row at `index`, or null.
    function itemAt(index) { return made_[index] || null }

    // Where the row at `index` stands, in this item's own coordinates.
    function rectOf(index) {
        if (index < 0 || index >= length_()) return Qt.rect(0, 0, 0, 0)
        return Qt.rect(0, tops_[index], width, heights_[index])
    }

    // Scrolls the page so that the row at `index` is in its window.
    function bringIntoSight(index) {
        if (!scroller || index < 0 || index >= length_()) return
        const top = startInContent() + tops_[index]
        const bottom = top + heights_[index]
        if (top < scroller.contentY) scroller.contentY = top
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(top, bottom - scroller.height)
    }

    // Where the rows start in the scroller's content.
    function startInContent() {
        return scroller ? rows.mapToItem(scroller.contentItem, 0, 0).y : 0
    }

    // Every row back to what its entry promises, after the entries or what
    // their heights depend on changed: the made rows are made again.
    function reset() {
        for (const key in made_) drop_(made_[key])
        made_ = ({})
        const n = length_()
        const heights = new Array(n)
        for (let i = 0; i < n; ++i) heights[i] = Math.max(0, Number(heightOf(model[i], i)) || 0)
        heights_ = heights
        retop_(0)
        // The rows are there at once, for a key pressed before the next
        // frame; placed again once the page has laid out what changed.
        place()
        Qt.callLater(place)
    }

    // The promised heights again, the made rows kept: for a change that only
    // moves heights (a row opening), not the entries.
    function relayout() {
        const n = length_()
        for (let i = 0; i < n; ++i)
            if (!made_[i]) heights_[i] = Math.max(0, Number(heightOf(model[i], i)) || 0)
        retop_(0)
        place()
    }

    function retop_(from) {
        const n = heights_.length
        const tops = tops_.length === n ? tops_ : new Array(n)
        let y = from > 0 ? tops[from - 1] + heights_[from - 1] + spacing : 0
        for (let i = from; i < n; ++i) { tops[i] = y; y += heights_[i] + spacing }
        tops_ = tops
        total_ = n > 0 ? y - spacing : 0
        for (const key in made_) made_[key].y = tops[key]
    }

    // The first row whose bottom is below `y`.
    function rowAt_(y) {
        let lo = 0, hi = length_() - 1
        while (lo < hi) {
            const mid = (lo + hi) >> 1
            if (tops_[mid] + heights_[mid] <= y) lo = mid + 1
            else hi = mid
        }
        return lo
    }

    // A row that goes leaves the list at once: it is deleted later, and
    // until then Tab would still walk into it.
    function drop_(item) {
        item.parent = null
        item.destroy()
    }

    function holdsFocus_(item) {
        for (let f = rows.Window.activeFocusItem; f; f = f.parent)
            if (f === item) return true
        return false
    }

    function resized_(index, item) {
        // A row not laid out yet has no height of its own: it keeps its
        // promise until it has.
        if (made_[index] !== item || item.height <= 0) return
        const delta = item.height - heights_[index]
        if (Math.abs(delta) < 0.01) return
        heights_[index] = item.height
        // A row above the page's window that grows or shrinks takes the
        // rows in sight with it; the page follows, so they stay put.
        const above = scroller && startInContent() + tops_[index] + heights_[index] - delta <= scroller.contentY
        retop_(index + 1)
        if (above) scroller.contentY += delta
        Qt.callLater(place)
    }

    function make_(index) {
        const item = delegate.createObject(rows, { modelData: model[index], index: index, y: tops_[index] })
        if (!item) return
        item.width = Qt.binding(function() { return rows.width })
        made_[index] = item
        // Keep the rows in the order of the list: Tab walks the items in it.
        let next = -1
        for (const key in made_) {
            const k = Number(key)
            if (k > index && (next < 0 || k < next)) next = k
        }
        if (next >= 0) ZvKit.stackBefore(item, made_[next])
        item.heightChanged.connect(function() { rows.resized_(index, item) })
        resized_(index, item)
    }

    function place() {
        if (placing_) { Qt.callLater(place); return }
        if (!delegate || length_() === 0 || heights_.length !== length_()) return
        placing_ = true
        let from = 0, to = total_
        if (scroller) {
            const start = startInContent()
            // A window more each way: the row a step of Tab goes to next is
            // there before it comes.
            // A scroll view not laid out yet (a sheet as it opens) has no
            // height: its rows are made for the window's, so that the keys
            // find them at once.
            const span = scroller.height > 0 ? scroller.height : (rows.Window.window ? rows.Window.window.height : 0)
            const reach = Math.max(0, span)
            from = scroller.contentY - start - reach
            to = scroller.contentY + span - start + reach
        }
        const none = to <= 0 || from >= total_
        const first = none ? 0 : rowAt_(Math.max(0, from))
        const last = none ? -1 : to >= total_ ? length_() - 1 : rowAt_(to)
        for (const key in made_) {
            const k = Number(key)
            if ((k < first || k > last) && !holdsFocus_(made_[key])) {
                drop_(made_[key])
                delete made_[key]
            }
        }
        for (let i = first; i <= last && i < length_(); ++i)
            if (!made_[i]) make_(i)
        placing_ = false
    }

    onModelChanged: reset()
    onDelegateChanged: reset()
    onSpacingChanged: retop_(0)
    onScrollerChanged: place()
    onYChanged: place()
    Component.onCompleted: reset()
    Connections {
        target: rows.scroller
        function onContentYChanged() { rows.place() }
        function onContentHeightChanged() { rows.place() }
        function onHeightChanged() { rows.place() }
        function onOriginYChanged() { rows.place() }
    }
}
