import QtQuick
import Zolvani

// An attached screenshot: its file name and the button that drops it.
Rectangle {
    id: row
    objectName: "ticketScreenshotRow"
    property TicketScreenshot screenshot
    property bool busy: false
    signal remove()
    implicitHeight: 44
    radius: 12
    color: AppColors.softBg
    Text {
        id: icon
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        text: "image"
        font.family: "Material Icons Round"; font.pixelSize: 18
        color: AppColors.textSecondary
    }
    Text {
        objectName: "ticketScreenshotName"
        anchors { left: icon.right; leftMargin: 8; right: removeButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.screenshot ? row.screenshot.fileName : ""
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        font.family: "Poppins"; font.pixelSize: 13
        color: AppColors.textPrimary
    }
    ZvHeaderButton {
        id: removeButton
        objectName: "ticketRemoveScreenshot"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        enabled: !row.busy
        semanticLabel: "Remove screenshot"
        onTap: row.remove()
        Text {
            anchors.centerIn: parent
            text: "close"
            font.family: "Material Icons Round"; font.pixelSize: 18
            color: AppColors.textSecondary
        }
    }
}
