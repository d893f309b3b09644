import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The class player's download sheet: the qualities to pick from, the running
// download, its failure or the finished download. Every decision is the
// state holder's; this only lays it out. It is as tall as what it shows;
// given less (the sheet's cap), its body scrolls.
ColumnLayout {
    id: sheet
    objectName: "classDownloadSheet"
    required property ClassDownloadState download
    property var close: function() {}
    readonly property bool dark: AppColors.dark
    width: parent ? parent.width : 360
    spacing: 8

    ZvSheetHeader { Layout.fillWidth: true; title: "Download"; subtitle: sheet.download.classTitle; showClose: true }

    Flickable {
        id: body
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            objectName: "downloadSheetView_" + sheet.download.sheetView
            x: 20
            y: 16
            width: body.width - 40
            spacing: 12

            // The state view: a disc with the icon, a title and a message.
            Column {
                id: stateView
                readonly property string view: sheet.download.sheetView
                readonly property var face: ({
                    downloaded: {icon: "download_done", color: "#1E9E5A", title: "Downloaded",
                                 message: "This class is saved in Downloads to watch offline."},
                    progress: {icon: sheet.download.isPaused ? "pause_circle" : "downloading", color: "#8A6420",
                               title: sheet.download.progressTitle, message: sheet.download.progressMessage},
                    error: {icon: "error_outline", color: "#E5484D", title: "Couldn't load download options",
                            message: "Please check your connection and try again."},
                    failed: {icon: "error_outline", color: "#E5484D", title: "Download failed",
                             message: "The class couldn't be saved. Check your connection and storage, then try again."}
                })[view]
                visible: face !== undefined
                width: parent.width
                spacing: 0
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60; height: 60; radius: 30
                    color: stateView.face ? AppColors.withOpacity(stateView.face.color, 0.12) : "transparent"
                    Text {
                        anchors.centerIn: parent
                        font.family: "Material Icons Round"
                        font.pixelSize: 30
                        text: stateView.face ? stateView.face.icon : ""
                        color: stateView.face ? (sheet.dark ? Qt.tint(stateView.face.color, AppColors.withOpacity("#FFFFFF", 0.35))
                                                            : stateView.face.color) : "transparent"
                    }
                }
                Item { width: 1; height: 14 }
                Text {
                    objectName: "downloadStateTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 17; font.bold: true
                    color: AppColors.textPrimary
                    text: stateView.face ? stateView.face.title : ""
                }
                Item { width: 1; height: 6 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    lineHeight: 1.4
                    color: AppColors.textSecondary
                    text: stateView.face ? stateView.face.message : ""
                }
                Item { width: 1; height: 16; visible: bar.visible }
                ZvProgressBar {
                    id: bar
                    objectName: "downloadProgressBar"
                    visible: stateView.view === "progress" && sheet.download.showProgressBar
                    width: parent.width
                    height: 6
                    value: sheet.download.progressValue < 0 ? undefined : sheet.download.progressValue
                    color: "#FFD400"
                    trackColor: AppColors.borderLight
                }
                Item { width: 1; height: 8; visible: detail.visible }
                Text {
                    id: detail
                    objectName: "downloadDetail"
                    visible: bar.visible && text !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 12
                    color: AppColors.textPrimary
                    text: sheet.download.progressDetail
                }
            }

            // Checking the qualities.
            Column {
                visible: sheet.download.sheetView === "checking"
                width: parent.width
                spacing: 12
                ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 32 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                    text: "Checking download options…"
                }
            }

            Column {
                visible: sheet.download.sheetView === "noQualities"
                width: parent.width
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons Round"; font.pixelSize: 28
                    color: AppColors.textSecondary
                    text: "info"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                    text: "No downloadable version is available for this class yet."
                }
            }

            // The qualities.
            Column {
                visible: sheet.download.sheetView === "qualities"
                width: parent.width
                spacing: 8
                Text { font.pixelSize: 14; font.bold: true; color: AppColors.textPrimary; text: "Pick a quality" }
                Repeater {
                    model: sheet.download.qualities
                    Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "qualityRow_" + modelData.label
                        width: parent.width
                        height: 52
                        radius: 12
                        color: AppColors.card
                        border.width: modelData.selected ? 2 : 1
                        border.color: modelData.selected ? "#FFD400" : AppColors.borderLight
                        activeFocusOnTab: true
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checked: modelData.selected
                        TapKeys.space: true
                        TapKeys.onTapped: sheet.download.selectQuality(index)
                        ZvFocusRing { cornerRadius: row.radius }
                        Text {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: "Material Icons Round"; font.pixelSize: 20
                            color: row.modelData.selected ? AppColors.textPrimary : AppColors.textSecondary
                            text: row.modelData.selected ? "radio_button_checked" : "radio_button_unchecked"
                        }
                        Text {
                            x: 44
                            anchors.verticalCenter: parent.verticalCenter
                            font.pixelSize: 14
                            font.weight: row.modelData.selected ? Font.DemiBold : Font.Normal
                            color: AppColors.textPrimary
                            text: row.modelData.label
                            textFormat: Text.PlainText
                        }
                        Text {
                            anchors.right: parent.right; anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                            text: row.modelData.size
                            textFormat: Text.PlainText
                        }
                        TapHandler { onTapped: sheet.download.selectQuality(row.index) }
                    }
                }
            }

            // The actions of each view.
            ZvPrimaryButton {
                objectName: "downloadStartButton"
                visible: sheet.download.sheetView === "qualities"
                width: parent.width
                brand: !sheet.download.notEnoughStorage
                danger: sheet.download.notEnoughStorage
                loading: sheet.download.busy
                glyph: sheet.download.notEnoughStorage ? "warning" : "download"
                label: sheet.download.notEnoughStorage ? "Not enough storage" : "Download"
                onTap: sheet.download.startDownload()
            }
            ZvPrimaryButton {
                objectName: "viewDownloadsButton"
                visible: sheet.download.sheetView === "downloaded" && sheet.download.canViewDownloads
                width: parent.width
                glyph: "folder"
                label: "View Downloads"
                onTap: { sheet.close(); sheet.download.viewDownloads() }
            }
            ZvPrimaryButton {
                objectName: "watchOfflineButton"
                visible: sheet.download.sheetView === "downloaded" && !sheet.download.canViewDownloads
                width: parent.width
                glyph: "play_circle"
                label: "Watch offline"
                onTap: { sheet.close(); sheet.download.watchOffline() }
            }
            ZvPrimaryButton {
                objectName: "downloadResumeButton"
                visible: sheet.download.sheetView === "progress" && sheet.download.isPaused
                width: parent.width
                glyph: "play_arrow"
                label: "Resume"
                onTap: sheet.download.resume()
            }
            ZvOutlinedButton {
                objectName: "downloadCancelButton"
                visible: sheet.download.sheetView === "progress"
                width: parent.width
                label: "Cancel download"
                onTap: sheet.download.cancel()
            }
            ZvPrimaryButton {
                objectName: "downloadRetryOptionsButton"
                visible: sheet.download.sheetView === "error"
                width: parent.width
                glyph: "refresh"
                label: "Retry"
                onTap: sheet.download.fetchQualities()
            }
            ZvPrimaryButton {
                objectName: "downloadTryAgainButton"
                visible: sheet.download.sheetView === "failed"
                width: parent.width
                glyph: "refresh"
                label: "Try again"
                onTap: sheet.download.retry()
            }
            ZvOutlinedButton {
                objectName: "downloadOtherQualityButton"
                visible: sheet.download.sheetView === "failed"
                width: parent.width
                label: "Choose another quality"
                onTap: sheet.download.chooseAnotherQuality()
            }
        }
    }
}
