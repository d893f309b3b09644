import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The sheet in which a student reports a faulty question: a reason, an
// optional comment, and "Send report". It closes with true once the
// service took the report; a failure keeps what was chosen and typed.
// By keyboard: Tab walks the reasons, the comment and the button; Enter
// outside the comment sends.
ColumnLayout {
    id: body
    objectName: "reportQuestionSheet"
    property var sheet
    property int questionNumber: 0
    property string questionId
    property string sectionId
    property string topicId
    property string userId
    property var testId
    width: parent ? parent.width : 360
    spacing: 12
    // The sheet's Enter.
    function acceptAction() { if (!report.sending) report.send(comment.text) }

    ZvReportQuestionSheetState {
        id: report
        objectName: "reportState"
        questionId: body.questionId
        sectionId: body.sectionId
        topicId: body.topicId
        userId: body.userId
        testId: body.testId
        onReported: if (body.sheet) body.sheet.done(true)
    }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Report this question"
        subtitle: "Question " + body.questionNumber
        showClose: true
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: report.reasons
            T.AbstractButton {
                id: reason
                required property string modelData
                required property int index
                readonly property bool chosen: modelData === report.selectedReason
                objectName: "reportReason" + index
                height: 36
                width: reasonText.implicitWidth + 28
                enabled: !report.sending
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                opacity: report.sending && !chosen ? 0.6 : 1
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData
                Accessible.checked: chosen
                onClicked: report.selectReason(modelData)
                background: Rectangle {
                    radius: 18
                    color: reason.chosen ? AppColors.textPrimary : (AppColors.dark ? "#22FFFFFF" : "#14000000")
                }
                contentItem: Text {
                    id: reasonText
                    text: reason.modelData
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    color: reason.chosen ? AppColors.backgroundColor : AppColors.textPrimary
                }
                ZvFocusRing { cornerRadius: 18 }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(5, Math.max(3, comment.lineCount)) * 20 + 24
        radius: 12
        color: AppColors.dark ? "#22FFFFFF" : "#0F000000"
        border.width: comment.activeFocus ? 1 : 0
        border.color: AppColors.textSecondary
        Flickable {
            id: commentScroll
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: comment.implicitHeight
            clip: true
            T.TextArea {
                id: comment
                objectName: "reportComment"
                width: commentScroll.width
                enabled: !report.sending
                wrapMode: TextEdit.Wrap
                activeFocusOnTab: true
                // Tab leaves the comment instead of typing a tab.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                font.pixelSize: 14
                color: AppColors.textPrimary
                Accessible.name: "Tell us what’s wrong (optional)"
                // The template draws no placeholder of its own.
                Text {
                    visible: comment.text === "" && !comment.preeditText
                    text: "Tell us what’s wrong (optional)"
                    font.pixelSize: 14
                    color: AppColors.textSecondary
                }
            }
        }
    }

    ZvGoldButton {
        objectName: "reportSendButton"
        Layout.fillWidth: true
        label: "Send report"
        busy: report.sending
        onPressedAction: report.send(comment.text)
    }
}
