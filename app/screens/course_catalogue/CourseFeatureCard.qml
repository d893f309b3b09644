import QtQuick
import QtQuick.Templates as T
import Zolvani

// The course a list opens with, shown expanded: across the whole row with
// the banner beside its details on wide windows, banner above on narrow
// ones. Besides what every card shows (kind tags, title, the one action) it
// carries the short description, the teachers and the access period. Taps
// go to the placing view: `tap` for the card, `action` for the button.
Item {
    id: card
    // The flattened course record (HomeCourseData's screen form).
    property var item: ({})
    // Banner beside the details (wide) or above them.
    property bool wide: width >= 640
    signal tap()
    signal action()

    readonly property bool owned: !!item.owned
    readonly property var tags: ZvCourseCardsKit.gridTags(!!item.isFree, !!item.isLive, !!item.isCombo, !!item.isOld, !!item.isNew)
    readonly property var cta: ZvCourseCardsKit.gridAction(owned, !!item.needsEnroll, !!item.isFree)
    readonly property real bannerWidth: wide ? Math.min((width - 28) * 0.5, 560) : width - 2
    readonly property real bannerHeight: bannerWidth * 9 / 16
    readonly property string description: (item.shortDescription || "").trim()
    readonly property string teachers: item.teachers || ""
    readonly property string validityText: item.validity || ""

    implicitWidth: 640
    implicitHeight: wide ? Math.max(bannerHeight, details.implicitHeight) + 28
                         : bannerHeight + details.implicitHeight + 28

    onItemChanged: ZvCourseCardsKit.rememberBanner(item.id, item.banner)
    Component.onCompleted: ZvCourseCardsKit.rememberBanner(item.id, item.banner)

    T.AbstractButton {
        id: face
        objectName: "courseFeatureFace"
        anchors.fill: parent
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: card.item.title || ""
        Accessible.description: card.description
        onClicked: card.tap()

        background: Item {
            CourseGridCard.CardShadow { anchors.fill: parent; radius: 20 }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? AppColors.borderLight : AppColors.withOpacity("#16140F", 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
                visible: face.pressed
            }
        }

        contentItem: Item {
            Item {
                id: bannerBox
                objectName: "courseFeatureBanner"
                x: card.wide ? 14 : 1
                y: card.wide ? 14 : 1
                width: card.bannerWidth
                height: card.bannerHeight - (card.wide ? 0 : 1)
                ExtendedNetworkImage {
                    id: net
                    anchors.fill: parent
                    url: card.item.banner || ""
                    // Also shown at once without an address.
                    errorComponent: Component {
                        Item {
                            objectName: "courseFeatureBannerFallback"
                            clip: true
                            Rectangle {
                                width: parent.width
                                height: parent.height + (card.wide ? 0 : 19)
                                radius: card.wide ? 14 : 19
                                color: AppColors.softBg
                            }
                            Image {
                                anchors.centerIn: parent
                                width: 48; height: 48
                                source: Utils.appLogo(AppColors.dark)
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                            }
                        }
                    }
                    completedComponent: Component {
                        ZvShapedPicture {
                            source: net.picture
                            radius: card.wide ? 14 : 19
                            topCornersOnly: !card.wide
                        }
                    }
                }
            }
            Column {
                id: details
                x: card.wide ? bannerBox.x + bannerBox.width + 20 : 14
                // Beside a taller banner the details sit in its middle.
                y: card.wide ? 14 + Math.max(0, (card.bannerHeight - implicitHeight) / 2) : card.bannerHeight + 14
                width: card.wide ? card.width - x - 18 : card.width - 28
                spacing: 8
                Row {
                    spacing: 6
                    height: 24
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
                                Rectangle {
                                    width: tagText.implicitWidth + 16
                                    height: 20
                                    radius: 9
                                    color: modelData.kind === "free" ? "#1E7A47"
                                         : modelData.kind === "combo" ? "#7A3FD8"
                                         : modelData.kind === "new" ? "#FFD400" : AppColors.softBg
                                    Text {
                                        id: tagText
                                        anchors.centerIn: parent
                                        text: modelData.text
                                        textFormat: Text.PlainText
                                        font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                                        font.weight: Font.ExtraBold; font.letterSpacing: 0.4
                                        color: modelData.kind === "free" || modelData.kind === "combo" ? "white"
                                             : modelData.kind === "new" ? "#16140F" : AppColors.textPrimary
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "courseFeatureTitle"
                    width: parent.width
                    text: card.item.title || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: (card.wide ? 20 : 17) * AppTheme.textScale
                    font.weight: Font.Bold
                    lineHeight: 1.25
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "courseFeatureDescription"
                    width: parent.width
                    visible: card.description !== ""
                    text: card.description
                    textFormat: Text.PlainText
                    font.pixelSize: 13.5 * AppTheme.textScale
                    lineHeight: 1.4
                    maximumLineCount: card.wide ? 4 : 3; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textSecondaryStrong
                }
                Row {
                    visible: card.teachers !== ""
                    width: parent.width
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "school"
                        font.family: "Material Icons Round"; font.pixelSize: 16
                        color: AppColors.textTertiary
                    }
                    Text {
                        objectName: "courseFeatureTeachers"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 22
                        text: card.teachers
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 13 * AppTheme.textScale
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                }
                Row {
                    visible: card.validityText !== "" || card.owned
                    spacing: 10
                    Text {
                        visible: card.owned
                        text: "Enrolled"
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                        color: AppColors.dark ? "#4FD08A" : "#1E7A47"
                    }
                    Text {
                        visible: card.validityText !== ""
                        text: card.validityText
                        textFormat: Text.PlainText
                        font.pixelSize: 12.5 * AppTheme.textScale
                        color: AppColors.textSecondaryStrong
                    }
                }
                Item { width: 1; height: 2 }
                T.AbstractButton {
                    id: ctaButton
                    objectName: "courseFeatureAction"
                    width: card.wide ? Math.min(parent.width, 260) : parent.width
                    height: 46
                    focusPolicy: Qt.TabFocus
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
        ZvFocusRing { cornerRadius: 20 }
    }
}
