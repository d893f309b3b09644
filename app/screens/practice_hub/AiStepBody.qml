import QtQuick
import QtQuick.Templates as T
import Zolvani

// What a step shows instead of its choices: a spinner while loading, the
// failure with "Try again", or a note.
Item {
    id: body
    property bool loading: false
    property string error
    property string note
    // False keeps the body hidden whatever it holds.
    property bool active: true
    signal retry()
    visible: active && (loading || error !== "" || note !== "")
    implicitHeight: visible ? Math.max(40, (error !== "" ? errorRow.implicitHeight : noteText.implicitHeight) + 8) : 0
    ZvSpinner { anchors.centerIn: parent; visible: body.loading; size: 20; color: "#E8A500" }
    Text {
        id: noteText
        textFormat: Text.PlainText
        visible: !body.loading && body.error === "" && body.note !== ""
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        text: body.note
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
    }
    Row {
        id: errorRow
        visible: !body.loading && body.error !== ""
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            textFormat: Text.PlainText
            objectName: "stepErrorText"
            width: parent.width - retryButton.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: body.error
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
        }
        T.AbstractButton {
            id: retryButton
            objectName: "stepRetry"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: retryText.implicitWidth + 20; implicitHeight: 36
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            onClicked: body.retry()
            Accessible.role: Accessible.Button
            Accessible.name: retryText.text
            contentItem: Text { id: retryText; text: "Try again"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.accentBlue }
            ZvFocusRing { cornerRadius: 10 }
        }
    }
}
