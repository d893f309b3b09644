import QtQuick
import Zolvani

// Four coloured people on the middle guide ring around a yellow centre one.
Item {
    id: scene
    property real size: 250
    width: size; height: size
    implicitWidth: size; implicitHeight: size

    component PersonAvatar: Rectangle {
        property real radiusOf: 18
        property string icon: "person"
        property color iconColor: "white"
        width: 2 * radiusOf; height: width
        radius: radiusOf
        Text {
            anchors.centerIn: parent
            text: parent.icon
            font.family: "Material Icons Round"
            font.pixelSize: 1.3 * parent.radiusOf
            color: parent.iconColor
        }
    }
    component RingAvatar: PersonAvatar {
        property real angle: 0
        readonly property point topLeft: ZvRingKit.ringAvatarTopLeft(scene.size, angle, radiusOf)
        x: topLeft.x
        y: topLeft.y
    }

    RingAvatar { objectName: "radarAvatar"; color: "#2E6BCB"; icon: "person"; angle: 225; radiusOf: 18 }
    RingAvatar { objectName: "radarAvatar"; color: "#7A3FD8"; icon: "person_3"; angle: 330; radiusOf: 20 }
    RingAvatar { objectName: "radarAvatar"; color: "#1E7A47"; icon: "person_4"; angle: 160; radiusOf: 18 }
    RingAvatar { objectName: "radarAvatar"; color: "#C2185B"; icon: "person_2"; angle: 65; radiusOf: 16 }
    PersonAvatar {
        objectName: "radarCentreAvatar"
        anchors.centerIn: parent
        color: "#FFD400"
        icon: "person"
        iconColor: "#16140F"
        radiusOf: 28
    }
}
