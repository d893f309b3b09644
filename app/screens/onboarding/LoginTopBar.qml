import QtQuick
import QtQuick.Controls
import Zolvani

// Back arrow at the left, a small seal in the middle, an optional trailing item.
Item {
    id: bar
    signal back()
    property bool sealHidden: false
    property alias trailing: trailingSlot.data
    implicitHeight: 56

    AbstractButton {
        objectName: "login_back_button"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        ZvFocusRing { cornerRadius: 19 }
        contentItem: Text {
            text: "←"
            font.pixelSize: 24
            color: LoginPalette.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: bar.back()
    }
    LoginSeal {
        anchors.centerIn: parent
        diameter: 40
        hidden: bar.sealHidden
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width; height: childrenRect.height
    }
}
