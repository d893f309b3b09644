import QtQuick
import Zolvani

// The banners' place: the carousel once banners arrived, its skeleton until
// then, nothing when there are none or they failed with nothing shown.
FocusScope {
    id: slot
    property HomePageState home
    height: home.bannerSlot === "carousel" ? banners.implicitHeight
          : home.bannerSlot === "skeleton" ? skeleton.implicitHeight : 0

    HomeBannerCarousel {
        id: banners
        objectName: "homeBanners"
        focus: true
        visible: slot.home.bannerSlot === "carousel"
        width: parent.width
        // Not by `visible`: a hidden tab would fold the page up.
        height: slot.home.bannerSlot === "carousel" ? implicitHeight : 0
        carousel: slot.home.carousel
    }
    HomeBannerSkeleton {
        id: skeleton
        visible: slot.home.bannerSlot === "skeleton"
        width: parent.width
        height: visible ? implicitHeight : 0
    }
}
