import QtQuick
import QtQuick.Layouts
import Zolvani

// How many saved questions the practice test holds; "Start test" asks the
// service to make it and the sheet closes with the made test.
ColumnLayout {
    id: body
    objectName: "walletPracticeSheet"
    property var sheet
    property var offer: ({})
    width: parent ? parent.width : 360
    spacing: 12
    // The sheet's Enter.
    function acceptAction() { practice.start() }

    WalletPracticeState {
        id: practice
        objectName: "walletPracticeState"
        offer: body.offer
        onMade: test => { if (body.sheet) body.sheet.done(test) }
    }
    Component.onCompleted: Qt.callLater(() => { if (chips.count > 0) chips.itemAt(0).forceActiveFocus(Qt.TabFocusReason) })

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Practice as test"
        subtitle: practice.subtitle
        showClose: true
    }
    Text {
        visible: practice.enough
        text: "QUESTIONS"
        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.6
        color: AppColors.textSecondary
    }
    Flow {
        visible: practice.enough
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            id: chips
            // A count, not the list: choosing keeps the chips, and the focus on them.
            model: practice.chips.length
            ZvChoiceChip {
                required property int index
                readonly property var modelData: practice.chips[index] || ({})
                objectName: "practiceCount_" + modelData.count
                label: modelData.label
                selected: modelData.selected
                fontSize: 12.5
                onTap: practice.choose(modelData.count)
            }
        }
    }
    Row {
        visible: practice.enough
        spacing: 6
        Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "practiceDuration"
            text: practice.count + " min · a minute a question"
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
    }
    Text {
        objectName: "practiceError"
        visible: practice.error !== ""
        Layout.fillWidth: true
        text: practice.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13
        color: AppColors.accentRed
    }
    ZvPrimaryButton {
        objectName: "practiceStart"
        visible: practice.enough
        Layout.fillWidth: true
        label: practice.busy ? "Making your test…" : "Start test"
        loading: practice.busy
        onTap: practice.start()
    }
    Text {
        objectName: "practiceTooFew"
        visible: !practice.enough
        Layout.fillWidth: true
        text: practice.tooFewText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textPrimary
    }
}
