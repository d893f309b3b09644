import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The profile tab: who is signed in, today's classes, quick tiles, the
// downloads, support, the question wallet, the account menu and log-out.
Rectangle {
    id: screen
    objectName: "profileScreen"
    color: AppColors.surface

    ProfileScreenState { id: profile }
    ProfileLogout { id: logout }
    NeedHelpState {
        id: follow
        onChannelsSheetRequested: platform => ZvSheets.show(screen, channelsSheet, {platform: platform}, {scroll: false})
    }
    Component { id: channelsSheet; BrandChannelsSheet {} }
    Component { id: followSheet; FollowUsSheet { holder: follow } }
    ProfileGrievanceState { id: grievance }
    Component { id: grievanceSheet; GrievanceSheet { holder: grievance } }

    readonly property color softBg: AppColors.dark ? AppColors.softBg : "#F4F3F0"

    function openLogoutDialog() {
        ZvSheets.confirm(screen, logout.confirmTitle(), logout.confirmMessage(), "Log out", "Cancel",
                         {destructive: true}, function(confirmed) { if (confirmed) logout.logOut() })
    }
    function pickThemeMode() {
        ZvSheets.show(screen, themeSheet, {current: profile.themeMode}, {},
                      function(mode) { if (mode !== undefined) profile.pickThemeMode(mode) })
    }
    Component { id: themeSheet; ThemeModeSheet { } }

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        RowLayout {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8
            Text {
                text: "Profile"
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        T.AbstractButton {
            id: bell
            objectName: "profileBell"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 36; height: 36
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: profile.hasUnread ? "Notifications, unread" : "Notifications"
            TapKeys.onTapped: clicked()
            onClicked: profile.openNotifications()
            background: Rectangle { radius: 18; color: screen.softBg }
            contentItem: Item {
                Text { anchors.centerIn: parent; text: "notifications_none"; font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale; color: AppColors.textPrimary }
                Rectangle {
                    objectName: "profileBellDot"
                    visible: profile.hasUnread
                    x: parent.width - 7 - 8; y: 6
                    width: 8; height: 8; radius: 4
                    color: "#E5484D"
                }
            }
            ZvFocusRing { cornerRadius: 18 }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: AppColors.borderLight
        }
    }

    Flickable {
        id: body
        objectName: "profileBody"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
        contentHeight: column.height + 12 + 56 + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Scrolls only as far as it takes to show what the keyboard reached.
        ZvKeysInSight { flickable: body; margin: 8 }
        Column {
            id: column
            width: Math.min(body.width - 32, 720)
            x: (body.width - width) / 2; y: 12
            spacing: 0

            // Identity.
            ProfileCard {
                objectName: "profileIdentity"
                tappable: true
                Accessible.name: "Edit profile"
                onClicked: profile.openEditProfile()
                Row {
                    width: parent.width
                    spacing: 14
                    Rectangle {
                        width: 64; height: 64; radius: 32
                        color: "transparent"
                        border.width: 2.5; border.color: "#FFD400"
                        ZvAvatar {
                            anchors.centerIn: parent
                            size: 58
                            name: profile.fullName
                            seed: 0
                            visible: picture.status !== CachedNetworkImage.Ready
                        }
                        ExtendedNetworkImage {
                            id: picture
                            anchors.centerIn: parent
                            width: 58; height: 58
                            url: profile.pictureUrl
                            fit: CachedNetworkImage.Cover
                            decodeWidth: 64; decodeHeight: 64
                            visible: profile.pictureUrl !== "" && status === CachedNetworkImage.Ready
                            layer.enabled: visible
                        }
                    }
                    Column {
                        width: parent.width - 64 - 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "profileName"
                            width: parent.width
                            text: profile.fullName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            objectName: "profileExams"
                            visible: text !== ""
                            width: parent.width
                            text: profile.examsLine
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                            color: AppColors.textSecondary
                        }
                        Item { width: 1; height: 6; visible: profile.hasStreak }
                        ProfileStatPill {
                            objectName: "profileStreak"
                            visible: profile.hasStreak
                            glyph: "local_fire_department"
                            glyphColor: "#F26B1D"
                            value: profile.streakDays
                            label: profile.streakUnit
                            fill: AppColors.dark ? "#3A2016" : "#FFEEE6"
                            edge: AppColors.dark ? "#5A2E1E" : "#F8D3C2"
                            onClicked: profile.openStreak()
                        }
                    }
                }
            }
            Item { width: 1; height: 10 }

            // Today's classes.
            ProfileCard {
                objectName: "profileTodayClasses"
                tappable: true
                fill: AppColors.dark ? AppColors.tintRed : "#FFF7F6"
                edge: AppColors.withOpacity("#E5484D", 0.22)
                Accessible.role: Accessible.Button
                Accessible.name: "Today's classes" + (profile.hasTodayClasses ? ", " + profile.todayClassesLine : "")
                onClicked: ProfileSheets.showScheduleSheet(screen, function() { profile.scheduleSheetClosed() })
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        implicitWidth: 34; implicitHeight: 34; radius: 10
                        color: "#E5484D"
                        Text { anchors.centerIn: parent; text: "event"; font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale; color: "white" }
                    }
                    Column {
                        Layout.fillWidth: true
                        Text { text: "Today's classes"; font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text {
                            objectName: "profileTodayLine"
                            visible: profile.hasTodayClasses
                            width: parent.width
                            text: profile.todayClassesLine
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                            color: AppColors.textSecondary
                        }
                    }
                    Rectangle { objectName: "profileLiveDot"; visible: profile.liveNow; implicitWidth: 6; implicitHeight: 6; radius: 3; color: "#E5484D" }
                    Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20 * AppTheme.textScale; color: AppColors.textTertiary }
                }
            }
            Item { width: 1; height: 10 }

            Row {
                id: tiles
                width: parent.width
                spacing: 10
                ProfileTile {
                    objectName: "profileFreeContent"
                    width: (tiles.width - 10) / 2
                    glyph: "redeem"; iconColor: "#8A6420"
                    iconFill: AppColors.dark ? AppColors.iconBg("#8A6420") : "#FFF1C9"
                    title: "Free content"; subtitle: "PYQs, ebooks & quizzes"
                    onClicked: profile.openFreeContent()
                }
                ProfileTile {
                    objectName: "profileAppearance"
                    width: (tiles.width - 10) / 2
                    glyph: profile.themeMode === "light" ? "light_mode" : profile.themeMode === "dark" ? "dark_mode" : "brightness_auto"
                    iconColor: "#2E6BCB"
                    title: "Appearance"; subtitle: profile.themeSubtitle
                    onClicked: screen.pickThemeMode()
                }
            }

            ProfileSectionLabel {
                id: activityLabel
                text: "My activity"
                actionGlyph: "download"
                actionText: "Downloads"
                actionCount: profile.downloadsCount()
                onAction: profile.openDownloads()
            }
            // A row that comes with an answer was never placed while hidden:
            // the column lays it out at once, or a tap before the next frame
            // would find it at the column's top, over the identity card.
            Loader {
                width: parent.width
                active: profile.hasActivity
                visible: active
                onVisibleChanged: column.forceLayout()
                sourceComponent: ProfileActivityCard { holder: profile }
            }
            Text {
                objectName: "profileJoined"
                visible: profile.joinedLine !== ""
                width: parent.width
                topPadding: 4
                horizontalAlignment: Text.AlignHCenter
                text: profile.joinedLine
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            // Laid out at once when it comes, as the activity above.
            Column {
                width: parent.width
                topPadding: 8
                visible: profile.hasCertificates
                onVisibleChanged: column.forceLayout()
                ProfileCard {
                    inset: 0
                    ProfileRow {
                        objectName: "profileCertificates"
                        width: parent.width
                        glyph: "workspace_premium"
                        title: "My certificates"
                        value: profile.certificatesValue
                        isLast: true
                        onClicked: profile.openCertificates()
                    }
                }
            }

            ProfileSectionLabel { text: "My support" }
            ProfileCard {
                inset: 0
                Column {
                    width: parent.width
                    ProfileRow { objectName: "profileHelp"; glyph: "help_outline"; title: "Help"; onClicked: profile.openHelp() }
                    ProfileRow { objectName: "profileChat"; glyph: "chat_bubble_outline"; title: "Chat with us"; onClicked: profile.openSupportChat() }
                    ProfileRow {
                        objectName: "profileLanguage"
                        glyph: "translate"; title: "Current Affairs language"
                        value: profile.languageLabel
                        isLast: !grievance.shown
                        onClicked: profile.openChangeLanguage()
                    }
                    ProfileRow {
                        objectName: "profileGrievance"
                        visible: grievance.shown
                        glyph: "shield"; title: "Grievance officer"
                        value: grievance.value
                        locked: grievance.locked
                        isLast: true
                        onClicked: ZvSheets.show(screen, grievanceSheet, {info: grievance.sheet()}, {})
                    }
                }
            }

            ProfileSectionLabel { text: "My wallet" }
            Row {
                id: wallet
                width: parent.width
                spacing: 8
                Repeater {
                    model: [{key: "saved", glyph: "bookmark_border", title: "Saved"},
                            {key: "reported", glyph: "outlined_flag", title: "Reported"}]
                    delegate: T.AbstractButton {
                        id: stack
                        required property var modelData
                        objectName: "profileWallet_" + modelData.key
                        width: (wallet.width - 8) / 2
                        implicitHeight: 58
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.title
                        TapKeys.onTapped: clicked()
                        onClicked: modelData.key === "saved" ? profile.openSavedQuestions() : profile.openReportedQuestions()
                        background: Rectangle { radius: 14; color: screen.softBg }
                        contentItem: Row {
                            leftPadding: 10
                            spacing: 10
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 34; height: 34; radius: 10
                                color: AppColors.containerColor
                                border.width: 1; border.color: AppColors.borderLight
                                Text { anchors.centerIn: parent; text: stack.modelData.glyph; font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale; color: AppColors.textPrimary }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: stack.width - 34 - 30
                                Text {
                                    width: parent.width
                                    text: stack.modelData.title
                                    textFormat: Text.PlainText
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 9
                                    font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                                    color: AppColors.textPrimary
                                }
                                Text {
                                    objectName: "profileWalletCount"
                                    width: parent.width
                                    // The empty text keeps the tile's height before the dashboard.
                                    text: stack.modelData.key === "saved" ? profile.savedLabel : profile.reportedLabel
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Medium
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                        ZvFocusRing { cornerRadius: 14 }
                    }
                }
            }

            ProfileSectionLabel { text: "More" }
            ProfileCard {
                inset: 0
                Column {
                    width: parent.width
                    ProfileRow { objectName: "profileRateUs"; glyph: "star_outline"; title: "Rate us"; onClicked: profile.rateUs() }
                    ProfileRow {
                        objectName: "profileFollowUs"
                        glyph: "play_circle_outline"; title: "Follow us"
                        showChevron: false
                        onClicked: ZvSheets.show(screen, followSheet, {}, {})
                        Row {
                            Repeater {
                                model: profile.socialButtons
                                delegate: T.AbstractButton {
                                    id: social
                                    required property var modelData
                                    objectName: "profileSocial_" + modelData.key
                                    width: 36; height: 30
                                    focusPolicy: Qt.TabFocus
                                    Accessible.role: Accessible.Button
                                    Accessible.name: modelData.label
                                    TapKeys.onTapped: clicked()
                                    onClicked: follow.openFollow(modelData.key)
                                    background: Rectangle {
                                        x: 6; width: 30; height: 30; radius: 15
                                        color: AppColors.withOpacity(social.modelData.color, 0.12)
                                    }
                                    contentItem: Item {
                                        Text { x: 6 + (30 - width) / 2; anchors.verticalCenter: parent.verticalCenter
                                               text: social.modelData.glyph; font.family: "Material Icons Round"
                                               font.pixelSize: 14 * AppTheme.textScale; color: social.modelData.color }
                                    }
                                    ZvFocusRing { cornerRadius: 15 }
                                }
                            }
                        }
                    }
                    ProfileRow { objectName: "profileWebVersion"; glyph: "language"; title: "Web version"; onClicked: profile.openWebVersion() }
                    ProfileRow { objectName: "profileAbout"; glyph: "info_outline"; title: profile.aboutTitle; onClicked: profile.openAbout() }
                    ProfileRow { objectName: "profilePrivacy"; glyph: "shield"; title: "Privacy policy"; onClicked: profile.openPrivacyPolicy() }
                    ProfileRow { objectName: "profileTerms"; glyph: "description"; title: "Terms & conditions"; onClicked: profile.openTerms() }
                    ProfileRow {
                        objectName: "profileDeleteAccount"
                        glyph: "delete_outline"; title: "Delete my account"
                        destructive: true
                        isLast: true
                        onClicked: profile.openDeleteAccount()
                    }
                }
            }
            Item { width: 1; height: 14 }

            T.AbstractButton {
                id: logoutButton
                objectName: "profileLogoutButton"
                width: parent.width
                height: 50
                focus: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Log out"
                // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
                TapKeys.onTapped: clicked()
                onClicked: screen.openLogoutDialog()
                background: Rectangle {
                    radius: 16
                    color: logoutButton.pressed ? AppColors.withOpacity("#E5484D", 0.08) : "transparent"
                    border.width: 1
                    border.color: AppColors.withOpacity("#E5484D", 0.3)
                }
                contentItem: Text {
                    text: "Log out"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                    color: "#E5484D"
                    Accessible.ignored: true
                }
                ZvFocusRing { cornerRadius: 16 }
            }
            Text {
                objectName: "profileVersion"
                visible: profile.versionLine !== ""
                width: parent.width
                topPadding: 12
                horizontalAlignment: Text.AlignHCenter
                text: profile.versionLine
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                color: AppColors.textSecondary
            }
            Text {
                width: parent.width
                topPadding: 10
                horizontalAlignment: Text.AlignHCenter
                text: profile.companyName
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            Text {
                width: parent.width
                topPadding: 2
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: profile.companyAddress
                textFormat: Text.PlainText
                lineHeight: 1.4
                font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale
                color: AppColors.textSecondary
            }
        }
    }
}
