import QtQuick
import QtQuick.Templates as T
import Zolvani

// The question wallet as a page, opened on the saved questions.
Item {
    id: screen
    objectName: "savedQuestionScreen"
    property var zvRouteKey: 0
    property var userId
    property bool showAppBar: true
    focus: true
    T.StackView.onActivated: forceActiveFocus()

    ZvQuestionWalletView {
        anchors.fill: parent
        initialTab: 0
        userId: screen.userId || ""
        showAppBar: screen.showAppBar
        embedded: false
    }
}
