import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A catalogue folder: emblem, name and the number of courses it holds.
T.AbstractButton {
    id: card
    // The folder record: displayName (or name and title), thumbnail,
    // coursesCount.
    property var folder: ({})
    signal tap()

    readonly property bool dark: AppColors.dark
    readonly property string name: ZvCourseCardsKit.folderName(folder)
    readonly property bool hasThumbnail: !ZvCourseCardsKit.isBlank(folder.thumbnail)
    readonly property color fill: dark ? "#1E1A15" : "#FFFDF8"
    readonly property color edge: dark ? "#382F1E" : "#EFE4D2"
    readonly property color softFill: dark ? "#2C2214" : "#FEF3C7"
    readonly property color emblemEdge: dark ? "#45361F" : "#FDE68A"
    readonly property color accent: dark ? "#FFB14A" : "#B45309"
    readonly property color folderInk: dark ? "#FFB14A" : "#D97706"

    implicitWidth: 360
    implicitHeight: row.implicitHeight + 24
    leftInset: 16; rightInset: 16
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: name
    onClicked: tap()

    background: Rectangle {
        objectName: "zvFolderCard"
        radius: 16
        color: card.fill
        border.width: 1
        border.color: card.edge
        Rectangle { anchors.fill: parent; radius: 16; color: AppColors.withOpacity(AppColors.textPrimary, 0.06); visible: card.pressed }
    }

    contentItem: Item {
        RowLayout {
            id: row
            x: 16 + 12; y: 12
            width: card.width - 32 - 24
            spacing: 12
            Item {
                objectName: "zvFolderEmblem"
                implicitWidth: 48; implicitHeight: 48
                Layout.alignment: Qt.AlignVCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: card.softFill
                    border.width: 1
                    border.color: card.emblemEdge
                    Text {
                        objectName: "zvFolderPlainIcon"
                        visible: !card.hasThumbnail
                        anchors.centerIn: parent
                        text: "folder"
                        font.family: "Material Icons Round"; font.pixelSize: 26
                        color: card.folderInk
                    }
                }
                ExtendedNetworkImage {
                    id: net
                    visible: card.hasThumbnail
                    x: 1; y: 1; width: 46; height: 46
                    url: card.hasThumbnail ? card.folder.thumbnail : ""
                    decodeHeight: 48
                    errorComponent: Component {
                        Rectangle {
                            objectName: "zvFolderThumbFailed"
                            radius: 11
                            color: card.softFill
                            Text { anchors.centerIn: parent; text: "folder"; font.family: "Material Icons Round"; font.pixelSize: 24; color: card.folderInk }
                        }
                    }
                    completedComponent: Component {
                        ZvShapedPicture { source: net.picture; radius: 11 }
                    }
                }
                Rectangle {
                    objectName: "zvFolderBadge"
                    visible: card.hasThumbnail
                    x: 48 - width + 3; y: 48 - height + 3
                    width: 18; height: 18; radius: 9
                    color: card.dark ? card.fill : "white"
                    border.width: 1
                    border.color: card.emblemEdge
                    Text { anchors.centerIn: parent; text: "folder"; font.family: "Material Icons Round"; font.pixelSize: 11; color: card.folderInk }
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 6
                Text {
                    objectName: "zvFolderName"
                    width: parent.width
                    text: card.name
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Rectangle {
                    implicitWidth: countRow.implicitWidth + 12
                    implicitHeight: countRow.implicitHeight + 4
                    width: implicitWidth; height: implicitHeight
                    radius: 6
                    color: card.softFill
                    Row {
                        id: countRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "folder_open"; font.family: "Material Icons Round"; font.pixelSize: 12; color: card.accent }
                        Text {
                            objectName: "zvFolderCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: ZvCourseCardsKit.folderCountText(card.folder.coursesCount)
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
                            color: card.accent
                        }
                    }
                }
            }
            Rectangle {
                implicitWidth: 28; implicitHeight: 28
                Layout.alignment: Qt.AlignVCenter
                radius: 14
                color: card.dark ? AppColors.withOpacity("#FFFFFF", 0.06) : "#F2ECE1"
                Text { anchors.centerIn: parent; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 18; color: card.accent }
            }
        }
    }

    ZvFocusRing { cornerRadius: 16; anchors.leftMargin: 13; anchors.rightMargin: 13 }
}
