import QtQuick
import QtQuick.Templates as T
import Zolvani

// One control of the banner action bar: a tap target as high as the bar,
// Enter and Return act like a click, the ring shows keyboard focus.
T.AbstractButton {
    id: control
    property string label
    property bool interactive: true
    signal tap()
    height: parent ? parent.height : 0
    enabled: interactive
    focusPolicy: interactive ? Qt.TabFocus : Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.ignored: !interactive
    TapKeys.onTapped: clicked()
    onClicked: tap()
    ZvFocusRing { control: control; cornerRadius: 10 }
}
