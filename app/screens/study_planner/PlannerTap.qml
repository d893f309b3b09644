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
    ZvFocusRing { cornerRadius: tap.ringRadius }
}
