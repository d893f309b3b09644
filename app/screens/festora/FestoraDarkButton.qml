import QtQuick
import QtQuick.Templates as T
import Zolvani

// A button of the dark ceremony card: filled in brand yellow, or outlined in
// the card's text colour; its label on one line at `pixelSize` (the size
// at the text scale), with `sideSpace` left and right.
T.AbstractButton {
    id: button
    property string label
    property bool filled: false
    property color color: "white"
    property int pixelSize: 14.5 * AppTheme.textScale
    property real sideSpace: 14
    signal tap()

    height: 44
    implicitWidth: labelText.implicitWidth
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    onClicked: tap()

    background: Rectangle {
        radius: 14
        color: button.filled ? "#FFD400" : "transparent"
        border.width: button.filled ? 0 : 1
        border.color: Qt.rgba(button.color.r, button.color.g, button.color.b, 0.25)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(button.color.r, button.color.g, button.color.b, 0.08)
            visible: button.pressed
        }
    }
    contentItem: Text {
        id: labelText
        leftPadding: button.sideSpace
        rightPadding: button.sideSpace
        text: button.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: "Poppins"
        font.pixelSize: button.pixelSize
        font.weight: button.filled ? Font.ExtraBold : Font.Bold
        color: button.filled ? "#16140F" : button.color
    }

    ZvFocusRing { cornerRadius: 14 }
}
