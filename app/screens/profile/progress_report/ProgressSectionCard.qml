import QtQuick
import Zolvani

// A titled card of the progress report: the title in capitals, an optional
// trailing pill, and the content 12 below.
Rectangle {
    id: card
    property string title
    property string trailing
    default property alias content: body.data
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    Column {
        id: column
        x: 14; y: 14
        width: card.width - 28
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, pill.height)
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (pill.visible ? pill.width + 8 : 0)
                text: card.title.toUpperCase()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Black; font.letterSpacing: 0.8
                color: AppColors.textSecondary
            }
            Rectangle {
                id: pill
                visible: card.trailing !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: trailingText.implicitWidth + 16; height: trailingText.implicitHeight + 6
                radius: height / 2
                color: AppColors.chipBg
                Text {
                    id: trailingText
                    anchors.centerIn: parent
                    text: card.trailing
                    textFormat: Text.PlainText
                    font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: AppColors.textSecondary
                }
            }
        }
        Item {
            id: body
            width: parent.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
