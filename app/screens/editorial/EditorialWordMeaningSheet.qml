import QtQuick
import Zolvani

// A tapped word's English and Hindi meanings.
Column {
    id: sheet
    objectName: "editorialMeaningSheet"
    property string word
    signal close()
    width: parent ? parent.width : 0
    padding: 16
    spacing: 10

    EditorialViewModel { id: lookup }
    // The sheet's frame hands the word over once the sheet is built: asking on
    // completion would ask for no word at all.
    onWordChanged: if (word !== "") lookup.getMeaning(word)
    Component.onCompleted: if (word !== "") lookup.getMeaning(word)

    EditorialSheetTitle { width: sheet.width - 32; title: sheet.word; onClose: sheet.close() }

    Item {
        width: sheet.width - 32
        height: 120
        visible: lookup.state === "loading"
        ZvSpinner { anchors.centerIn: parent }
    }
    EditorialMessage {
        objectName: "editorialNoMeaning"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: lookup.state === "error" || (lookup.state === "success" && !lookup.hasMeaning)
        icon: "translate"
        text: "This word may not have a standard meaning.\nTry a different word."
    }
    Repeater {
        model: lookup.state === "success" ? [["ENGLISH", lookup.englishMeaning], ["HINDI", lookup.hindiMeaning]] : []
        delegate: Rectangle {
            required property var modelData
            objectName: "editorialMeaning" + modelData[0]
            visible: modelData[1] !== ""
            width: sheet.width - 32
            height: visible ? box.implicitHeight + 24 : 0
            radius: 14
            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
            Column {
                id: box
                x: 12; y: 12
                width: parent.width - 24
                spacing: 4
                Text { text: modelData[0]; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.6; color: AppColors.textTertiary }
                Text { textFormat: Text.PlainText; objectName: "meaningText"; width: parent.width; text: modelData[1]; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 15; lineHeight: 1.45; color: AppColors.textPrimary }
            }
        }
    }
}
