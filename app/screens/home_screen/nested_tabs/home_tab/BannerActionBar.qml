import QtQuick
import Zolvani

// The bar under a course banner: share, the free demo when there is one, the
// quick preview, and "Resume" for one of the student's own courses. It is laid out at 328 wide
// and scaled to the card. The copy drawn on every card takes no input; the
// interactive copy over the front card draws only its focus rings, and its
// tap targets are never less than 44 high however narrow the card.
Item {
    id: bar
    property bool interactive: false
    property bool showFreeDemo: false
    property string ctaLabel: ""
    signal shareTapped()
    signal freeDemoTapped()
    signal ctaTapped()
    signal previewTapped()

    readonly property real designWidth: 328
    readonly property real designHeight: interactive ? Math.max(47.953216374269005, 44 * designWidth / Math.max(width, 1))
                                                     : 47.953216374269005
    readonly property real scaleFactor: width / designWidth
    height: designHeight * scaleFactor
    clip: true

    Item {
        id: face
        width: bar.designWidth
        height: bar.designHeight
        transformOrigin: Item.TopLeft
        scale: bar.scaleFactor

        // Taps between the buttons do not open the banner.
        MouseArea { anchors.fill: parent; enabled: bar.interactive }

        // The strip closes the card's lower edge: square top, round bottom.
        Item {
            anchors.fill: parent
            visible: !bar.interactive
            Rectangle { anchors.fill: parent; radius: 20; color: "#B80C1020" }
            Rectangle { width: parent.width; height: 20; color: "#B80C1020" }
            Rectangle { width: parent.width; height: 1; color: "#38FFFFFF" }
        }

        Row {
            id: lead
            x: 2
            height: parent.height
            BannerBarButton {
                objectName: "bannerShare"
                interactive: bar.interactive
                width: 44
                label: "Share course"
                onTap: bar.shareTapped()
                Text {
                    anchors.centerIn: parent
                    visible: !bar.interactive
                    text: "share"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: "white"
                }
            }
            Rectangle { visible: bar.showFreeDemo; width: 9; height: parent.height; color: "transparent"
                Rectangle { anchors.centerIn: parent; width: 1; height: 18; color: "#4DFFFFFF"; visible: !bar.interactive } }
            BannerBarButton {
                objectName: "bannerFreeDemo"
                visible: bar.showFreeDemo
                interactive: bar.interactive
                width: demoRow.implicitWidth + 12
                label: "Watch free demo"
                onTap: bar.freeDemoTapped()
                Row {
                    id: demoRow
                    anchors.centerIn: parent
                    spacing: 2
                    visible: !bar.interactive
                    Text { text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "#FFD400"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Free demo"; font.family: "Poppins"; font.pixelSize: 12; font.bold: true; color: "#FFD400"; anchors.verticalCenter: parent.verticalCenter }
                }
            }
            Rectangle { width: 9; height: parent.height; color: "transparent"
                Rectangle { anchors.centerIn: parent; width: 1; height: 18; color: "#4DFFFFFF"; visible: !bar.interactive } }
            BannerBarButton {
                objectName: "bannerQuickPreview"
                interactive: bar.interactive
                width: 44
                label: "Quick preview"
                onTap: bar.previewTapped()
                Text {
                    anchors.centerIn: parent
                    visible: !bar.interactive
                    text: "visibility"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: "white"
                }
            }
        }

        BannerBarButton {
            objectName: "bannerCta"
            visible: bar.ctaLabel !== ""
            interactive: bar.interactive
            anchors.right: parent.right
            anchors.rightMargin: 8
            width: pill.width
            label: bar.ctaLabel
            onTap: bar.ctaTapped()
            Rectangle {
                id: pill
                visible: !bar.interactive
                anchors.verticalCenter: parent.verticalCenter
                width: ctaRow.implicitWidth + 28
                height: 42
                radius: 21
                gradient: Gradient {
                    GradientStop { position: 0; color: "#FFE45C" }
                    GradientStop { position: 0.6; color: "#FFD400" }
                    GradientStop { position: 1; color: "#F2B800" }
                }
                Row {
                    id: ctaRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text { text: bar.ctaLabel; font.family: "Poppins"; font.pixelSize: 13; font.bold: true; color: "#16140F"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "arrow_forward"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "#16140F"; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
}
