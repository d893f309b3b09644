import QtQuick
import QtQuick.Templates as T
import Zolvani

// The floating offer of the day's quiz once the last story was read.
Rectangle {
    id: prompt
    signal quiz()
    signal dismiss()
    radius: 18
    color: AppColors.card
    border.color: AppColors.borderLight
    height: 68
    Accessible.role: Accessible.AlertMessage
    Accessible.name: "You've completed reading! Attempt Quiz Now"
    Row {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            width: 40; height: 40; radius: 12
            color: AppColors.iconBg("#C2552A")
            anchors.verticalCenter: parent.verticalCenter
            Text {
                anchors.centerIn: parent
                text: "emoji_events"
                font.family: "Material Icons Round"; font.pixelSize: 22
                color: "#C2552A"
            }
        }
        Column {
            width: parent.width - 40 - quizButton.width - close.width - 3 * 12
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: "You've completed reading!"
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width
                text: "Attempt Quiz Now"
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
        }
        CaPillButton {
            id: quizButton
            objectName: "caPromptQuiz"
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 38
            label: "Quiz"
            primary: true
            onTap: prompt.quiz()
        }
        CaCircleButton {
            id: close
            objectName: "caPromptClose"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "close"
            tooltip: "Close"
            fill: "transparent"
            onTap: prompt.dismiss()
        }
    }
}
