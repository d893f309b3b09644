import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A time of day picked on two wheels, hours and minutes (Controls 6.4 has no time picker).
Column {
    id: body
    objectName: "focusTimeSheet"
    property var sheet
    property int minute: 0
    width: parent ? parent.width : 360
    spacing: 12
    function acceptAction() { sheet.done(hours.currentIndex * 60 + minutes.currentIndex) }
    Text { textFormat: Text.PlainText; text: "Starts at"; font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        C.Tumbler {
            id: hours
            objectName: "focusTimeHours"
            model: 24
            currentIndex: Math.floor(body.minute / 60) % 24
            visibleItemCount: 5
            focusPolicy: Qt.TabFocus
            Accessible.name: "Hour"
            delegate: Text { required property int index; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; text: (index < 10 ? "0" : "") + index; font.family: "Poppins"; font.pixelSize: 20; color: AppColors.textPrimary; opacity: 1 - Math.abs(C.Tumbler.displacement) / 3 }
            Rectangle { anchors.fill: parent; color: "transparent"; radius: 8; border.width: hours.activeFocus ? 2 : 0; border.color: AppColors.accentBlue }
        }
        Text { anchors.verticalCenter: parent.verticalCenter; text: ":"; font.family: "Poppins"; font.pixelSize: 22; color: AppColors.textPrimary }
        C.Tumbler {
            id: minutes
            objectName: "focusTimeMinutes"
            model: 60
            currentIndex: body.minute % 60
            visibleItemCount: 5
            focusPolicy: Qt.TabFocus
            Accessible.name: "Minute"
            delegate: Text { required property int index; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; text: (index < 10 ? "0" : "") + index; font.family: "Poppins"; font.pixelSize: 20; color: AppColors.textPrimary; opacity: 1 - Math.abs(C.Tumbler.displacement) / 3 }
            Rectangle { anchors.fill: parent; color: "transparent"; radius: 8; border.width: minutes.activeFocus ? 2 : 0; border.color: AppColors.accentBlue }
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 10
        FocusButton { compact: true; outlined: true; label: "Cancel"; onTapped: body.sheet.done(undefined) }
        FocusButton { objectName: "focusTimeOk"; compact: true; label: "OK"; onTapped: body.acceptAction() }
    }
}
