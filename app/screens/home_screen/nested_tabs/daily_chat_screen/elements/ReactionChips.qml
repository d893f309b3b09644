import QtQuick
import QtQuick.Templates as T
import Zolvani

// The reaction chips of a message, wrapped over lines. A tap asks whether to
// celebrate (with the reactions before the tap), hands the reaction on, then
// bursts confetti from the chip.
Flow {
    id: chips
    property var reactions: []
    signal react(string emoji)
    spacing: 6
    Repeater {
        model: chips.reactions
        delegate: T.AbstractButton {
            id: chip
            required property var modelData
            objectName: "reactionChip"
            focusPolicy: Qt.TabFocus
            implicitWidth: row.implicitWidth + 20
            implicitHeight: row.implicitHeight + 10
            Accessible.role: Accessible.Button
            Accessible.name: modelData.emoji + " " + modelData.count
            TapKeys.onTapped: tapped()
            onClicked: tapped()
            function tapped() {
                const celebrate = ChannelFormat.shouldCelebrate(modelData.emoji, chips.reactions)
                chips.react(modelData.emoji)
                if (celebrate) ConfettiOverlay.burst(chip)
            }
            background: Rectangle {
                radius: 16
                color: chip.modelData.isMe ? Qt.rgba(0, 0.4, 0.92, 0.16) : (AppColors.dark ? "#1E2433" : "#EFF3F8")
            }
            contentItem: Row {
                id: row
                spacing: 5
                Text { text: chip.modelData.emoji; font.pixelSize: 15; textFormat: Text.PlainText }
                Text {
                    text: chip.modelData.count
                    textFormat: Text.PlainText
                    font.pixelSize: 13; font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                    color: chip.modelData.isMe ? "#0066EB" : (AppColors.dark ? "#CBD5E1" : "#475569")
                }
            }
            ZvFocusRing { cornerRadius: 16 }
        }
    }
}
