import QtQuick
import QtQuick.Templates as T
import Zolvani

// One action of the right-hand column: a glass circle with the icon and a
// small caption below; the whole column is one button with its label.
// slideCaption() brings a new caption up from below while fading it in.
T.AbstractButton {
    id: button
    property string glyph
    property color ink: "white"
    property string caption
    property string label
    signal tap()
    implicitWidth: 56
    implicitHeight: circle.height + 4 + captionText.implicitHeight
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: tap()
    onClicked: tap()
    background: Item {}
    contentItem: Item {
        Rectangle {
            id: circle
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48; height: 48
            radius: 24
            color: Qt.rgba(1, 1, 1, button.pressed ? 0.32 : 0.22)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.18)
            Text {
                anchors.centerIn: parent
                text: button.glyph
                textFormat: Text.PlainText
                font.family: "Material Icons Round"
                font.pixelSize: 26
                color: button.ink
            }
        }
        Item {
            anchors.top: circle.bottom
            anchors.topMargin: 4
            width: parent.width
            height: captionText.implicitHeight
            clip: slide.running
            Text {
                id: captionText
                objectName: "shortsActionCaption"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: button.caption
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.bold: true
                style: Text.Raised
                styleColor: "#55000000"
                Accessible.ignored: true
            }
        }
    }
    function slideCaption() { if (!ThemeSettings.reduceMotion) slide.restart() }
    ParallelAnimation {
        id: slide
        NumberAnimation { target: captionText; property: "y"; from: captionText.implicitHeight; to: 0; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { target: captionText; property: "opacity"; from: 0; to: 1; duration: 220 }
    }
    ZvFocusRing { cornerRadius: 14 }
}
