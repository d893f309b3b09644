import QtQuick
import QtQuick.Templates as T
import Zolvani

// The centred error view: the message for the failure and "Try again".
Item {
    id: view
    // What the failed load produced: the failure's text, or anything else.
    property var error
    // "Try again", for a holder that moves keyboard focus to it.
    readonly property alias retryControl: retryButton
    signal retry()
    readonly property string message: ZvKit.loadErrorMessage(error)
    // From the message's one-line width, never from the laid-out text, whose
    // width follows the view's: that made a binding loop.
    implicitWidth: Math.max(Math.ceil(natural.advanceWidth) + 1, retryButton.implicitWidth) + 64
    implicitHeight: col.implicitHeight + 64
    TextMetrics { id: natural; font: messageText.font; text: view.message }
    Column {
        id: col
        anchors.centerIn: parent
        spacing: 8
        Text {
            id: messageText
            objectName: "zvLoadErrorMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.ceil(natural.advanceWidth) + 1, Math.max(0, view.width - 64))
            text: view.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textSecondary
        }
        T.AbstractButton {
            id: retryButton
            objectName: "zvLoadErrorRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: retry.implicitWidth + 24; implicitHeight: 40
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: retry.text
            TapKeys.onTapped: clicked()
            onClicked: view.retry()
            background: Rectangle { radius: 20; color: parent.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
            contentItem: Text { id: retry; text: "Try again"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.accentBlue }
            ZvFocusRing { cornerRadius: 20 }
        }
    }
}
