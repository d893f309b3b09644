import QtQuick
import QtQuick.Templates as T
import Zolvani

// One message: the student's on the right, inverted against the page; the
// team's on the left behind the logo. A message sent over the live
// connection shows "Sending…" until the service echoes it, or "Retry".
Item {
    id: row
    property bool isUser: false
    property string text
    property string kind: "text"
    property string fileUrl
    property string time
    property string delivery: "sent"
    signal linkTapped(string link)
    signal retry()

    readonly property bool darkBubble: isUser !== AppColors.dark
    readonly property color ink: isUser ? (AppColors.dark ? "#16140F" : "#FFFFFF") : AppColors.textPrimary
    readonly property color linkColor: darkBubble ? "#FFD400" : "#8A6420"

    implicitHeight: Math.max(bubble.height, isUser ? 0 : 26) + (status.visible ? status.height + 4 : 0)

    Image {
        id: avatar
        visible: !row.isUser
        width: 26; height: 26
        anchors.bottom: bubble.bottom
        source: Utils.appLogo(AppColors.dark)
        sourceSize: Qt.size(52, 52)
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Support team"
    }

    Rectangle {
        id: bubble
        readonly property real maxWidth: row.width * 0.78
        width: Math.min(maxWidth, Math.max(body.implicitWidth, timeText.implicitWidth + 8,
                                           attachment.visible ? attachment.implicitWidth : 0) + 24)
        height: content.implicitHeight + 22
        x: row.isUser ? row.width - width : 34
        radius: 16
        color: row.isUser ? (AppColors.dark ? "#F5F3EE" : "#16140F") : AppColors.card
        border.width: !row.isUser && AppColors.dark ? 1 : 0
        border.color: "#34343A"
        // The speaker's bottom corner is nearly square.
        Rectangle {
            width: 16; height: 16
            color: parent.color
            anchors.bottom: parent.bottom
            x: row.isUser ? parent.width - width : 0
            radius: 4
        }
        Column {
            id: content
            x: 12; y: 10
            width: bubble.width - 24
            spacing: 6
            T.AbstractButton {
                id: attachment
                objectName: "supportChatAttachment"
                visible: row.fileUrl !== ""
                width: row.kind === "image" && picture.status !== Image.Error ? 200 : linkRow.implicitWidth
                height: row.kind === "image" && picture.status !== Image.Error ? 200 * Math.max(0.3, picture.implicitHeight / Math.max(1, picture.implicitWidth)) : linkRow.implicitHeight
                implicitWidth: width
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: row.kind === "image" ? "Open image" : "Open attachment"
                TapKeys.onTapped: clicked()
                onClicked: row.linkTapped(row.fileUrl)
                Image {
                    id: picture
                    visible: row.kind === "image" && status !== Image.Error
                    anchors.fill: parent
                    source: row.kind === "image" && row.fileUrl !== "" ? row.fileUrl : ""
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 400
                }
                Row {
                    id: linkRow
                    visible: !picture.visible
                    spacing: 4
                    Text { text: "attach_file"; font.family: "Material Icons Round"; font.pixelSize: 16; color: row.linkColor }
                    Text {
                        text: row.kind === "image" ? "Open image" : "Open attachment"
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                        color: row.linkColor
                    }
                }
                ZvFocusRing { cornerRadius: 10 }
            }
            TextEdit {
                id: body
                objectName: "supportChatText"
                visible: row.text !== ""
                width: parent.width
                readOnly: true
                selectByMouse: true
                activeFocusOnTab: false
                textFormat: TextEdit.RichText
                text: TextLinks.linkify(row.text, row.linkColor)
                wrapMode: TextEdit.Wrap
                font.family: "Poppins"; font.pixelSize: 14
                color: row.ink
                onLinkActivated: link => row.linkTapped(link)
                ZvLinkStops {}
            }
            Text {
                id: timeText
                anchors.right: parent.right
                text: row.time
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 10
                color: row.ink
                opacity: 0.65
            }
        }
    }

    Row {
        id: status
        visible: row.delivery !== "sent"
        anchors { right: bubble.right; top: bubble.bottom; topMargin: 4 }
        spacing: 6
        Text {
            text: row.delivery === "failed" ? "Not sent" : "Sending…"
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 11
            color: row.delivery === "failed" ? "#C62828" : AppColors.textSecondary
        }
        T.AbstractButton {
            objectName: "supportChatRetrySend"
            visible: row.delivery === "failed"
            implicitWidth: retryText.implicitWidth + 8
            implicitHeight: retryText.implicitHeight + 4
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Retry"
            TapKeys.onTapped: clicked()
            onClicked: row.retry()
            Text {
                id: retryText
                anchors.centerIn: parent
                text: "Retry"
                font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold
                color: AppColors.accentBlue
            }
            ZvFocusRing { cornerRadius: 6 }
        }
    }
}
