import QtQuick
import Zolvani

// 3, 2, 1, GO! before a round; the back action does nothing meanwhile.
Rectangle {
    id: screen
    objectName: "countdownScreen"
    property var request
    property var questions
    readonly property alias countdown: holder
    color: AppColors.surface
    focus: true

    CountdownState {
        id: holder
        objectName: "countdownState"
        request: screen.request
        questions: screen.questions
        onBeatChanged: pop.restart()
    }

    PopScope { canPop: false }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 18
        Text {
            objectName: "countdownTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: holder.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
        Text {
            id: label
            objectName: "countdownLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: holder.label
            font.family: "Poppins"; font.pixelSize: 96; font.weight: Font.ExtraBold
            color: holder.count === 0 ? WorkoutColors.green : AppColors.textPrimary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            NumberAnimation on scale {
                id: pop
                from: 0.7; to: 1.0
                duration: ThemeSettings.reduceMotion ? 0 : 600
                easing.type: Easing.OutCubic
            }
        }
        Text {
            objectName: "countdownQuestions"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: holder.questionCount + " questions"
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
    }
}
