import QtQuick
import QtQuick.Templates as T
import Zolvani

// The story bar's quiz button: the trophy and its label where there is
// room, the word "Quiz" where there is less, the trophy alone in least.
T.AbstractButton {
    id: button
    objectName: "caQuizBarButton"
    property bool attempted: false
    signal tap()
    readonly property int content: CaLayout.quizBarContent(width)
    implicitHeight: 40
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: attempted ? "See your quiz result" : "Attempt the day's quiz"
    TapKeys.onTapped: tap()
    onClicked: tap()
    background: Rectangle { radius: height / 2; color: "#FFD400" }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            spacing: 6
            Text {
                id: trophy
                objectName: "caQuizBarTrophy"
                visible: button.content !== CaLayout.QuizWord
                anchors.verticalCenter: parent.verticalCenter
                text: "emoji_events"
                font.family: "Material Icons Round"; font.pixelSize: 18
                color: "#16140F"
            }
            Text {
                objectName: "caQuizBarLabel"
                visible: button.content !== CaLayout.QuizIcon
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 16 - (trophy.visible ? trophy.width + 6 : 0))
                text: button.content === CaLayout.QuizWord ? "Quiz" : button.attempted ? "See result" : "Attempt Quiz"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold
                color: "#16140F"
            }
        }
    }
    ZvFocusRing { cornerRadius: button.height / 2 }
}
