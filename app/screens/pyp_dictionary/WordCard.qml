import QtQuick
import Zolvani

// A word's picture, meanings, example, usage, synonyms, antonyms and where
// it was asked; each part only when it has something to show.
Column {
    id: card
    objectName: "wordCard"
    property var word: ({})
    property real maxImageHeight: 0
    spacing: 14
    readonly property color soft: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    readonly property color indigo: AppColors.dark ? "#8C9EFF" : "#3949AB"

    component Section: Column {
        property string title
        width: card.width
        spacing: 6
        Text { text: parent.title; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textSecondary }
    }
    component SoftBox: Rectangle {
        property string text
        property color accent: "transparent"
        property bool italic: false
        width: card.width
        height: boxText.implicitHeight + 20
        radius: 10
        color: card.soft
        Rectangle { visible: parent.accent.a > 0; width: 3; height: parent.height; radius: 1.5; color: parent.accent }
        Text { id: boxText; textFormat: Text.PlainText; x: 12; y: 10; width: parent.width - 24; text: parent.text; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 14; font.italic: parent.italic; color: AppColors.textPrimary }
    }

    Rectangle {
        objectName: "wordPicture"
        visible: (card.word.imageUrl || "") !== ""
        width: card.width
        height: card.maxImageHeight > 0 ? Math.min(card.maxImageHeight, card.width * 9 / 16) : card.width * 9 / 16
        radius: 12
        color: card.soft
        clip: true
        ExtendedNetworkImage {
            anchors.fill: parent
            url: card.word.imageUrl || ""
            fit: CachedNetworkImage.Contain
            decodeWidth: Math.max(1, width)
        }
    }
    Section {
        objectName: "wordMeaning"
        visible: (card.word.meaningEn || "") !== "" || (card.word.meaningHi || "") !== ""
        title: "Meaning"
        Text { textFormat: Text.PlainText; width: card.width; text: card.word.meaningEn || ""; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary }
        Text { textFormat: Text.PlainText; width: card.width; text: card.word.meaningHi || ""; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
    }
    Section {
        visible: (card.word.example || "") !== ""
        title: "Example"
        SoftBox { text: card.word.example || ""; accent: card.indigo; italic: true }
    }
    Section {
        visible: (card.word.usage || []).length > 0
        title: "Usage"
        Repeater { model: card.word.usage || []; delegate: SoftBox { required property string modelData; text: modelData } }
    }
    Section {
        visible: (card.word.synonyms || []).length > 0
        title: "Synonyms"
        PypChips { width: card.width; items: card.word.synonyms || []; tone: AppColors.dark ? "#6EA8FF" : "#2E6BCB" }
    }
    Section {
        visible: (card.word.antonyms || []).length > 0
        title: "Antonyms"
        PypChips { width: card.width; items: card.word.antonyms || []; tone: AppColors.dark ? "#FF8A8E" : "#C2272D" }
    }
    Section {
        objectName: "wordAskedInExams"
        visible: (card.word.appearances || []).length > 0
        title: "Asked in exams"
        Repeater {
            model: card.word.appearances || []
            delegate: Column {
                required property var modelData
                width: card.width
                spacing: 4
                Text { textFormat: Text.PlainText; text: modelData.label; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                PypChips { width: card.width; items: modelData.items; tone: AppColors.dark ? "#C9A3FF" : "#7A3FD8" }
            }
        }
    }
}
