import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One saved note: its kind, when it was written, its text, its picture or
// voice, and the moment of the class it points to.
Rectangle {
    id: card
    objectName: "noteCard"

    property var note: ({})
    signal deleteRequested()
    signal seekRequested()

    readonly property color kindColor: note.kind === "audio" ? (AppColors.dark ? "#7FA8EC" : "#2E6BCB")
                                     : note.kind === "image" ? (AppColors.dark ? "#4FD08A" : "#1E7A47")
                                     : (AppColors.dark ? "#FFD400" : "#8A6420")
    readonly property color textNoteColor: AppColors.dark ? "#FFD400" : "#8A6420"

    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
    enabled: !note.deleting
    opacity: note.deleting ? 0.4 : 1
    Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150; easing.type: Easing.Linear } }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ZvTag {
                objectName: "noteKindTag"
                label: card.note.kindLabel || ""
                accent: card.kindColor
            }
            Text {
                objectName: "noteCreated"
                Layout.fillWidth: true
                text: card.note.created || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
            T.AbstractButton {
                id: deleteButton
                objectName: "noteDeleteButton"
                implicitWidth: 32; implicitHeight: 32
                Accessible.role: Accessible.Button
                Accessible.name: "Delete note"
                onClicked: card.deleteRequested()
                background: Rectangle {
                    radius: width / 2
                    color: deleteButton.pressed ? AppColors.withOpacity("#E5484D", 0.12) : "transparent"
                    border.width: 1
                    border.color: AppColors.withOpacity("#E5484D", 0.4)
                }
                contentItem: Text {
                    text: "delete_outline"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Material Icons Outlined"; font.pixelSize: 18
                    color: "#E5484D"
                }
            }
        }
        Text {
            objectName: "noteTitle"
            visible: text.length > 0
            Layout.fillWidth: true
            text: card.note.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Text {
            objectName: "noteContent"
            visible: text.length > 0
            Layout.fillWidth: true
            text: card.note.content || ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
        }
        Item {
            objectName: "noteImage"
            visible: card.note.kind === "image"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 180 : 0
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: AppColors.softBg
                clip: true
                Image {
                    id: picture
                    objectName: "noteImagePicture"
                    anchors.fill: parent
                    source: card.note.kind === "image" ? card.note.mediaUrl : ""
                    sourceSize.width: Math.round(width * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Text {
                    objectName: "noteImageFailed"
                    anchors.centerIn: parent
                    visible: picture.status === Image.Error
                    text: "Failed to load image"
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
                    visible: picture.status === Image.Ready
                    radius: 10
                    implicitWidth: badge.implicitWidth + 16; implicitHeight: 22
                    color: "#99000000"
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: "Tap to enlarge"
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: MyWidget.openZoomedImage(card, card.note.mediaUrl, "")
                }
            }
        }
        Loader {
            Layout.fillWidth: true
            active: card.note.kind === "audio"
            visible: active
            sourceComponent: AudioPlayerWidget { audioPath: card.note.mediaUrl }
        }
        T.AbstractButton {
            id: stamp
            objectName: "noteTimestamp"
            visible: !!card.note.hasPosition
            implicitHeight: 28
            implicitWidth: stampRow.implicitWidth + 20
            Accessible.role: Accessible.Button
            Accessible.name: "Go to " + (card.note.positionText || "") + " in the video"
            onClicked: card.seekRequested()
            background: Rectangle {
                radius: height / 2
                color: AppColors.withOpacity(card.textNoteColor, stamp.pressed ? 0.22 : 0.12)
            }
            contentItem: Item {
                Row {
                    id: stampRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "play_arrow"
                        font.family: "Material Icons Round"; font.pixelSize: 16
                        color: card.textNoteColor
                    }
                    Text {
                        objectName: "noteTimestampLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Go to " + (card.note.positionText || "")
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                        color: card.textNoteColor
                    }
                }
            }
        }
    }
}
