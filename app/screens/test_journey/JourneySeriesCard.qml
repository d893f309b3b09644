import QtQuick
import Zolvani

// One package journey on the list; a tap opens it.
Rectangle {
    id: box
    objectName: "journeyCard_" + card.id
    property var card: ({})
    signal open()
    readonly property bool dark: AppColors.dark
    readonly property var boardColours: {
        const b = Math.max(0, card.boardIndex) % 6
        if (b === 0) return [dark ? "#FFD400" : "#B4561A", dark ? "#2B2412" : "#FCEFCB", "#C8901A"]
        const c = ["#2E6BCB", "#1E7A47", "#7A3FD8", "#C2185B", "#1B8680"][b - 1]
        return [c, Qt.alpha(c, dark ? 0.2 : 0.12), c]
    }
    height: column.implicitHeight + 34
    radius: 18
    color: AppColors.containerColor
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? "#F2B300" : AppColors.borderLight
    activeFocusOnTab: true
    TapKeys.space: true
    TapKeys.onTapped: box.open()
    TapHandler { onTapped: box.open() }
    Accessible.role: Accessible.Button
    Accessible.name: card.name

    Column {
        id: column
        x: 16; y: 16; width: parent.width - 32
        spacing: 12
        Row {
            width: parent.width
            spacing: 10
            Rectangle {
                visible: card.board !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(boardText.implicitWidth + 16, column.width / 3); height: boardText.implicitHeight + 8; radius: 8
                color: box.boardColours[1]
                Text { textFormat: Text.PlainText; id: boardText; x: 8; y: 4; width: parent.width - 16; elide: Text.ElideRight; text: card.board; color: box.boardColours[0]
                       font.family: "Poppins"; font.pixelSize: 9.5 * AppTheme.textScale; font.weight: Font.ExtraBold; font.letterSpacing: 0.6 }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width - statusBadge.width - 18 - (card.board !== "" ? parent.children[0].width + 10 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: card.name; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.Bold
            }
            Rectangle {
                id: statusBadge
                anchors.verticalCenter: parent.verticalCenter
                width: statusText.implicitWidth + 16; height: statusText.implicitHeight + 8; radius: 8
                color: card.status === 1 ? Qt.alpha("#1E9E5A", box.dark ? 0.2 : 0.12) : card.status === 2 ? AppColors.chipBg : (box.dark ? "#2B2412" : "#FCEFCB")
                Text { textFormat: Text.PlainText; id: statusText; anchors.centerIn: parent; text: card.statusText
                       color: card.status === 1 ? (box.dark ? "#4FD08A" : "#1E7A47") : card.status === 2 ? AppColors.textSecondary : (box.dark ? "#FFD400" : "#B4561A")
                       font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale; font.weight: Font.Bold }
            }
        }
        Row {
            width: parent.width
            spacing: 18
            JourneySparklineItem {
                width: (parent.width - 18) * 5 / 13; height: 44
                values: card.scores; max: card.maxScore; cutoff: card.cutoffLine
                color: box.boardColours[2]; guideColor: AppColors.textTertiary
            }
            Column {
                width: (parent.width - 18) * 8 / 13
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: card.progressText; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Medium }
                ZvProgressBar { width: parent.width; height: 5; value: card.progress; color: "#F2B300" }
            }
        }
        JourneyStatRow {
            width: parent.width
            stats: [{ value: card.best, unit: card.bestUnit, label: "Best score" },
                    { value: card.rank, label: "Best rank" },
                    { value: card.cutoff, label: "Cut-off", lines: 2 }]
        }
    }
}
