import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// The narration card: play and pause, the seek bar with elapsed and total
// time, and 10 seconds back and forward. The player belongs to the page, so
// a card made again (the page's layout changed) plays on where it was.
Rectangle {
    id: card
    required property EditorialNarration narration
    implicitHeight: 76
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight

    T.AbstractButton {
        id: play
        objectName: "narrationPlay"
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 44; height: 44
        enabled: !narration.loading
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: narration.playing ? "Pause" : "Play"
        onClicked: narration.playPause()
        background: Rectangle { radius: 22; color: AppColors.dark ? "#F5F3EE" : "#16140F" }
        contentItem: Item {
            ZvSpinner { anchors.centerIn: parent; visible: narration.loading; color: AppColors.dark ? "#16140F" : "white" }
            Text {
                anchors.centerIn: parent
                visible: !narration.loading
                text: narration.playing ? "pause" : "play_arrow"
                font.family: "Material Icons Round"; font.pixelSize: 24
                color: AppColors.dark ? "#16140F" : "white"
            }
        }
        ZvFocusRing { cornerRadius: 22 }
    }
    Column {
        anchors { left: play.right; leftMargin: 12; right: skips.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text { text: "Listen to this editorial"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
        Slider {
            id: bar
            objectName: "narrationBar"
            width: parent.width
            height: 16
            enabled: narration.loaded
            from: 0
            to: Math.max(1, narration.durationMs)
            value: Math.min(narration.positionMs, to)
            onMoved: narration.seek(Math.round(value))
        }
        Item {
            width: parent.width
            height: positionText.implicitHeight
            Text { id: positionText; objectName: "narrationPosition"; text: narration.positionText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
            Text { objectName: "narrationDuration"; anchors.right: parent.right; text: narration.durationText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
        }
    }
    Row {
        id: skips
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        Repeater {
            model: [["replay_10", "Back 10 seconds", -10], ["forward_10", "Forward 10 seconds", 10]]
            delegate: T.AbstractButton {
                id: skip
                required property var modelData
                objectName: modelData[2] < 0 ? "narrationBack" : "narrationForward"
                width: 36; height: 36
                enabled: narration.loaded
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData[1]
                ToolTip.text: modelData[1]
                ToolTip.visible: hovered
                onClicked: narration.skip(modelData[2])
                contentItem: Text {
                    text: skip.modelData[0]
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Material Icons Round"; font.pixelSize: 22
                    color: skip.enabled ? AppColors.textPrimary : AppColors.textTertiary
                }
                ZvFocusRing { cornerRadius: 18 }
            }
        }
    }
}
