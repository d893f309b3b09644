import QtQuick
import Zolvani

// The line above a downloads list: a count on the left, a link on the right.
Item {
    id: summary
    property string text
    default property alias trailing: slot.data
    width: parent ? parent.width : 300
    height: 34
    Text {
        objectName: "downloadsSummaryText"
        anchors { left: parent.left; right: slot.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: summary.text
        elide: Text.ElideRight
        font.pixelSize: 12 * AppTheme.textScale
        font.weight: Font.DemiBold
        color: AppColors.textSecondary
    }
    Item {
        id: slot
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: childrenRect.width
        height: parent.height
    }
}
