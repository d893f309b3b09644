import QtQuick
import Zolvani

// A ticket's status as a small pill: open, answered or closed (by position).
Rectangle {
    id: pill
    property int status: 0
    property string label
    readonly property bool dark: AppColors.dark
    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 6
    width: implicitWidth; height: implicitHeight
    radius: height / 2
    color: status === 0 ? (dark ? AppColors.withOpacity("#FFD400", 0.2) : "#FFF6D8")
         : status === 1 ? (dark ? AppColors.withOpacity("#1E9E5A", 0.2) : "#EAF6EE")
         : AppColors.borderLight
    Text {
        id: text
        objectName: "supportTicketStatus"
        anchors.centerIn: parent
        text: pill.label
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
        color: pill.status === 0 ? (pill.dark ? "#FFD400" : "#8A6420")
             : pill.status === 1 ? (pill.dark ? "#1E9E5A" : "#1E7A47")
             : AppColors.textSecondary
    }
}
