import QtQuick
import QtQuick.Templates as T
import Zolvani

// The notice board: the service's notices as cards with their tags, body,
// poll and picture, a like that waits for the service and sharing.
Item {
    id: section
    objectName: "noticeBoardSection"

    NoticeBoardState {
        id: board
        objectName: "noticeBoardState"
        Component.onCompleted: start()
    }

    ZvSpinner { objectName: "noticesLoading"; visible: board.phase === "loading"; anchors.centerIn: parent }
    Column {
        objectName: "noticesError"
        visible: board.phase === "error"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: board.errorText; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 13 }
        ZvPrimaryButton { objectName: "noticesRetry"; anchors.horizontalCenter: parent.horizontalCenter; label: "Retry"; onTap: board.retry() }
    }
    Text {
        objectName: "noticesEmpty"
        visible: board.phase === "empty"
        anchors.centerIn: parent
        text: "No notices in this category yet."
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 12
    }

    ListView {
        id: list
        objectName: "noticesList"
        visible: board.phase === "list"
        anchors.fill: parent
        anchors.leftMargin: 16; anchors.rightMargin: 16
        spacing: 12
        clip: true
        model: KeyedRowsModel { rows: board.rows }
        delegate: Rectangle {
            id: card
            required property var row
            required property int index
            objectName: "noticeCard" + index
            width: list.width
            height: body.height + 28
            radius: 16
            color: AppColors.containerColor
            border.color: AppColors.containerBorderColor

            Rectangle {
                objectName: "noticePinned"
                visible: card.row.pinned
                anchors { top: parent.top; right: parent.right; margins: 12 }
                width: pinRow.implicitWidth + 12; height: 22; radius: 11
                color: "#EA9100"
                Row { id: pinRow; anchors.centerIn: parent; spacing: 3
                    Text { text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 12; color: "white" }
                    Text { text: "PINNED"; font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; color: "white" }
                }
            }

            Column {
                id: body
                x: 14; y: 14
                width: parent.width - 28
                spacing: 10
                Row {
                    width: parent.width - (card.row.pinned ? 96 : 12)
                    spacing: 10
                    Rectangle {
                        width: 44; height: 44; radius: 22
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#0066EB" }
                            GradientStop { position: 1; color: "#7C3AED" }
                        }
                        Text { anchors.centerIn: parent; visible: card.row.avatar === ""; text: card.row.initial; textFormat: Text.PlainText; color: "white"; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold }
                        Loader {
                            anchors.fill: parent
                            active: card.row.avatar !== ""
                            sourceComponent: Item {
                                CachedNetworkImage { id: face; anchors.fill: parent; visible: false; url: card.row.avatar; fit: CachedNetworkImage.Cover; decodeWidth: 44 }
                                Rectangle { anchors.fill: parent; radius: 22; color: "#E6F0FF"; visible: face.status !== CachedNetworkImage.Ready }
                                ZvRoundedPicture { anchors.fill: parent; visible: face.status === CachedNetworkImage.Ready; source: face }
                                Rectangle { anchors.fill: parent; radius: 22; color: "transparent"; border.width: 2; border.color: Qt.rgba(0.086, 0.639, 0.29, 0.45) }
                            }
                        }
                    }
                    Column {
                        width: parent.width - 54
                        anchors.verticalCenter: parent.verticalCenter
                        Text { objectName: "noticeAuthor"; width: parent.width; text: card.row.author; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; elide: Text.ElideRight }
                        Text { width: parent.width; text: (card.row.role !== "" ? card.row.role + "  ·  " : "") + card.row.createdAt; textFormat: Text.PlainText; color: AppColors.textTertiary; font.family: "Poppins"; font.pixelSize: 11; wrapMode: Text.Wrap }
                    }
                }
                // The notice's tags, a strip whose tags are made as it scrolls.
                ListView {
                    objectName: "noticeTags"
                    visible: card.row.tags.length > 0
                    width: parent.width
                    height: visible ? 22 : 0
                    orientation: ListView.Horizontal
                    spacing: 6
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: KeyedRowsModel { rows: card.row.tags; keyName: "text" }
                    delegate: Rectangle {
                        required property var row
                        required property int index
                        objectName: "noticeTag" + index
                        width: tagText.implicitWidth + 22; height: 22; radius: 11
                        color: row.bg
                        Rectangle { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: parent.row.fg }
                        Text { id: tagText; x: 16; anchors.verticalCenter: parent.verticalCenter; text: parent.row.text; textFormat: Text.PlainText; color: parent.row.fg; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold }
                    }
                }
                Text { objectName: "noticeTitle"; width: parent.width; text: card.row.title; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; wrapMode: Text.Wrap }
                HtmlQuestionContentView {
                    visible: card.row.body !== ""
                    width: parent.width
                    html: card.row.body
                    isLight: !AppColors.dark
                    fontSize: 13
                    textColor: AppColors.textSecondary
                }
                Loader {
                    width: parent.width
                    active: card.row.isPoll
                    sourceComponent: NoticePoll { noticeId: card.row.id }
                }
                Item {
                    visible: card.row.image !== ""
                    width: parent.width; height: visible ? width * 9 / 16 : 0
                    Rectangle { anchors.fill: parent; radius: 12; color: "#334155" }
                    CachedNetworkImage { id: picture; objectName: "noticeImage"; anchors.fill: parent; visible: false; url: card.row.image; fit: CachedNetworkImage.Cover; decodeWidth: Math.max(1, width) }
                    ZvRoundedPicture { objectName: "noticePicture"; anchors.fill: parent; visible: picture.status === CachedNetworkImage.Ready; source: picture; radius: 12 }
                }
                Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                Item {
                    width: parent.width; height: 30
                    T.AbstractButton {
                        id: likeButton
                        objectName: "noticeLike"
                        height: 30; implicitWidth: likeRow.implicitWidth + 12
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: (card.row.liked ? "Unlike, " : "Like, ") + card.row.likes
                        onClicked: board.like(card.row.id)
                        background: Item {}
                        contentItem: Row {
                            id: likeRow
                            spacing: 4
                            readonly property color tone: card.row.liked ? "#EB231E" : AppColors.textSecondary
                            ZvSpinner { visible: card.row.liking; size: 16; anchors.verticalCenter: parent.verticalCenter }
                            Text { visible: !card.row.liking; text: card.row.liked ? "favorite" : "favorite_border"; font.family: "Material Icons Round"; font.pixelSize: 18; color: likeRow.tone; anchors.verticalCenter: parent.verticalCenter }
                            Text { objectName: "noticeLikes"; text: card.row.likes; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: likeRow.tone; anchors.verticalCenter: parent.verticalCenter }
                        }
                        ZvFocusRing { cornerRadius: 10 }
                    }
                    T.AbstractButton {
                        objectName: "noticeShare"
                        anchors.right: parent.right
                        height: 30; implicitWidth: shareRow.implicitWidth + 12
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: "Share"
                        onClicked: board.share(card.row.id)
                        background: Item {}
                        contentItem: Row {
                            id: shareRow
                            spacing: 4
                            ZvSpinner { visible: card.row.sharing; size: 16; anchors.verticalCenter: parent.verticalCenter }
                            Text { visible: !card.row.sharing; text: "share"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: "Share"; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                        }
                        ZvFocusRing { cornerRadius: 10 }
                    }
                }
            }
        }
    }
}
