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
            Row {
                objectName: "practiceBatchTabs"
                x: 20
                spacing: 20
                Repeater {
                    model: detail.tabNames
                    delegate: T.AbstractButton {
                        id: tabButton
                        required property int index
                        required property string modelData
                        objectName: "practiceBatchTab_" + index
                        readonly property bool current: detail.tab === index
                        implicitWidth: tabLabel.implicitWidth
                        implicitHeight: tabLabel.implicitHeight + 12 + 2
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        Accessible.checkable: true
                        Accessible.checked: current
                        onClicked: detail.selectTab(index)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        Text {
                            id: tabLabel
                            y: 6
                            text: tabButton.modelData
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                            color: tabButton.current ? (AppColors.dark ? "white" : "#0F172A") : "#94A3B8"
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 2
                            color: tabButton.current ? (AppColors.dark ? "white" : "#4338CA") : "transparent"
                        }
                        ZvFocusRing { control: tabButton; cornerRadius: 6 }
                    }
                }
            }
            Rectangle { x: 20; width: parent.width - 40; height: 1; color: AppColors.dark ? "#1AFFFFFF" : "#14000000" }
            Item { width: 1; height: 12 }
            // Each tab is built when first shown and then kept.
            Loader {
                objectName: "practiceBatchOverviewTab"
                width: parent.width
                active: detail.visited.indexOf(0) >= 0
                visible: detail.tab === 0
                sourceComponent: Text {
                    objectName: "practiceBatchOverview"
                    padding: 8
                    leftPadding: 20; rightPadding: 20
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    text: detail.overviewHtml
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                    onLinkActivated: (link) => BrandSettings.openURL(link)
                }
            }
            PracticeBatchSchedule {
                id: schedule
                width: parent.width
                visible: detail.tab === 1
                item: screen.practiceBatchItem
                onBringIntoView: (y) => flick.contentY = Math.max(0, Math.min(schedule.y + y, flick.contentHeight - flick.height))
            }
            Loader {
                id: leaderboardTab
                objectName: "practiceBatchLeaderboardTab"
                width: parent.width
                active: detail.visited.indexOf(2) >= 0
                visible: detail.tab === 2
                sourceComponent: PracticeBatchLeaderboard {
                    item: screen.practiceBatchItem
                    selected: detail.tab === 2
                }
            }
        }
        onContentYChanged: if (leaderboardTab.item) leaderboardTab.item.pageScrolled(contentY, contentHeight - height)
    }

    ZvBackButton {
        objectName: "practiceBatchDetailBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }
    PdfOpeningDialog { shown: schedule.opening }
}
