import QtQuick
import Zolvani

// The backdrop behind the channel chat: the chat colour of the theme.
Rectangle {
    objectName: "chatBackground"
    color: AppColors.chatBackground
}
