import QtQuick
import QtQuick.Layouts
import Zolvani

// What a selected student wants to do on stage: send their selection or
// photos of a past ceremony. Closes with the choice.
ColumnLayout {
    id: sheet
    objectName: "festoraBeOnStageSheet"
    property FestoraHubScreenState hub
    spacing: 12
    implicitWidth: 360

    function choose(action) {
        const s = ZvKit.sheetOf(sheet)
        if (s) s.done(action)
    }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: sheet.hub ? sheet.hub.beOnStageTitle : ""
        showClose: true
    }
    Text {
        Layout.fillWidth: true
        text: "Got selected? Tell us your result and we'll invite you to the next Selection Festora, and feature your story."
        wrapMode: Text.Wrap
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
    }
    ZvSheetActionRow {
        objectName: "festoraSubmitSelection"
        Layout.fillWidth: true
        emoji: "🏆"
        title: "Submit my selection"
        subtitle: "Exam, rank and post"
        onTap: sheet.choose("submitSelection")
    }
    ZvSheetActionRow {
        objectName: "festoraSharePhotos"
        Layout.fillWidth: true
        emoji: "📸"
        title: "Share Festora photos"
        subtitle: "From a past ceremony"
        onTap: sheet.choose("sharePhotos")
    }
}
