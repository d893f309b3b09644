import QtQuick
import Zolvani

// The dialog of a session that just finished.
Column {
    id: body
    objectName: "focusFinished"
    property var sheet
    property var dialog: ({})
    width: parent ? parent.width : 360
    spacing: 12
    function acceptAction() { sheet.done(undefined) }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: body.dialog.completed ? "emoji_events" : "flag"
        font.family: "Material Icons Round"; font.pixelSize: 44
        color: body.dialog.completed ? "#D3AF37" : "#EA9100"
    }
    Text { objectName: "focusFinishedTitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText; text: body.dialog.title || ""; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold; color: AppColors.textPrimary }
    Text { objectName: "focusFinishedBody"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: body.dialog.body || ""; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
    FocusButton { objectName: "focusFinishedDone"; width: parent.width; label: "Done"; onTapped: body.sheet.done(undefined) }
}
