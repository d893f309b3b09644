import QtQuick
import Zolvani

// Shown once the code was accepted; enters with a slight overshoot in size
// (whole at once under reduce-motion).
Column {
    id: badge
    objectName: "otp_verified_badge"
    property string subtitle
    property real progress: ThemeSettings.reduceMotion ? 1 : 0
    spacing: 8
    scale: 0.6 + 0.4 * progress
    opacity: Math.max(0, Math.min(1, progress))
    NumberAnimation on progress { running: !ThemeSettings.reduceMotion; from: 0; to: 1; duration: 500; easing.type: Easing.OutBack }
    // After its first frame, once per badge shown.
    property bool celebrated: false
    Component.onCompleted: Qt.callLater(function() {
        if (!badge.celebrated) badge.celebrated = ConfettiOverlay.celebrate(badge)
    })

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 44; height: 44; radius: 22
        color: LoginPalette.success
        Text { anchors.centerIn: parent; text: "✓"; color: "white"; font.pixelSize: 24; font.bold: true }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Verified successfully"
        font.pixelSize: 16; font.bold: true
        color: LoginPalette.ink
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.subtitle
        font.pixelSize: 13
        color: LoginPalette.mutedInk
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: pill.implicitWidth + 20; height: 26; radius: 13
        color: LoginPalette.faded(LoginPalette.success, 0.12)
        Text { id: pill; anchors.centerIn: parent; text: "🛡 Verified and secure"; font.pixelSize: 12; color: LoginPalette.success }
    }
}
