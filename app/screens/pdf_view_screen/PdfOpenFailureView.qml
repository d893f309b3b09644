import QtQuick
import Zolvani

// Why a PDF could not be opened, with "Open in browser" (when its address
// is known) and "Retry".
Column {
    id: view
    objectName: "pdfOpenFailure"
    property string failure
    property bool canOpenInBrowser: false
    property bool canRetry: false
    property color textColor: AppColors.textPrimary
    signal openInBrowser()
    signal retry()
    spacing: 12

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "error_outline"
        font.family: "Material Icons Round"; font.pixelSize: 40
        color: AppColors.accentRed
    }
    Text {
        objectName: "pdfOpenFailureText"
        width: view.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.failure
        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Medium
        color: view.textColor
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        ZvOutlinedButton {
            objectName: "pdfOpenInBrowser"
            visible: view.canOpenInBrowser
            label: "Open in browser"
            onTap: view.openInBrowser()
        }
        ZvPrimaryButton {
            objectName: "pdfRetry"
            label: "Retry"
            enabled: view.canRetry
            onTap: view.retry()
        }
    }
}
