import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Everything a channel shared, in five tabs under the channel's header,
// with "Open" back to the channel and the mute button.
FocusScope {
    id: screen
    objectName: "sharedContentScreen"
    property string channelId
    property string channelName
    property string channelAvatarUrl
    property int subscriberCount: 0
    property bool isMuted: false
    property var mutedUntil
    property var zvRouteKey: 0
    readonly property alias content: shared
    readonly property color accent: AppColors.dark ? "#60A5FA" : "#0066EB"
    focus: true

    SharedContentScreenState {
        id: shared
        channelId: screen.channelId
        channelName: screen.channelName
        subscriberCount: screen.subscriberCount
        isMuted: screen.isMuted
        mutedUntil: screen.mutedUntil || new Date(NaN)
    }

    Rectangle { anchors.fill: parent; color: AppColors.surface }

    function muteOrUnmute() {
        if (shared.muteBusy) return
        if (shared.isMuted) { shared.unmute(); return }
        muteDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Column {
            id: header
            Layout.fillWidth: true
            topPadding: 20; bottomPadding: 16
            spacing: 6
            Rectangle {
                objectName: "sharedAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96; height: 96; radius: 48
                color: AppColors.softBg
                // The letter stands while the picture loads, when it fails and without one.
                Text {
                    anchors.centerIn: parent
                    text: shared.avatarLetter
                    font.pixelSize: 36; font.weight: Font.Bold; color: AppColors.textPrimary
                }
                ExtendedNetworkImage {
                    id: avatar
                    visible: screen.channelAvatarUrl !== ""
                    anchors.fill: parent
                    url: screen.channelAvatarUrl
                    fit: CachedNetworkImage.Cover
                    boxWidth: 96; boxHeight: 96
                    decodeWidth: 96; decodeHeight: 96
                    loadingComponent: Component { Item { } }
                    errorComponent: Component { Item { } }
                    completedComponent: Component { ZvCirclePicture { picture: avatar.picture } }
                }
            }
            Text {
                objectName: "sharedTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: shared.title
                textFormat: Text.PlainText; elide: Text.ElideRight
                font.pixelSize: 20; font.weight: Font.Bold; color: AppColors.textPrimary
            }
            Text {
                objectName: "sharedSubscribers"
                visible: text !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: shared.subscriberLabel
                font.pixelSize: 15; color: AppColors.textSecondary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 10
                spacing: 12
                SharedHeaderAction {
                    objectName: "sharedOpen"
                    width: Math.min(180, (header.width - 44) / 2)
                    glyph: "campaign"; label: "Open"; tint: screen.accent
                    onActivated: shared.openChannel()
                }
                SharedHeaderAction {
                    objectName: "sharedMute"
                    width: Math.min(180, (header.width - 44) / 2)
                    glyph: shared.isMuted ? "notifications_active" : "notifications_off"
                    label: shared.isMuted ? "Unmute" : "Mute"
                    tint: screen.accent
                    busy: shared.muteBusy
                    onActivated: screen.muteOrUnmute()
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 20
            color: AppColors.card
            clip: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Row {
                    id: tabBar
                    objectName: "sharedTabBar"
                    Layout.fillWidth: true
                    property int current: 0
                    Repeater {
                        model: shared.tabs
                        delegate: T.AbstractButton {
                            id: tabButton
                            objectName: "sharedTab" + index
                            required property var modelData
                            required property int index
                            readonly property bool selected: tabBar.current === index
                            width: tabBar.width / 5; height: 46
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.PageTab
                            Accessible.name: modelData.label
                            TapKeys.onTapped: tabBar.current = index
                            onClicked: tabBar.current = index
                            contentItem: Text {
                                text: tabButton.modelData.label
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                // Scaled down, never cut, on a narrow window.
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 7
                                font.pixelSize: 14; font.weight: tabButton.selected ? Font.Bold : Font.DemiBold
                                color: tabButton.selected ? screen.accent : AppColors.textSecondary
                                leftPadding: 4; rightPadding: 4
                            }
                            Rectangle { visible: tabButton.selected; anchors.bottom: parent.bottom; width: parent.width; height: 2; color: screen.accent }
                            ZvFocusRing { cornerRadius: 8 }
                        }
                    }
                }
                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: tabBar.current
                    Repeater {
                        model: shared.tabs
                        delegate: SharedContentTabPage {
                            required property var modelData
                            required property int index
                            tabModel: modelData
                            kind: index
                            voicePrefix: shared.voicePrefix
                            onOpenMedia: (position) => viewer.openAt(modelData, position)
                            onOpenFile: (item) => shared.openFile(item.filePath, item.isPdf)
                            onOpenLink: (address) => shared.openLink(address)
                        }
                    }
                }
            }
        }
    }

    MuteDurationDialog {
        id: muteDialog
        context: screen
        choices: shared.muteChoices
        onChosen: (index) => shared.mute(index)
    }

    SharedMediaViewer { id: viewer }
}
