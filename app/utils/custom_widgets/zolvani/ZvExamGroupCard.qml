import QtQuick
import QtQuick.Templates as T
import Zolvani

// One exam group or board in the grid: name, count and the group's mark.
T.AbstractButton {
    id: card
    property string slug
    property string name
    property var logoUrl: null
    property var countText: null
    signal tap()
    readonly property var glyph: ZvKit.mainCategoryGlyph(slug, name)
    readonly property bool hasLogo: logoUrl !== null && logoUrl !== undefined && logoUrl !== ""

    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: name
    leftPadding: 14; topPadding: 14; rightPadding: 12; bottomPadding: 12
    implicitWidth: 200
    implicitHeight: Math.max(132, texts.implicitHeight + 8 + 52 + topPadding + bottomPadding)

    background: Rectangle {
        objectName: "zvExamGroupCardFace"
        radius: 16
        color: AppColors.containerColor
        border.width: 1
        border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity("#16140F", 0.12)
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 15
            visible: card.pressed
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
        }
    }
    contentItem: Item {
        Column {
            id: texts
            width: parent.width
            spacing: 0
            Text {
                objectName: "zvExamGroupCardName"
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.25
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Item { width: 1; height: 4; visible: countLine.visible }
            Text {
                id: countLine
                objectName: "zvExamGroupCardCount"
                visible: card.countText !== null && card.countText !== undefined
                width: parent.width
                text: visible ? card.countText : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                color: AppColors.textSecondary
            }
        }
        Rectangle {
            objectName: "zvExamGroupCardMark"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 52; height: 52; radius: 26
            color: AppColors.withOpacity(card.glyph.color, AppColors.dark ? 0.18 : 0.10)
            Component {
                id: glyphIcon
                Item {
                    Text { anchors.centerIn: parent; text: card.glyph.icon; font.family: "Material Icons Round"; font.pixelSize: 26; color: card.glyph.color }
                }
            }
            Loader {
                anchors.centerIn: parent
                width: card.hasLogo ? 44 : 52
                height: width
                sourceComponent: card.hasLogo ? logoMark : glyphIcon
            }
            Component {
                id: logoMark
                ZvCategoryLogo { url: card.logoUrl; size: 44; fallback: glyphIcon }
            }
        }
    }

    ZvFocusRing { cornerRadius: 16 }
}
