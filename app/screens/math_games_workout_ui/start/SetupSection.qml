import QtQuick
import Zolvani

// A section head of the set-up screens: a title, an optional hint under it
// and an optional element at its right end.
Item {
    id: section
    property string title
    property string subtitle
    property bool first: false
    default property alias trailing: trailingSlot.data
    implicitHeight: (first ? 0 : 24) + texts.implicitHeight + 10
    Column {
        id: texts
        y: section.first ? 0 : 24
        width: parent.width - trailingSlot.width - 8
        spacing: 2
        Text { text: section.title; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
        Text {
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: section.subtitle
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.bottom: texts.bottom
        width: childrenRect.width
        height: childrenRect.height
    }
}
