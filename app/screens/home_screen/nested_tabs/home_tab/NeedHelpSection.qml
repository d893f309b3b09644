import QtQuick
import QtQuick.Templates as T
import Zolvani

// The last section of the home page: call, WhatsApp or e-mail support with
// its live availability, the help centre, the follow-us channels with the
// size of the community, and the wordmark. Everything comes from the
// applied brand settings and follows them when they change.
Column {
    id: root
    objectName: "needHelpSection"
    NeedHelpState {
        id: help
        onChannelsSheetRequested: platform => ZvSheets.show(root, channelsSheet, {platform: platform}, {scroll: false})
    }
    readonly property var holder: help
    readonly property var availability: availabilityState

    Component { id: channelsSheet; BrandChannelsSheet {} }

    Rectangle {
        width: root.width
        height: band.height + 18
        color: AppColors.dark ? "#0E0E11" : "#EAF2FF"
        Column {
            id: band
            width: parent.width
            Item { width: 1; height: 4 }
            Item {
                width: parent.width
                height: Math.max(44, needHelpTitle.implicitHeight) + 10
                Text {
                    id: needHelpTitle
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -5
                    text: "Need help?"
                    Accessible.role: Accessible.Heading
                    font.family: "Poppins"; font.pixelSize: 17; font.bold: true
                    color: AppColors.textPrimary
                }
                T.AbstractButton {
                    id: helpCentre
                    objectName: "helpCentreLink"
                    visible: help.helpCentreAvailable
                    anchors.right: parent.right; anchors.rightMargin: 12
                    anchors.verticalCenter: needHelpTitle.verticalCenter
                    implicitHeight: 44
                    implicitWidth: helpRow.implicitWidth + 8
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Help centre"
                    TapKeys.onTapped: clicked()
                    onClicked: help.openHelpCentre()
                    contentItem: Item {
                        Row {
                            id: helpRow
                            anchors.centerIn: parent
                            Text { text: "Help centre"; Accessible.ignored: true; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.dark ? "#E8A500" : "#8A6420" }
                            Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.dark ? "#E8A500" : "#8A6420"; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    ZvFocusRing { cornerRadius: 8 }
                }
            }
            // The contact card: three equal tiles, then the availability line.
            Column {
                x: 16
                width: parent.width - 32
                Row {
                    id: contactRow
                    width: parent.width
                    spacing: 8
                    readonly property real share: (width - 16) / 3
                    readonly property real tallest: Math.max(callTile.naturalHeight, whatsappTile.naturalHeight, emailTile.naturalHeight)
                    ContactTile { id: callTile; kind: "call"; label: "Call"; glyph: "call"; tone: "#2463EB" }
                    ContactTile { id: whatsappTile; kind: "whatsapp"; label: "WhatsApp"; glyph: "chat"; tone: "#1FA755" }
                    ContactTile { id: emailTile; kind: "email"; label: "Email"; glyph: "mail_outline"; tone: "#E0702A" }
                }
                Item { width: 1; height: availabilityLine.visible ? 14 : 0 }
                OnScreenTickerMode {
                    id: ticker
                    width: parent.width
                    height: availabilityLine.visible ? availabilityLine.implicitHeight : 0
                    HomeAvailabilityState { id: availabilityState; active: ticker.tickersEnabled }
                    Row {
                        id: availabilityLine
                        objectName: "availabilityLine"
                        visible: availabilityState.hoursLabel !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0
                        Accessible.role: Accessible.StaticText
                        Accessible.name: availabilityState.spoken
                        Rectangle {
                            id: dot
                            objectName: "availabilityDot"
                            width: 9; height: 9; radius: 4.5
                            anchors.verticalCenter: parent.verticalCenter
                            color: availabilityState.online ? "#1E9E5A" : "#9A958C"
                            SequentialAnimation on opacity {
                                running: availabilityState.online && ticker.tickersEnabled && !AppTheme.reduceMotion && dot.OnScreen.shown
                                loops: Animation.Infinite
                                onRunningChanged: if (!running) dot.opacity = 1
                                NumberAnimation { from: 1; to: 0.3; duration: 1000 }
                                NumberAnimation { from: 0.3; to: 1; duration: 1000 }
                            }
                        }
                        Item { width: 8; height: 1 }
                        Text {
                            objectName: "availabilityState"
                            Accessible.ignored: true
                            anchors.verticalCenter: parent.verticalCenter
                            text: availabilityState.online ? "Online" : "Offline"
                            font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                            color: AppColors.textPrimary
                        }
                        Text {
                            objectName: "availabilityStatus"
                            Accessible.ignored: true
                            anchors.verticalCenter: parent.verticalCenter
                            text: " \u00B7 " + availabilityState.status
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 14
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
    }

    // The follow-us block, only when a tile has somewhere to go.
    Column {
        width: root.width
        visible: help.hasAny
        height: visible ? implicitHeight : 0
        Item { width: 1; height: 22 }
        Item {
            width: parent.width
            height: followTitle.implicitHeight + 10
            Text {
                id: followTitle
                x: 16
                text: "Follow us"
                Accessible.role: Accessible.Heading
                font.family: "Poppins"; font.pixelSize: 17; font.bold: true
                color: AppColors.textPrimary
            }
            Text {
                objectName: "communityLabel"
                visible: help.communityLabel !== ""
                anchors.right: parent.right; anchors.rightMargin: 16
                anchors.verticalCenter: followTitle.verticalCenter
                text: help.communityLabel
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        FollowUsTiles {
            x: 16
            width: parent.width - 32
            holder: help
        }
    }

    Item { width: 1; height: 32 }
    ZolvaniWordmark {
        anchors.horizontalCenter: parent.horizontalCenter
        availableWidth: root.width - 32
        wordColor: AppColors.dark ? "#4A4130" : LoginPalette.wordmark
    }
    Item { width: 1; height: 24 }

    component ContactTile: T.AbstractButton {
        id: tile
        property string kind
        property string label
        property string glyph
        property color tone
        readonly property real naturalHeight: tileContent.implicitHeight + 32
        objectName: "contactTile_" + kind
        width: contactRow.share
        height: contactRow.tallest
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: label
        TapKeys.onTapped: clicked()
        onClicked: help.contact(kind)
        background: Rectangle {
            radius: 16
            color: tile.pressed ? Qt.tint(AppColors.dark ? "#1B1B20" : "white", AppColors.withOpacity(tile.tone, 0.08))
                                : (AppColors.dark ? "#1B1B20" : "white")
            border.width: AppColors.dark ? 1 : 0
            border.color: "#2B2B30"
        }
        contentItem: Item {
            Column {
                id: tileContent
                anchors.centerIn: parent
                width: parent.width - 12
                spacing: 10
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: tile.glyph; font.family: "Material Icons Round"; font.pixelSize: 24; color: tile.tone }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.label
                    Accessible.ignored: true
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
            }
        }
        ZvFocusRing { cornerRadius: 16 }
    }
}
