import QtQuick
import Zolvani

// The word's speaker: speaks it, or stops it while it is being spoken.
PypIconAction {
    id: button
    property alias wordId: speech.wordId
    property alias speakText: speech.text
    objectName: "wordSpeaker"
    label: speech.playing ? "Stop pronunciation" : "Listen to pronunciation"
    glyph: speech.playing ? "volume_up" : "volume_mute"
    tint: speech.playing ? (AppColors.dark ? "#8C9EFF" : "#3949AB") : AppColors.textSecondary
    onClicked: speech.toggle()
    WordPronunciation { id: speech }
}
