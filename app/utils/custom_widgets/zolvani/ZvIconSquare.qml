import QtQuick
import Zolvani

Rectangle {
    id: square
    property string icon
    property color color_: "#8A6420"
    property alias iconColor: square.color_
    property real size: 34
    implicitWidth: size; implicitHeight: size; width: size; height: size; radius: 10
    color: AppColors.iconBg(color_)
    Text {
        anchors.centerIn: parent
        text: square.icon
        font.family: "Material Icons Round"; font.pixelSize: 0.53 * AppTheme.textScale * square.size
        color: square.color_
    }
}
