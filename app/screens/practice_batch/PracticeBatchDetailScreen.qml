import QtQuick
import QtQuick.Templates as T
import Zolvani

// The page of one study plan or daily test series: its banner and name, the
// schedule PDF, and its schedule.
Rectangle {
    id: screen
    objectName: "practiceBatchDetailScreen"
    color: AppColors.dark ? "#1C1C1F" : "white"
    property var practiceBatchItem

    PracticeBatchDetailState {
        id: detail
        item: screen.practiceBatchItem
    }

    Flickable {
        id: flick
        objectName: "practiceBatchDetailFlick"
        anchors.fill: parent
        contentHeight: column.height + 24
        clip: true
        Column {
            id: column
            width: flick.width
            Item {
                width: parent.width
                height: Math.min(width * 9 / 16, 420)
                ExtendedNetworkImage {
                    anchors.fill: parent
                    url: detail.image
                    fit: Image.PreserveAspectCrop
                    clip: true
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 84
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: "#73000000" }
                    }
                }
            }
            Column {
                width: parent.width
                topPadding: 16; leftPadding: 20; rightPadding: 20; bottomPadding: 8
                spacing: 12
                Text {
                    objectName: "practiceBatchDetailName"
                    width: parent.width - 40
                    text: detail.name
                    font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.DemiBold
                    lineHeight: 1.12
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    color: AppColors.dark ? "#F3F4F6" : "#0F172A"
                }
                ZvOutlinedButton {
                    objectName: "practiceBatchViewPdf"
                    visible: detail.hasPdf
                    width: Math.min(implicitWidth, parent.width - 40)
                    glyph: "visibility"
                    label: "View PDF"
                    onTap: detail.openPdf()
                }
            }
            Text {
                x: 20
                text: "Schedule"
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: AppColors.dark ? "white" : "#0F172A"
            }
            Rectangle { x: 20; width: parent.width - 40; height: 1; color: AppColors.dark ? "#1AFFFFFF" : "#14000000" }
            Item { width: 1; height: 12 }
            PracticeBatchSchedule {
                id: schedule
                width: parent.width
                item: screen.practiceBatchItem
                onBringIntoView: (y) => flick.contentY = Math.max(0, Math.min(schedule.y + y, flick.contentHeight - flick.height))
            }
        }
    }

    ZvBackButton {
        objectName: "practiceBatchDetailBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }
    PdfOpeningDialog { shown: schedule.opening }
}
