import QtQuick
import Zolvani

// The current tier and the way to the next: its bar filled to the share
// the service gives (held to the track).
Rectangle {
    id: card
    property var tier
    // 0 to 1.
    property real fill: 0
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: AppColors.containerColor
    border.color: AppColors.containerBorderColor

    Column {
        id: column
        x: 16; y: 16
        width: parent.width - 32
        spacing: 6
        Text {
            textFormat: Text.PlainText
            text: "CURRENT TIER"
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1.6
            color: AppColors.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            objectName: "streakTierLabel"
            width: parent.width
            text: card.tier ? card.tier.currentTier.label : ""
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Item { width: 1; height: 4 }
        Rectangle {
            id: track
            objectName: "streakTierTrack"
            width: parent.width
            height: 10
            radius: 5
            color: AppColors.progressBg
            Rectangle {
                objectName: "streakTierFill"
                width: track.width * card.fill
                height: parent.height
                radius: 5
                visible: width > 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#EA9100" }
                    GradientStop { position: 1; color: "#EB231E" }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.tier ? card.tier.description : ""
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
    }
}
