import QtQuick
import Zolvani

// The left half of a wide window: seal, wordmark and ticker centred, the
// company line at the bottom; on a short window the whole column scrolls.
LoginBackdrop {
    id: pane
    Flickable {
        id: scroller
        objectName: "loginBrandPaneScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.height + 24 + company.height + 24 + 24)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: scroller.width - 48
            x: 24
            y: Math.max(24, (scroller.contentHeight - company.height - 48 - height) / 2)
            spacing: 24
            LoginSeal { anchors.horizontalCenter: parent.horizontalCenter; diameter: 128 }
            ZolvaniWordmark {
                anchors.horizontalCenter: parent.horizontalCenter
                availableWidth: column.width
                wordColor: LoginPalette.faded(LoginPalette.deepAccent, 0.85)
            }
            LoginExamsTicker { anchors.horizontalCenter: parent.horizontalCenter }
        }
        LoginCompanyLine {
            id: company
            anchors.horizontalCenter: parent.horizontalCenter
            y: scroller.contentHeight - height - 24
        }
    }
}
