import QtQuick
import QtQuick.Templates as T
import Zolvani

// A round glass button over a short: a tap area of at least 44 × 44 holding
// a circle of white at 22 % with a thin white border and the icon.
T.AbstractButton {
    id: button
    property string glyph
    property string label
    property real size: 40
    property color ink: "white"
    signal tap()
    implicitWidth: Math.max(44, size)
    implicitHeight: Math.max(44, size)
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: tap()
    onClicked: tap()
    background: Item {}
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: button.size
            height: button.size
            radius: width / 2
            color: Qt.rgba(1, 1, 1, button.pressed ? 0.32 : 0.22)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.18)
            Text {
                anchors.centerIn: parent
                text: button.glyph
                textFormat: Text.PlainText
                font.family: "Material Icons Round"
                font.pixelSize: button.size * 0.55
                color: button.ink
            }
        }
    }
    ZvFocusRing { cornerRadius: button.width / 2 - 3 }
}
