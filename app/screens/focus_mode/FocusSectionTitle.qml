import QtQuick
import Zolvani

// A bold title taking the row's free width, and what stands after it.
Item {
    id: row
    property string title
    default property alias trailing: end.data
    width: parent ? parent.width : 360
    height: Math.max(titleText.implicitHeight, end.childrenRect.height)
    Text {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - end.width - 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.title
        font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
        color: AppColors.textPrimary
    }
    Item {
        id: end
        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width; height: childrenRect.height
    }
}
