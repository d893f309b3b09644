import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// An article's comments: the count, the thread with one level of replies,
// hearts that change at once, and the composer for a comment or a reply.
Column {
    id: section
    objectName: "blogCommentsSection"
    property string blogId
    spacing: 12

    BlogCommentsState {
        id: thread
        objectName: "blogCommentsState"
        blogId: section.blogId
        onPosted: field.text = ""
    }

    Row {
        spacing: 6
        Text { text: "chat_bubble_outline"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "blogCommentsHeader"
            text: thread.header
            color: AppColors.textPrimary
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.ExtraBold
        }
    }

    ZvSpinner { visible: thread.phase === "loading"; size: 14 }
    Row {
        visible: thread.phase === "error"
        spacing: 8
        Text { text: "Failed to load comments."; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 12; anchors.verticalCenter: parent.verticalCenter }
        ZvSoftButton { objectName: "blogCommentsRetry"; compact: true; label: "Retry"; focusPolicy: Qt.TabFocus; onTap: thread.load() }
    }
    Text {
        objectName: "blogCommentsEmpty"
        visible: thread.phase === "success" && thread.rows.length === 0
        text: "No comments yet. Be the first to comment!"
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 12
    }

    ListView {
        id: list
        objectName: "blogCommentsList"
        visible: thread.phase === "success"
        width: parent.width
        height: contentHeight
        interactive: false
        spacing: 12
        model: KeyedRowsModel { rows: thread.rows }
        delegate: Item {
            id: tile
            required property var row
            required property int index
            objectName: "blogComment_" + row.key
            width: list.width
            height: bubble.height + actions.height + 6
            readonly property real indent: row.reply ? 44 : 0
            Rectangle {
                id: avatar
                x: tile.indent
                width: 34; height: 34; radius: 17
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#0066EB" }
                    GradientStop { position: 1; color: "#7C3AED" }
                }
                Text { anchors.centerIn: parent; text: tile.row.initial; textFormat: Text.PlainText; color: "white"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Black }
            }
            Rectangle {
                id: bubble
                x: avatar.x + 44
                width: tile.width - x
                height: bubbleText.implicitHeight + 16
                radius: 12
                color: AppColors.softBg
                Column {
                    id: bubbleText
                    x: 12; y: 8
                    width: parent.width - 24
                    spacing: 2
                    Text { text: tile.row.userName; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.ExtraBold }
                    Text { width: parent.width; text: tile.row.comment; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 13; lineHeight: 1.4; wrapMode: Text.Wrap }
                }
            }
            Row {
                id: actions
                x: bubble.x + 4
                anchors.top: bubble.bottom
                anchors.topMargin: 4
                spacing: 14
                height: 28
                Text { anchors.verticalCenter: parent.verticalCenter; text: tile.row.ago; textFormat: Text.PlainText; color: AppColors.textTertiary; font.family: "Poppins"; font.pixelSize: 11 }
                T.AbstractButton {
                    id: heart
                    objectName: "blogCommentLike"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: heartRow.implicitWidth + 8; implicitHeight: 24
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: (tile.row.liked ? "Unlike, " : "Like, ") + tile.row.likes
                    onClicked: thread.like(tile.row.id)
                    contentItem: Row {
                        id: heartRow
                        spacing: 3
                        readonly property color tone: tile.row.liked ? "#EB231E" : AppColors.textSecondary
                        Text { text: tile.row.liked ? "favorite" : "favorite_border"; font.family: "Material Icons Round"; font.pixelSize: 14; color: heartRow.tone; anchors.verticalCenter: parent.verticalCenter }
                        Text { objectName: "blogCommentLikes"; text: tile.row.likes; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: heartRow.tone; anchors.verticalCenter: parent.verticalCenter }
                    }
                    background: Item {}
                    ZvFocusRing { cornerRadius: 8 }
                }
                T.AbstractButton {
                    objectName: "blogCommentReply"
                    visible: tile.row.canReply
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: replyText.implicitWidth + 8; implicitHeight: 24
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: "Reply to " + tile.row.userName
                    onClicked: { thread.startReply(tile.row.id); field.forceActiveFocus() }
                    contentItem: Text { id: replyText; text: "Reply"; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    background: Item {}
                    ZvFocusRing { cornerRadius: 8 }
                }
            }
        }
    }

    Row {
        objectName: "blogReplyingTo"
        visible: thread.replyingTo !== ""
        width: parent.width
        spacing: 6
        Text {
            width: parent.width - 30
            anchors.verticalCenter: parent.verticalCenter
            text: "Replying to " + thread.replyingTo
            textFormat: Text.PlainText
            color: AppColors.textSecondary
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
            elide: Text.ElideRight
        }
        ZvHeaderButton {
            objectName: "blogReplyCancel"
            width: 24; height: 24
            semanticLabel: "Stop replying"
            onTap: thread.cancelReply()
            Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textSecondary }
        }
    }

    Row {
        width: parent.width
        spacing: 8
        Rectangle {
            width: parent.width - send.width - 8
            height: Math.max(40, field.implicitHeight + 12)
            radius: 22
            color: AppColors.softBg
            border.width: field.activeFocus ? 2 : 0
            border.color: AppColors.accentBlue
            TextArea {
                id: field
                objectName: "blogCommentField"
                x: 14; y: 6
                width: parent.width - 28
                wrapMode: TextEdit.Wrap
                placeholderText: thread.replyingTo !== "" ? "Write a reply\u2026" : "Write a comment\u2026"
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 13
                background: Item {}
                // Enter sends; Shift+Enter starts a new line.
                Keys.onReturnPressed: event => { if (event.modifiers & Qt.ShiftModifier) event.accepted = false; else thread.submit(text) }
                Keys.onEnterPressed: thread.submit(text)
                Keys.onEscapePressed: event => { if (thread.replyingTo !== "") thread.cancelReply(); else event.accepted = false }
            }
        }
        T.AbstractButton {
            id: send
            objectName: "blogCommentSend"
            width: 38; height: 38
            anchors.verticalCenter: parent.verticalCenter
            enabled: field.text.trim() !== "" && !thread.posting
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Send"
            onClicked: thread.submit(field.text)
            background: Rectangle {
                radius: 19
                color: send.enabled || thread.posting ? "#0066EB" : AppColors.chipBg
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
            }
            contentItem: Item {
                ZvSpinner { anchors.centerIn: parent; visible: thread.posting; size: 16; color: "white" }
                Text {
                    anchors.centerIn: parent
                    visible: !thread.posting
                    text: "send"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: send.enabled ? "white" : AppColors.textTertiary
                }
            }
            ZvFocusRing { cornerRadius: 19 }
        }
    }
}
