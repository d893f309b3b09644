import QtQuick
import Zolvani

// A finished class download played from the computer: the video in a 16:9
// box (the whole window in landscape) with a round back button, the class
// title under it in portrait, or the message of a download that is gone.
Rectangle {
    id: screen
    objectName: "offlinePlayerScreen"
    property string contentId: ""
    property string title: ""
    property var zvRouteKey: 0
    color: "black"
    // Escape leaves the player wherever the keyboard is on the page.
    focus: true

    OfflinePlayerState {
        id: offline
        objectName: "offlinePlayerState"
        contentId: screen.contentId
        title: screen.title
        Component.onCompleted: start()
    }
    onWidthChanged: offline.onWindowShape(width > height)
    onHeightChanged: offline.onWindowShape(width > height)

    Column {
        anchors.fill: parent
        Rectangle {
            id: box
            objectName: "offlinePlayerBox"
            width: screen.width
            height: offline.isPortrait ? width * 9 / 16 : screen.height
            color: "black"
            Loader {
                anchors.fill: parent
                active: offline.errorMessage === "" && offline.controller !== null
                sourceComponent: DesktopVideoView {
                    controller: offline.controller
                    fit: "contain"
                    isLive: false
                    showQualityMenu: false
                    allowFullscreen: true
                    hostFullscreen: !offline.isPortrait
                }
            }
            Column {
                objectName: "offlinePlayerMessage"
                visible: offline.errorMessage !== ""
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons Round"; font.pixelSize: 32
                    color: "white"
                    text: "error_outline"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: "white"
                    text: offline.errorMessage
                }
            }
            Rectangle {
                objectName: "offlinePlayerBack"
                x: 8; y: 8
                width: 36; height: 36; radius: 18
                color: Qt.rgba(0, 0, 0, 0.5)
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Back"
                TapKeys.space: true
                TapKeys.onTapped: AppRouter.maybePop()
                ZvFocusRing { cornerRadius: 18 }
                Text {
                    anchors.centerIn: parent
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: "white"
                    text: "arrow_back"
                }
                TapHandler { onTapped: AppRouter.maybePop() }
            }
        }
        Text {
            objectName: "offlinePlayerTitle"
            visible: offline.isPortrait
            x: 10
            topPadding: 28
            width: screen.width - 20
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Medium
            color: "white"
            text: offline.plainTitle
        }
    }
}
