import QtQuick
import Zolvani

// The question box (large, centred), or with `isAnswer` the answer box that
// frames what was typed, with a placeholder while it is empty.
Item {
    id: box
    objectName: isAnswer ? "practiceAnswerBox" : "practiceQuestionBox"
    property string text
    property bool isAnswer: false
    property string placeholder
    readonly property bool empty: text === ""
    width: parent ? parent.width : 360
    implicitHeight: isAnswer ? Math.max(60, answerText.implicitHeight + 24) : Math.max(110, questionText.implicitHeight + 16)

    DynamicMathText {
        id: questionText
        visible: !box.isAnswer
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        text: box.isAnswer ? "" : box.text
        fontSize: 34; fontWeight: Font.ExtraBold
        textAlign: Text.AlignHCenter
    }

    Rectangle {
        visible: box.isAnswer
        anchors.fill: parent
        radius: 14
        color: AppColors.card
        border.width: 1.5
        border.color: box.empty ? AppColors.borderLight : AppColors.textPrimary
        Behavior on border.color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 150 } }
        Text {
            objectName: "practiceAnswerPlaceholder"
            visible: box.empty
            anchors.centerIn: parent
            text: box.placeholder
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Medium
            color: AppColors.textTertiary
        }
        DynamicMathText {
            id: answerText
            visible: !box.empty
            width: parent.width - 24
            anchors.centerIn: parent
            text: box.isAnswer ? box.text : ""
            fontSize: 24; fontWeight: Font.ExtraBold
            textAlign: Text.AlignHCenter
        }
    }
    Behavior on implicitHeight { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 150 } }
}
