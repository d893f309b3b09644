import QtQuick
import Zolvani

// The permissions the blocker still lacks, each with "Grant".
FocusCard {
    id: card
    objectName: "focusPermissionCard"
    property var permissions: []
    signal grant(string permissionId)
    color: AppColors.tintAmber
    Column {
        width: parent.width
        spacing: 12
        Row {
            spacing: 8
            Text { text: "lock"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#EA9100" }
            Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: "Permissions needed to block apps"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
        }
        Repeater {
            model: card.permissions
            Item {
                required property var modelData
                width: parent.width
                height: Math.max(texts.implicitHeight, 36)
                Column {
                    id: texts
                    width: parent.width - grantButton.width - 12
                    Text { width: parent.width; textFormat: Text.PlainText; text: modelData.title; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: modelData.description; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                FocusButton {
                    id: grantButton
                    objectName: "focusGrant_" + modelData.id
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    label: "Grant"; fill: "#EA9100"
                    onTapped: card.grant(modelData.id)
                }
            }
        }
    }
}
