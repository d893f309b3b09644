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
    focusPolicy: Qt.NoFocus
    onClicked: list.visible ? list.close() : list.open()

    background: Rectangle { radius: 5; color: "transparent"; border.width: 1; border.color: menuButton.lineColor }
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
    T.Popup {
        id: list
        property bool wanted: false
        onAboutToShow: wanted = true
        objectName: menuButton.objectName + "Menu"
        y: menuButton.height + 2
        width: Math.max(menuButton.width, 140)
        padding: 4
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        background: Rectangle {
            radius: 8; color: AppTheme.data.dialogBackground
            border.width: 1; border.color: AppColors.borderLight
        }
        contentItem: Column {
            Repeater {
                // The entries are made when the list first opens: a page has
                // several of these buttons and most are never opened.
                model: list.wanted ? menuButton.entries : []
                T.ItemDelegate {
                    id: row
                    required property int index
                    required property var modelData
                    objectName: menuButton.objectName + "Entry" + index
                    width: list.availableWidth
                    height: 36
                    onClicked: { list.close(); menuButton.chosen(index) }
                    background: Rectangle {
                        radius: 6
                        color: row.index === menuButton.currentIndex ? Qt.rgba(0x21 / 255, 0x96 / 255, 0xF3 / 255, 0.15)
                                                                      : (row.hovered ? AppColors.containerColor : "transparent")
                    }
                    contentItem: Text {
                        leftPadding: 10
                        verticalAlignment: Text.AlignVCenter
                        text: String(row.modelData)
                        font.family: "Poppins"; font.pixelSize: 14
                        color: AppColors.textPrimary
                    }
                }
            }
        }
    }
}
