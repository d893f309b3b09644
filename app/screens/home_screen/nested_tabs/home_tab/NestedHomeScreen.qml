import QtQuick
import QtQuick.Controls as C
import Zolvani

// The home page: one vertical scroll of sections in a fixed order. The
// banners come first; the lower sections load when they come near. The
// arrow, page, Home and End keys scroll it.
FocusScope {
    id: page
    objectName: "nestedHomeScreen"
    focus: true
    Keys.onPressed: event => {
        const to = home.scrolledTo(event.key, scroll.contentY, scroll.height, scroll.contentHeight)
        if (to === scroll.contentY) return
        scroll.contentY = to
        event.accepted = true
    }

    HomePageState { id: home }

    Flickable {
        id: scroll
        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 80
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        C.ScrollBar.vertical: C.ScrollBar {}

        Column {
            id: column
            width: scroll.width

            Item { width: 1; height: 12 }
            HomeBannerCarousel {
                objectName: "homeBanners"
                focus: true
                visible: home.bannerSlot === "carousel"
                width: parent.width
                // Not by `visible`: a hidden tab would fold the page up.
                height: home.bannerSlot === "carousel" ? implicitHeight : 0
                carousel: home.carousel
            }
            HomeBannerSkeleton {
                visible: home.bannerSlot === "skeleton"
                width: parent.width
                height: home.bannerSlot === "skeleton" ? implicitHeight : 0
            }
            Item { width: 1; height: 14 }
            HomeQuickTiles { width: parent.width }
            HomeContinueSection { width: parent.width }
            Item { width: 1; height: 14 }

            HomeLoadWhenNear {
                id: topPicks
                objectName: "topPicksSection"
                width: parent.width
                height: loaded ? picksSection.height : picksSkeleton.height
                load: home.topPicksLoad
                ZvShimmer {
                    id: picksSkeleton
                    visible: !topPicks.loaded
                    x: 16; width: parent.width - 32; height: 120; radius: 16
                }
                HomeTopPicks {
                    id: picksSection
                    visible: topPicks.loaded
                    width: parent.width
                    courses: home.topPicks
                    onOpen: index => home.openTopPick(index)
                }
            }
            Item { width: 1; height: 16 }

            HomeLoadWhenNear {
                id: educators
                objectName: "educatorsSection"
                width: parent.width
                height: loaded ? educatorsStrip.height : educatorsSkeleton.height
                load: home.educatorsLoad
                ZvShimmer {
                    id: educatorsSkeleton
                    visible: !educators.loaded
                    x: 16; width: parent.width - 32; height: 96; radius: 16
                }
                HomeEducatorsStrip {
                    id: educatorsStrip
                    visible: educators.loaded
                    width: parent.width
                    educators: home.educators
                }
            }
            HomeWatchHistory { width: parent.width }
            Item { width: 1; height: 24 }
            NeedHelpSection { width: parent.width }
        }
    }
}
