import QtQuick
import Zolvani

// The round seal with the application logo; nothing beside the brand pane.
Item {
    id: seal
    property real diameter: 96
    property bool hidden: false
    implicitWidth: hidden ? 0 : diameter
    implicitHeight: hidden ? 0 : diameter
    visible: !hidden

    Rectangle {
        // A soft drop shadow under the disc.
        x: 0; y: seal.diameter * 0.04
        width: seal.diameter; height: seal.diameter
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    Rectangle {
        width: seal.diameter; height: seal.diameter
        radius: width / 2
        color: LoginPalette.background
        border.color: LoginPalette.faded(LoginPalette.line, 0.6)
        clip: true
        Image {
            anchors.fill: parent
            source: Utils.appLogo(AppColors.dark)
            sourceSize: Qt.size(seal.diameter, seal.diameter)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
