import QtQuick
import Zolvani

// The preview of a linked page under a message's text; a tap opens the
// address through the checked opener.
Item {
    id: card
    property var previewData: ({})
    property bool ownBubble: false
    implicitHeight: column.implicitHeight + 16
    Rectangle { id: accent; width: 3; height: parent.height - 8; y: 4; radius: 1.5; color: AppColors.chatLink(card.ownBubble) }
    Column {
        id: column
        x: 10; y: 8
        width: card.width - 10
        spacing: 4
        Text {
            visible: text !== ""
            width: parent.width
            text: card.previewData.siteName || ""
            textFormat: Text.PlainText
            font.pixelSize: 12; font.weight: Font.DemiBold
            color: AppColors.chatLink(card.ownBubble)
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: card.previewData.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            font.pixelSize: 14; font.weight: Font.Bold
            color: card.ownBubble ? "white" : AppColors.chatTextPrimary
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: card.previewData.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
            font.pixelSize: 13
            color: card.ownBubble ? Qt.rgba(1, 1, 1, 0.7) : AppColors.chatTextSecondary
        }
        Image {
            visible: status === Image.Ready
            width: parent.width; height: visible ? 140 : 0
            source: card.previewData.imageUrl || ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }
    TapHandler { onTapped: if (card.previewData.url) BrandSettings.openURL(card.previewData.url) }
}
