import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Zolvani

// "Enter room code": a fresh field each time the sheet opens, holding the
// code a scan read (or what was typed) when it opens after the scanner;
// "Scan QR code" closes the sheet for the scanner; "Join" (or Enter) joins through the start page, which
// keeps the sheet open for a code of only blanks.
Column {
    id: sheetBody
    objectName: "pvpRoomCodeSheet"
    property StartPvpState lobby
    property string code
    spacing: 16

    function join() {
        if (lobby && lobby.joinByCode(field.text)) ZvKit.sheetOf(sheetBody).done("joined")
    }

    Text {
        text: "Room code"
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
        color: AppColors.textSecondary
    }

    RowLayout {
        width: parent.width
        spacing: 10
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 52
            radius: 14
            color: AppColors.containerColor
            border { width: field.activeFocus ? 2 : 1; color: field.activeFocus ? "#E8A500" : AppColors.borderLight }
            C.TextField {
                id: field
                objectName: "pvpRoomCodeField"
                anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
                padding: 0
                verticalAlignment: TextInput.AlignVCenter
                text: sheetBody.code
                placeholderText: "e.g. AB1_2CD"
                placeholderTextColor: AppColors.textTertiary
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; font.letterSpacing: 1.0
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                background: null
                focus: true
                Accessible.name: "Room code"
                TapKeys.onTapped: sheetBody.join()
            }
        }
        ZvIconButton {
            objectName: "pvpScanButton"
            glyph: "qr_code_scanner"
            label: "Scan QR code"
            onTap: ZvKit.sheetOf(sheetBody).done({scan: true, typed: field.text})
        }
    }

    ZvPrimaryButton {
        objectName: "pvpJoinButton"
        width: parent.width
        label: "Join"
        onTap: sheetBody.join()
    }
}
