import QtQuick
import QtQuick.Templates as T
import Zolvani

// The gold action button of the test screens' sheets: busy shows a ring
// instead of the label and ignores taps.
T.Button {
    id: button
    property string label
    property bool busy: false
    signal pressedAction()
    height: 50
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    enabled: !busy
    onClicked: if (!busy) pressedAction()
    contentItem: Item {
        SmallLoader { anchors.centerIn: parent; visible: button.busy; width: 18; height: 18 }
        Text {
            anchors.fill: parent
            anchors.leftMargin: 12; anchors.rightMargin: 12
            visible: !button.busy
            text: button.label
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight; maximumLineCount: 1
            font.pixelSize: 15; font.bold: true
            color: "#1A1A1A"
        }
    }
    background: Rectangle { radius: 14; color: "#FFD400"; opacity: button.down ? 0.85 : 1 }
    ZvFocusRing { cornerRadius: 14 }
}
