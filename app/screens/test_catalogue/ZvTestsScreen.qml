import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The tests tab: the top series (or the tab's banners), the quick tiles,
// the student's shortcuts and the other practice kinds, their test-series
// packages and the practice leaderboard. Every tap opens another page.
Rectangle {
    id: screen
    objectName: "zvTestsScreen"
    color: "transparent"

    ZvTestsHubState {
        id: hub
        objectName: "zvTestsHubState"
        Component.onCompleted: start()
    }

    InAppPopupHost { page: "zvTests" }

    // One list: the hub's sections above the student's packages, which
    // are made as they scroll into view, and the leaderboard below them.
    ZvKeysInSight { flickable: flick; margin: 12 }
    ListView {
        id: flick
        objectName: "zvTestsHubFlick"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        bottomMargin: 24
        spacing: 10
        // A screen of cards made ahead each way: Tab goes on from the card
        // in view to the next, which must be there.
        cacheBuffer: Math.max(0, height)
        // Read here: inside the header the shortcuts card's own `hub` hides the state's.
        readonly property ZvTestsHubState hubState: hub
        readonly property real side: screen.width < 600 ? 16 : 24
        readonly property real lineWidth: Math.min(width - 2 * side, 880)
        readonly property real lineX: (width - lineWidth) / 2

        header: Column {
            id: content
            x: flick.lineX
            width: flick.lineWidth
            topPadding: 12
            bottomPadding: hub.packages.length > 0 ? 10 : 0

            // Header slot.
            ZvTopSeriesCarousel {
                objectName: "topSeriesCarousel"
                visible: hub.headerSlot === "carousel"
                width: parent.width
                height: visible ? implicitHeight : 0
                items: hub.topSeries
                onOpen: index => hub.openTopSeries(index)
            }
            HomeBannerSkeleton {
                objectName: "hubBannerSkeleton"
                visible: hub.headerSlot === "skeleton"
                width: parent.width
                height: visible ? implicitHeight : 0
            }
            HomeBannerCarousel {
                objectName: "hubBanners"
                visible: hub.headerSlot === "banners"
                width: parent.width
                // Not by `visible`: a hidden tab would fold the page up.
                height: hub.headerSlot === "banners" ? implicitHeight : 0
                carousel: hub.bannerCarousel
                showDots: true
            }
            Item { width: 1; height: hub.headerSlot === "" ? 0 : 16 }

            ZvQuickTiles {
                objectName: "hubQuickTiles"
                width: parent.width
                ZvQuickTile { objectName: "tileDayWise"; icon: "calendar_month"; title: "Daily Test"; subtitle: "Regular Practice"; onTap: hub.openTile("dayWise") }
                ZvQuickTile { objectName: "tileTestSeries"; icon: "library_books"; title: "Test Series"; subtitle: "Latest Pattern"; onTap: hub.openTile("testSeries") }
                ZvQuickTile { objectName: "tileExamWise"; icon: "track_changes"; title: "Exam Wise"; subtitle: "Focused Practice"; onTap: hub.openTile("examWise") }
            }

            HubSectionHeader { first: "Your"; rest: " shortcuts" }
            ZvTestsShortcutsCard {
                objectName: "shortcutsCard"
                width: parent.width
                hub: flick.hubState
            }

            HubSectionHeader { first: "More"; rest: " practice" }
            ZvListCard {
                objectName: "practiceList"
                width: parent.width
                Repeater {
                    model: hub.practiceRows
                    delegate: T.AbstractButton {
                        id: practiceRow
                        required property var modelData
                        required property int index
                        readonly property color accent: hub.shortcutColor(modelData.key, AppColors.dark)
                        objectName: "practiceRow_" + modelData.key
                        width: parent ? parent.width : 300
                        implicitHeight: 60
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        onClicked: hub.openShortcut(modelData.key)
                        TapKeys.onTapped: clicked()
                        // Inside the list card's rounded clip, so the ring is drawn within the row.
                        ZvFocusRing { anchors.margins: 3; cornerRadius: 10 }
                        background: Rectangle {
                            color: practiceRow.hovered ? AppColors.sectionBand : "transparent"
                            Rectangle { visible: practiceRow.index > 0; width: parent.width - 32; x: 16; height: 1; color: AppColors.borderLight }
                        }
                        contentItem: Item {
                            Rectangle {
                                id: badge
                                x: 16; anchors.verticalCenter: parent.verticalCenter
                                width: 36; height: 36; radius: 18
                                color: AppColors.iconBg(practiceRow.accent)
                                Text { anchors.centerIn: parent; text: practiceRow.modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 19; color: practiceRow.accent }
                            }
                            Text {
                                anchors.left: badge.right; anchors.leftMargin: 12
                                anchors.right: tag.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: practiceRow.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight; maximumLineCount: 1
                                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                                color: AppColors.textPrimary
                            }
                            ZvTag {
                                id: tag
                                objectName: "practiceTag"
                                visible: !!practiceRow.modelData.tag
                                width: visible ? implicitWidth : 0
                                anchors.right: chevron.left; anchors.rightMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                label: practiceRow.modelData.tag || ""
                                accent: practiceRow.modelData.tagColor || "transparent"
                            }
                            Text {
                                id: chevron
                                anchors.right: parent.right; anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: "chevron_right"
                                font.family: "Material Icons Round"; font.pixelSize: 22
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }

            HubSectionHeader { first: "Your"; rest: " test series"; visible: hub.packages.length > 0 || hub.packagesLoading }
            ZvSpinner {
                visible: hub.packagesLoading && hub.packages.length === 0
                anchors.horizontalCenter: parent.horizontalCenter
                size: 24
            }
        }
        model: KeyedRowsModel { rows: hub.packages; keyName: "key" }
        delegate: TestSeriesPackageRow {
            required property var row
            objectName: "testPackage_" + row.id
            x: flick.lineX
            width: flick.lineWidth
            pkg: row
            onTap: hub.openPackage(row.index)
        }

        footer: Column {
            x: flick.lineX
            width: flick.lineWidth
            Item { width: 1; height: hub.boardVisible ? 22 : 0 }
            ZvLeaderboard {
                objectName: "hubLeaderboard"
                visible: hub.boardVisible
                scroller: flick
                width: parent.width
                height: visible ? implicitHeight : 0
                title: "Leaderboard"
                entries: hub.boardEntries
                me: hub.boardMe
                emptyText: hub.boardEntries.length === 0 ? hub.boardEmptyText : null
                trailing: Component {
                    ZvDropdown {
                        objectName: "boardPeriod"
                        value: hub.periodLabels[hub.periodIndex]
                        items: hub.periodLabels
                        onChanged: item => hub.selectPeriod(hub.periodLabels.indexOf(item))
                    }
                }
            }
        }
    }
}
