import QtQuick
import QtQuick.Layouts
import Zolvani

// The next class of the course, handed back to the opener when tapped.
Rectangle {
    id: card
    objectName: "upNextCard"
    // className, isLive, thumbnail (see VideoPlayerScreenState.upNext)
    property var item: ({})
    signal open()
    readonly property bool dark: AppTheme.dark
    radius: 16
    color: dark ? "#1B1B1F" : "white"
    border.width: 1
    border.color: dark ? "#2E2E33" : "#ECEAE4"
    implicitHeight: row.implicitHeight + 24

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.open()
    }
    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
        spacing: 12
        Item {
            objectName: "upNextThumbnail"
            visible: (card.item.thumbnail || "") !== ""
            Layout.preferredWidth: 96
            Layout.preferredHeight: 54
            Rectangle {
                id: thumbBox
                anchors.fill: parent
                radius: 10
                color: card.dark ? "#26262B" : "#F4F3F0"
                Image {
                    anchors.centerIn: parent
                    width: 28; height: 28
                    visible: thumb.status !== CachedNetworkImage.Ready
                    source: Utils.appLogo(AppColors.dark)
                    sourceSize: Qt.size(56, 56)
                    fillMode: Image.PreserveAspectFit
                }
                CachedNetworkImage {
                    id: thumb
                    anchors.fill: parent
                    visible: false
                    url: card.item.thumbnail || ""
                    fit: CachedNetworkImage.Cover
                    decodeWidth: 96
                }
                // Painted into the rounded corners: a plain clip is square.
                ZvRoundedPicture {
                    objectName: "upNextPicture"
                    anchors.fill: parent
                    visible: thumb.status === CachedNetworkImage.Ready
                    source: thumb
                    radius: 10
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 26; height: 26; radius: 13
                color: Qt.rgba(0, 0, 0, 0.6)
                Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white" }
            }
        }
        ZvIconSquare {
            objectName: "upNextPlaySquare"
            visible: (card.item.thumbnail || "") === ""
            icon: "play_arrow"
            color_: "#E8A500"
            size: 40
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "upNextTitle"
                Layout.fillWidth: true
                text: card.item.className || ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13; font.bold: true
                lineHeight: 1.3
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: PlayerChromeColors.textPrimary(card.dark)
            }
            ZvLiveBadge {
                objectName: "upNextLive"
                visible: card.item.isLive === true
                fontSize: 11
            }
        }
        PlayerPillButton {
            objectName: "upNextWatch"
            Layout.leftMargin: -2
            primary: true
            label: "Watch"
            icon: "play_arrow"
            onTapped: card.open()
        }
    }
}
