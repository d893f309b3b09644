import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A course in a catalogue grid or one-column list: banner, kind tags,
// title, enrolment state and one call-to-action button. Taps go to the
// placing screen: `tap` for the card, `action` for the button.
Item {
    id: card
    // The flattened course record: id, title, banner, isLive, isNew, isOld,
    // isCombo, isFree, owned, needsEnroll.
    property var item: ({})
    // The title takes its natural height (the one-column list).
    property bool fitTitle: false
    signal tap()
    signal action()

    readonly property int bodyHeight: ZvCourseCardsKit.gridBodyHeight
    readonly property bool owned: !!item.owned
    readonly property bool isFree: !!item.isFree
    readonly property var tags: ZvCourseCardsKit.gridTags(isFree, !!item.isLive, !!item.isCombo, !!item.isOld, !!item.isNew)
    readonly property var cta: ZvCourseCardsKit.gridAction(owned, !!item.needsEnroll, isFree)
    readonly property bool compact: ZvCourseCardsKit.gridCompact(fitTitle, isFree, owned)
    readonly property real bannerHeight: width * 9 / 16

    implicitWidth: 320
    implicitHeight: bannerHeight + (fitTitle ? body.implicitHeight + 28 : bodyHeight)

    // The course page shows the banner at once when it opens.
    onItemChanged: ZvCourseCardsKit.rememberBanner(item.id, item.banner)
    Component.onCompleted: ZvCourseCardsKit.rememberBanner(item.id, item.banner)

    // The face is the button: the template's own `action` property would
    // hide the card's `action` signal.
    T.AbstractButton {
        id: face
        objectName: "zvCourseCard"
        anchors.fill: parent
        focusPolicy: Qt.TabFocus
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: card.item.title || ""
        onClicked: card.tap()

        background: Item {
            CardShadow { anchors.fill: parent; radius: 18 }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? AppColors.borderLight : AppColors.withOpacity("#16140F", 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
                visible: face.pressed
            }
        }

        contentItem: Item {
            CourseBanner {
                x: 1; y: 1
                width: card.width - 2
                height: card.bannerHeight - 1
                url: card.item.banner || ""
                radius: 17
            }
            Column {
                id: body
                x: 14
                y: card.bannerHeight + 14
                width: card.width - 28
                Row {
                    objectName: "zvCourseTags"
                    height: 24
                    spacing: 6
                    Repeater {
                        model: card.tags
                        delegate: Loader {
                            required property var modelData
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: modelData.kind === "live" ? liveTag : plainTag
                            Component {
                                id: liveTag
                                ZvLiveBadge { text: modelData.text; fontSize: 12 }
                            }
                            Component {
                                id: plainTag
                                CardTag {
                                    text: modelData.text
                                    fill: modelData.kind === "free" ? "#1E7A47"
                                        : modelData.kind === "combo" ? "#7A3FD8"
                                        : modelData.kind === "new" ? "#FFD400" : AppColors.softBg
                                    ink: modelData.kind === "free" || modelData.kind === "combo" ? "white"
                                       : modelData.kind === "new" ? "#16140F" : AppColors.textPrimary
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 8 }
                Item {
                    width: parent.width
                    height: card.fitTitle ? title.implicitHeight : 42
                    Text {
                        id: title
                        objectName: "zvCourseTitle"
                        width: parent.width
                        text: card.item.title || ""
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.DemiBold
                        lineHeight: 1.3
                        maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                }
                Item { width: 1; height: card.compact ? 0 : 8 }
                Item {
                    width: parent.width
                    height: card.compact ? 0 : 28
                    Text {
                        objectName: "zvCourseEnrolled"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.owned && !card.compact
                        text: "Enrolled"
                        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                        color: AppColors.dark ? "#4FD08A" : "#1E7A47"
                    }
                }
                Item { width: 1; height: 12 }
                T.AbstractButton {
                    id: ctaButton
                    objectName: "zvCourseAction"
                    width: parent.width
                    height: 46
                    focusPolicy: Qt.TabFocus
                    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: card.cta.label
                    onClicked: card.action()
                    background: Rectangle {
                        radius: 12
                        color: card.cta.brand ? "#FFD400" : (AppColors.dark ? AppColors.withOpacity("#FFFFFF", 0.08) : "#F4F3F0")
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: AppColors.withOpacity("#16140F", 0.08)
                            visible: ctaButton.pressed
                        }
                    }
                    contentItem: Text {
                        objectName: "zvCourseActionLabel"
                        text: card.cta.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                        color: card.cta.brand ? "#16140F" : AppColors.textPrimary
                    }
                    ZvFocusRing { cornerRadius: 12 }
                }
            }
        }

        ZvFocusRing { cornerRadius: 18 }
    }

    component CardTag: Rectangle {
        property alias text: tagText.text
        property color fill
        property color ink
        objectName: "zvCourseTag"
        implicitWidth: tagText.implicitWidth + 16
        implicitHeight: 20
        width: implicitWidth; height: implicitHeight
        radius: 9
        color: fill
        Text {
            id: tagText
            anchors.centerIn: parent
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.ExtraBold; font.letterSpacing: 0.4
            color: parent.ink
        }
    }

    // The light theme's soft shadow (ink at 6 %, 4 px down, blur 14), built
    // from a few widening translucent layers: the software scene graph has
    // no blur.
    component CardShadow: Item {
        id: shadow
        property real radius: 18
        visible: !AppColors.dark
        Repeater {
            model: 5
            Rectangle {
                required property int index
                readonly property real spread: 1.5 * (index + 1)
                x: -spread; y: 4 - spread
                width: shadow.width + 2 * spread; height: shadow.height + 2 * spread
                radius: shadow.radius + spread
                color: AppColors.withOpacity("#16140F", 0.012)
            }
        }
    }

    // A course banner at the top of a card: the picture with rounded top
    // corners, or the soft panel with the logo when there is none or it
    // fails.
    component CourseBanner: Item {
        id: banner
        property string url
        property real radius: 18
        Component {
            id: logoPanel
            Item {
                objectName: "zvBannerFallback"
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height + banner.radius
                    radius: banner.radius
                    color: AppColors.softBg
                }
                Image {
                    anchors.centerIn: parent
                    width: 44; height: 44
                    source: Utils.appLogo(AppColors.dark)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }
        }
        ExtendedNetworkImage {
            id: net
            anchors.fill: parent
            url: banner.url
            // Also shown at once without an address.
            errorComponent: logoPanel
            completedComponent: Component {
                ZvShapedPicture {
                    objectName: "zvBannerPicture"
                    source: net.picture
                    radius: banner.radius
                    topCornersOnly: true
                }
            }
        }
    }
}
