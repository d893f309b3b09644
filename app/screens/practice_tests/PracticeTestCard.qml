import QtQuick
import Zolvani

// One practice test: number, title, facts and the actions its status allows
// (the texts and the choice come from the state holder's card view).
Rectangle {
    id: card
    property var info: ({})
    signal start()
    signal solution()
    signal analysis()
    readonly property bool dark: AppColors.dark
    implicitHeight: body.implicitHeight + 28
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity("#16140F", 0.12)

    Column {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        Item {
            width: parent.width
            height: Math.max(head.implicitHeight, end.implicitHeight)
            Text {
                id: number
                textFormat: Text.PlainText
                width: 36
                anchors.verticalCenter: parent.verticalCenter
                text: card.info.numberText || ""
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textTertiary
            }
            Column {
                id: head
                anchors { left: number.right; right: end.left; rightMargin: end.width > 0 ? 8 : 0; verticalCenter: parent.verticalCenter }
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    objectName: "practiceCardTitle"
                    width: parent.width
                    text: card.info.title || ""
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Medium
                    lineHeight: 1.25
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "practiceCardFacts"
                    visible: !card.info.empty
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: (card.info.facts || "") + (card.info.scored
                        ? "<font color='" + (card.dark ? "#E8A500" : "#8A6420") + "'>" + card.info.scored + "</font>" : "")
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textSecondary
                }
            }
            Item {
                id: end
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: card.info.empty ? emptyNote.implicitWidth : (headAction.visible ? headAction.implicitWidth : 0)
                height: card.info.empty ? emptyNote.implicitHeight : (headAction.visible ? headAction.implicitHeight : 0)
                Text {
                    id: emptyNote
                    visible: !!card.info.empty
                    text: "No questions yet"
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                    color: AppColors.textTertiary
                }
                PracticeOutlineAction {
                    id: headAction
                    objectName: "practiceCardHeadAction"
                    visible: !!card.info.headAction
                    label: card.info.headAction || ""
                    accent: true
                    compact: true
                    onTap: card.start()
                }
            }
        }
        Row {
            visible: (card.info.progress || -1) >= 0
            leftPadding: 36; topPadding: 8
            spacing: 8
            ZvProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: 120; height: 4
                value: card.info.progress || 0
                trackColor: card.dark ? Qt.rgba(1, 1, 1, 0.10) : undefined
            }
            Text {
                textFormat: Text.PlainText
                text: card.info.progressText || ""
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textTertiary
            }
        }
        Item {
            visible: !!card.info.done
            width: parent.width
            height: visible ? 48 : 0
            Row {
                id: actions
                x: 36; y: 12
                width: parent.width - 36
                spacing: 8
                readonly property real pdfSpace: pdf.visible ? 44 : 0
                readonly property real cell: (width - pdfSpace - 16) / 3
                PracticeOutlineAction {
                    objectName: "practiceCardFirstAction"
                    width: actions.cell; label: card.info.firstAction || ""; accent: true
                    onTap: card.start()
                }
                PracticeOutlineAction { objectName: "practiceCardSolutions"; width: actions.cell; label: "Solutions"; onTap: card.solution() }
                PracticeOutlineAction { objectName: "practiceCardAnalysis"; width: actions.cell; label: "Analysis"; onTap: card.analysis() }
                AttemptPdfButton {
                    id: pdf
                    visible: !!card.info.pdf
                    testId: card.info.testId || ""
                    title: card.info.title || ""
                    size: 36
                    cornerRadius: 10
                }
            }
        }
    }
}
