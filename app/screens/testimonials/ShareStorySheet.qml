import QtQuick
import QtQuick.Layouts
import Zolvani

// How a selected student adds to the success stories. Closes with the choice.
ColumnLayout {
    id: sheet
    objectName: "shareStorySheet"
    spacing: 12
    implicitWidth: 360

    function choose(action) {
        const s = ZvKit.sheetOf(sheet)
        if (s) s.done(action)
    }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Share your success story"
        showClose: true
    }
    Text {
        Layout.fillWidth: true
        text: "Got selected? Your story can motivate thousands of aspirants preparing right now."
        wrapMode: Text.Wrap
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
    }
    ZvSheetActionRow {
        objectName: "shareStorySubmit"
        Layout.fillWidth: true
        emoji: "🏆"
        title: "Submit my selection"
        subtitle: "Exam, rank, post and a line about your journey"
        onTap: sheet.choose("submit")
    }
    ZvSheetActionRow {
        objectName: "shareStoryPhoto"
        Layout.fillWidth: true
        emoji: "📸"
        title: "Add my photo"
        subtitle: "Shown with your rank in Success stories"
        onTap: sheet.choose("photo")
    }
    ZvSheetActionRow {
        objectName: "shareStoryInterview"
        Layout.fillWidth: true
        emoji: "🎥"
        title: "Give an interview"
        subtitle: "Our team will call you to record it"
        onTap: sheet.choose("interview")
    }
}
