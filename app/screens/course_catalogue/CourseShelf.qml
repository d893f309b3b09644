import QtQuick
import Zolvani

// One shelf of the All tab: its title, its count, "See all" when another tab
// lists the same courses, and a horizontal row of course cards.
Column {
    id: shelf
    objectName: "courseShelf_" + title
    property string title
    property var items: []
    property int target: -1
    property bool showCount: false
    property real windowWidth: width
    signal seeAll(int index)
    signal open(var course, int position)

    readonly property real cardWidth: Math.min((windowWidth - 16) / 1.6, 300)
    spacing: 10
    visible: items.length > 0

    Item {
        id: headerLine
        x: 16
        width: shelf.width - 32
        height: 32
        Row {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, headerLine.width - (seeAllPill.visible ? seeAllPill.width + 10 : 0)
                                                - (countBadge.visible ? countBadge.width + 8 : 0))
                text: shelf.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 20 * shelf.AppTheme.textScale
                font.weight: Font.ExtraBold
                font.letterSpacing: -0.2
                color: AppColors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                id: countBadge
                objectName: "shelfCount"
                visible: shelf.showCount
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(26, countText.implicitHeight + 6)
                width: Math.max(26, countText.implicitWidth + 14)
                radius: 13
                color: AppColors.withOpacity(AppColors.tintAmber, AppColors.dark ? 0.3 : 0.28)
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: shelf.items.length
                    font.pixelSize: 13 * shelf.AppTheme.textScale
                    font.weight: Font.ExtraBold
                    color: AppColors.textPrimary
                }
            }
        }
        Rectangle {
            id: seeAllPill
            objectName: "seeAll_" + shelf.title
            visible: shelf.target >= 0
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            height: 32
            radius: 16
            width: pillRow.implicitWidth + 24
            color: AppColors.dark ? AppColors.withOpacity("white", 0.08) : "white"
            border.width: AppColors.dark ? 0 : 1
            border.color: AppColors.withOpacity("black", 0.06)
            Accessible.role: Accessible.Button
            Accessible.name: "See all " + shelf.title
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 2
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "See all"
                    font.pixelSize: 13 * shelf.AppTheme.textScale
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "chevron_right"
                    font.family: "Material Icons Round"
                    font.pixelSize: 18
                    color: AppColors.textPrimary
                }
            }
            TapHandler { onTapped: shelf.seeAll(shelf.target) }
        }
    }

    // Tab walks the shelf card by card, each brought into view.
    ZvKeysInSight { flickable: cards; visible: false }
    ListView {
        id: cards
        objectName: "shelfCards_" + shelf.title
        width: shelf.width
        height: shelf.cardWidth * 9 / 16 + ZvCourseCardsKit.gridBodyHeight + 12
        orientation: ListView.Horizontal
        spacing: 14
        leftMargin: 16; rightMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: shelf.items
        delegate: CourseGridCard {
            required property var modelData
            required property int index
            objectName: "shelfCard_" + (modelData.id || "")
            width: shelf.cardWidth
            height: cards.height - 12
            fitTitle: false
            item: modelData
            onTap: shelf.open(modelData, index)
            onAction: shelf.open(modelData, index)
        }
    }
}
