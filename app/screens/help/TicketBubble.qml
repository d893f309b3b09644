import QtQuick
import QtQuick.Templates as T
import Zolvani

// One message of a ticket's thread, with the link to its file if it has one.
Rectangle {
    id: bubble
    property bool fromSupport: false
    property string header
    property string text
    property string linkLabel
    property color accent
    signal linkTapped()
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: fromSupport ? (AppColors.dark ? "#2A2A2E" : "#FFF6D8") : AppColors.backgroundColor
    Column {
        id: column
        x: 12; y: 12; width: parent.width - 24
        spacing: 4
        Text {
            width: parent.width
            text: bubble.header
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
        TextEdit {
            width: parent.width
            visible: bubble.text !== ""
            readOnly: true
            selectByMouse: true
            activeFocusOnTab: false
            textFormat: TextEdit.RichText
            text: TextLinks.linkify(bubble.text, bubble.accent)
            wrapMode: TextEdit.Wrap
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textPrimary
            onLinkActivated: link => BrandSettings.openURL(link)
            ZvLinkStops {}
        }
        T.AbstractButton {
            objectName: "ticketBubbleLink"
            visible: bubble.linkLabel !== ""
            implicitWidth: linkText.implicitWidth + 4
            implicitHeight: linkText.implicitHeight + 6
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Link
            Accessible.name: bubble.linkLabel
            TapKeys.onTapped: clicked()
            onClicked: bubble.linkTapped()
            Text {
                id: linkText
                anchors.verticalCenter: parent.verticalCenter
                text: bubble.linkLabel
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                color: bubble.accent
            }
            ZvFocusRing { cornerRadius: 6 }
        }
    }
}
