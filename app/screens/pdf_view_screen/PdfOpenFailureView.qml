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
    // The scheme of the view: the theme's, or the player panel's own.
    property bool dark: AppColors.dark
    property color textColor: dark ? "#F5F3EE" : "#16140F"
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
        ZvButtonBase {
            objectName: "pdfOpenInBrowser"
            visible: view.canOpenInBrowser
            label: "Open in browser"
            fillColor: view.dark ? "#1F1F23" : "#FFFFFF"
            foreground: view.textColor
            hasBorder: true
            borderColor: view.dark ? "#1FFFFFFF" : "#1F16140F"
            onTap: view.openInBrowser()
        }
        ZvButtonBase {
            readonly property var colors: ZvKit.primaryButtonColors(view.dark, false, false, false)
            objectName: "pdfRetry"
            label: "Retry"
            enabled: view.canRetry
            opacity: enabled ? 1 : 0.45
            fillColor: colors.background
            foreground: colors.foreground
            onTap: view.retry()
        }
    }
}
