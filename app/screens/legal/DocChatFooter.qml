import QtQuick
import Zolvani

// The way from a legal page to the support chat, for a signed-in student only.
Column {
    objectName: "docChatFooter"
    visible: LegalDocs.chatShown
    height: visible ? implicitHeight : 0
    Item { width: 1; height: 14 }
    ZvSoftButton {
        objectName: "docChatButton"
        width: parent.width
        label: "Questions? Chat with us"
        onTap: LegalDocs.openSupportChat()
    }
}
