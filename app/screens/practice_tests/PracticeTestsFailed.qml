import QtQuick
import Zolvani

// One line for tests that failed to load, with its retry.
Item {
    id: failed
    property string message
    signal retry()
    implicitHeight: Math.max(text.implicitHeight, retryButton.implicitHeight)
    Text {
        id: text
        textFormat: Text.PlainText
        anchors { left: parent.left; right: retryButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: ZvKit.loadErrorMessage(failed.message)
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13
        color: AppColors.textSecondary
    }
    PracticeOutlineAction {
        id: retryButton
        objectName: "practiceTestsRetry"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        implicitHeight: 44
        compact: true
        label: "Try again"
        onTap: failed.retry()
    }
}
