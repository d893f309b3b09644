import QtQuick
import QtQuick.Templates as T
import Zolvani

// One editorial row: tag, title, subject and date, likes, and its picture.
T.AbstractButton {
    id: card
    property var row: ({})
    signal tap()
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: row.title || ""
    onClicked: tap()
    TapKeys.onTapped: tap()

    background: Rectangle {
        radius: 16
        color: card.hovered ? AppColors.chipBg : AppColors.containerColor
        border.width: 1
        border.color: AppColors.borderLight
    }
    contentItem: Item {
        Column {
            anchors { left: parent.left; leftMargin: 14; right: thumb.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 4
            ZvTag {
                visible: (card.row.tagLabel || "") !== ""
                label: card.row.tagLabel || ""
                accent: AppColors.dark ? "#FCA5A5" : "#A8120E"
            }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: card.row.title || ""
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: text !== ""
                textFormat: Text.PlainText
                text: card.row.meta || ""
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
            Row {
                spacing: 4
                Text { text: "favorite"; font.family: "Material Icons Round"; font.pixelSize: 13; color: "#E5484D"; opacity: 0.85 }
                Text { text: String(card.row.likes || 0); textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
            }
        }
        EditorialThumb {
            id: thumb
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            width: 128; height: 72
            url: card.row.image || ""
        }
    }
    ZvFocusRing { cornerRadius: 16 }
}
