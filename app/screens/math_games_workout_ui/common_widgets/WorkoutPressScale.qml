import QtQuick
import QtQuick.Templates as T
import Zolvani

// A tappable card that shrinks a little while held. Tab reaches it; Enter,
// Return and Space tap it.
T.AbstractButton {
    id: press
    objectName: "workoutPressScale"
    default property alias content: holder.data
    property real cornerRadius: 16
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Accessible.role: Accessible.Button
    TapKeys.onTapped: clicked()
    onClicked: tap()
    contentItem: Item {
        id: holder
        scale: press.pressed ? 0.94 : 1.0
        Behavior on scale { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 100 } }
    }
    background: null
    padding: 0
    ZvFocusRing { cornerRadius: press.cornerRadius }
}
