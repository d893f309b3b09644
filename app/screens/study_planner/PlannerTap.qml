import QtQuick
import QtQuick.Templates as T
import Zolvani

// A tappable area of the planner pages: Tab reaches it with a visible ring,
// Enter, Return and Space press it; an inert one is skipped and ignores taps.
T.AbstractButton {
    id: tap
    property real ringRadius: 12
    property string semanticLabel
    signal tapped()
    focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: false
    TapKeys.onTapped: clicked()
    onClicked: tapped()
    Accessible.role: Accessible.Button
    Accessible.name: semanticLabel
    background: Item { }
    // A row of a list: the arrows along the list move the keyboard to the
    // next row with the ring in sight (the list's own key handling moves it
    // without the ring, or not at all).
    property ListView walkList: null
    property int walkIndex: -1
    Keys.onPressed: event => {
        if (!walkList) return
        const across = walkList.orientation === ListView.Horizontal
        const step = event.key === (across ? Qt.Key_Right : Qt.Key_Down) ? 1
                   : event.key === (across ? Qt.Key_Left : Qt.Key_Up) ? -1 : 0
        if (step === 0) return
        event.accepted = true
        // A row may name the tap that takes the keyboard (`keyTarget`); a row
        // naming none is passed over.
        for (let next = walkIndex + step; next >= 0 && next < walkList.count; next += step) {
            walkList.positionViewAtIndex(next, ListView.Contain)
            const row = walkList.itemAtIndex(next)
            const target = row && row.keyTarget !== undefined ? row.keyTarget : row
            if (target && target.visible && target.enabled) {
                target.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }
    ZvFocusRing { cornerRadius: tap.ringRadius }
}
