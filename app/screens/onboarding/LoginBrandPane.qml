import QtQuick
import Zolvani

// The left half of a wide window: seal, wordmark, ticker and company line.
LoginBackdrop {
    Column {
        anchors.centerIn: parent
        spacing: 24
        LoginSeal { anchors.horizontalCenter: parent.horizontalCenter; diameter: 128 }
        LoginWordmark {
            anchors.horizontalCenter: parent.horizontalCenter
            wordColor: LoginPalette.faded(LoginPalette.deepAccent, 0.85)
        }
        LoginExamsTicker { anchors.horizontalCenter: parent.horizontalCenter }
    }
    LoginCompanyLine {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
