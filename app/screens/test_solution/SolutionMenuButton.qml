import QtQuick
import QtQuick.Templates as T
import Zolvani

// A small outlined button that opens a list of texts; every entry, the
// current one too, reports its position.
T.AbstractButton {
    id: menuButton
    property var entries: []
    property int currentIndex: -1
    property color lineColor: "white"
    property string faceText
    property string faceIcon
    property real faceWidth: 0
    signal chosen(int index)
    implicitWidth: faceWidth > 0 ? faceWidth : face.implicitWidth + 20
    implicitHeight: 34
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    // The app's menu: it takes the keyboard while open (Up, Down, Enter,
    // Escape) and gives it back to whatever had it; its entries are made
    // each time it opens, the current one ticked.
    onClicked: {
        const items = []
        for (let i = 0; i < entries.length; ++i)
            items.push({value: i, title: String(entries[i]), icon: i === currentIndex ? "check" : "", subtitle: ""})
        ZvSheets.optionsMenu(menuButton, items, function(value) { if (value !== undefined) menuButton.chosen(value) })
    }

    background: Rectangle { radius: 5; color: "transparent"; border.width: 1; border.color: menuButton.lineColor }
    ZvFocusRing { cornerRadius: 5 }
    contentItem: Item {
        Row {
            id: face
            anchors.centerIn: parent
            spacing: 2
            Text {
                visible: menuButton.faceIcon !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: menuButton.faceIcon; font.family: "Material Icons Round"; font.pixelSize: 20
                color: menuButton.lineColor
            }
            Text {
                visible: menuButton.faceText !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: menuButton.faceText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                color: menuButton.lineColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "arrow_drop_down"; font.family: "Material Icons Round"; font.pixelSize: 20
                color: menuButton.lineColor
            }
        }
    }
}
