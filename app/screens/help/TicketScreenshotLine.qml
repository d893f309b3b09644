import QtQuick
import QtQuick.Templates as T
import Zolvani

// The raise-ticket sheet's screenshot line: the button that adds one (a
// spinner and "Uploading…" while it uploads), or the attached file's row.
Item {
    id: line
    property TicketScreenshot screenshot
    // Sending: nothing may change.
    property bool busy: false
    signal pick()
    signal remove()
    implicitHeight: 44

    T.AbstractButton {
        id: addButton
        objectName: "ticketAddScreenshot"
        visible: !line.screenshot.attached
        enabled: !line.screenshot.uploading && !line.busy
        height: parent.height
        implicitWidth: addRow.implicitWidth + 16
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: addText.text
        TapKeys.onTapped: clicked()
        onClicked: line.pick()
        Row {
            id: addRow
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            spacing: 8
            Item {
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
                ZvSpinner { anchors.centerIn: parent; size: 16; visible: line.screenshot.uploading }
                Text {
                    anchors.centerIn: parent
                    visible: !line.screenshot.uploading
                    text: "add_photo_alternate"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: AppColors.textSecondary
                }
            }
            Text {
                id: addText
                objectName: "ticketAddScreenshotText"
                anchors.verticalCenter: parent.verticalCenter
                text: line.screenshot.uploading ? "Uploading…" : "Add a screenshot (optional)"
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                color: addButton.enabled ? AppColors.textPrimary : AppColors.textSecondary
            }
        }
        ZvFocusRing { cornerRadius: 10 }
    }

    TicketScreenshotRow {
        anchors.fill: parent
        visible: line.screenshot.attached
        screenshot: line.screenshot
        busy: line.busy
        onRemove: line.remove()
    }
}
