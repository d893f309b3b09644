import QtQuick
import QtQuick.Templates as T
import Zolvani

// Asks the reading language on a first visit; gives "English" or "Hindi".
Column {
    id: body
    objectName: "caLanguageSheet"
    property var sheet
    property string selected: "English"
    width: parent ? parent.width : 360
    spacing: 12

    Column {
        width: parent.width
        spacing: 2
        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Choose your language"; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "अपनी भाषा चुनें"; font.family: "Mukta"; font.pixelSize: 16; color: AppColors.textPrimary }
        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "For daily current affairs stories, video and PDF"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    }
    Repeater {
        model: [
            { value: "English", letter: "A", title: "English", subtitle: "Read stories in English" },
            { value: "Hindi", letter: "अ", title: "हिंदी", subtitle: "खबरें हिंदी में पढ़ें" }
        ]
        T.AbstractButton {
            id: option
            required property var modelData
            objectName: "caLanguage" + modelData.value
            readonly property bool chosen: body.selected === modelData.value
            width: body.width
            height: 64
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.title
            Accessible.checked: chosen
            TapKeys.onTapped: clicked()
            onClicked: body.selected = modelData.value
            background: Rectangle {
                radius: 14
                color: option.chosen ? Qt.rgba(1, 0.83, 0, 0.14) : AppColors.card
                border.width: option.chosen ? 1.5 : 1
                border.color: option.chosen ? "#FFD400" : AppColors.borderLight
            }
            contentItem: Row {
                leftPadding: 12
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36; height: 36; radius: 10
                    color: AppColors.iconBg("#C2552A")
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: option.modelData.letter; font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: "#C2552A" }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: option.width - 36 - 12 - 12 - 40
                    Text { textFormat: Text.PlainText; text: option.modelData.title; font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Text { textFormat: Text.PlainText; text: option.modelData.subtitle; font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20; height: 20; radius: 10
                    color: "transparent"
                    border.width: option.chosen ? 6 : 2
                    border.color: option.chosen ? "#FFD400" : AppColors.borderLight
                }
            }
            ZvFocusRing { cornerRadius: 14 }
        }
    }
    CaPillButton {
        objectName: "caLanguageContinue"
        width: parent.width
        implicitHeight: 50
        primary: true
        label: "Continue"
        onTap: body.sheet.done(body.selected)
    }
}
