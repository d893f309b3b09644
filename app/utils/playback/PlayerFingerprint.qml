import QtQuick
import Zolvani

// The student's mobile number and e-mail, faint over the class video; it
// jumps to a new spot only while faded out.
Item {
    id: fingerprint
    objectName: "playerFingerprint"
    enabled: false
    Accessible.ignored: true

    PlayerFingerprintState { id: state_ }

    readonly property var window_: fingerprint.Window.window
    readonly property real textSize: state_.textSize(window_ ? window_.width : width,
                                                                      window_ ? window_.height : height)

    Text {
        id: label
        objectName: "fingerprintText"
        visible: state_.hasLines
        text: state_.text
        horizontalAlignment: Text.AlignHCenter
        color: Qt.rgba(1, 1, 1, 0.3)
        font.weight: 600
        font.pixelSize: fingerprint.textSize
        lineHeight: 1.3
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.45)
        // The alignment spot: -1 against the left/top edge, +1 against the right/bottom.
        x: (fingerprint.width - width) * (state_.spotX + 1) / 2
        y: (fingerprint.height - height) * (state_.spotY + 1) / 2
        opacity: state_.shown ? 1 : 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 400; easing.type: Easing.Linear } }
        layer.enabled: true
    }
}
