import QtQuick
import QtQuick.Templates as T
import Zolvani

// The stories' round icon button: a 34 px circle inside a 5 px tap margin.
T.AbstractButton {
    id: button
    property string glyph
    property string label
    property bool dark: false
    signal tap()
    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    onClicked: tap()
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 34; height: 34; radius: 17
            color: button.dark ? "#8C000000" : "#E0FFFFFF"
            Text {
                anchors.centerIn: parent
                text: button.glyph
                font.family: "Material Icons Round"; font.pixelSize: 18
                color: button.dark ? "white" : "#16140F"
            }
        }
    }
    ZvFocusRing { cornerRadius: 19 }
}
