import QtQuick
import Zolvani

// A link of the challenge hub: a gold icon tile and a chevron over the
// title and its line.
Rectangle {
    id: tile
    property string glyph
    property string title
    property string subtitle
    signal tapped()
    ChallengeTones { id: tones }
    implicitHeight: content.implicitHeight + 28
    radius: 16
    color: tap.pressed ? tones.button : tones.card
    border.width: tile.activeFocus ? 2 : 1
    border.color: tile.activeFocus ? AppColors.accentBlue : tones.cardBorder
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: tile.tapped()
    TapKeys.space: true
    TapKeys.onTapped: tile.tapped()

    Column {
        id: content
        x: 14; y: 14
        width: tile.width - 28
        spacing: 8
        Item {
            width: parent.width; height: 36
            Rectangle {
                width: 36; height: 36; radius: 10
                color: tones.goldTint
                Text {
                    anchors.centerIn: parent
                    text: tile.glyph
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: tones.iconGold
                }
            }
            Text {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: "chevron_right"
                font.family: "Material Icons Round"; font.pixelSize: 20
                color: AppColors.textSecondary
            }
        }
        Text {
            width: parent.width
            text: tile.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Text {
            width: parent.width
            text: tile.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
    }
    TapHandler { id: tap; onTapped: tile.tapped() }
}
