import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// E-books by tag: a strip of tags ("All" and the service's), then a grid
// of cards that pages in as the student scrolls. A free e-book with a PDF
// opens straight in the reader.
Item {
    id: screen
    objectName: "learnScreen"

    LearnScreenState {
        id: learn
        onScrollToTop: grid.positionViewAtBeginning()
    }

    readonly property int columns: learn.columnsFor(width)
    readonly property real cellWidth: learn.cellWidthFor(width)
    readonly property real cellHeight: learn.cellHeightFor(width)
    readonly property real gap: 8

    Rectangle { anchors.fill: parent; color: AppColors.backgroundColor }

    function nearEndCheck() {
        if (grid.contentHeight <= 0) return
        learn.viewEndAt(grid.contentHeight - grid.height - (grid.contentY - grid.originY))
    }

    GridView {
        id: grid
        objectName: "learnGrid"
        anchors.fill: parent
        leftMargin: 16
        rightMargin: 16 - screen.gap
        // A hair narrower than the share of each column, so that rounding
        // never drops a column.
        cellWidth: (width - 32 + screen.gap) / screen.columns - 0.01
        cellHeight: screen.cellHeight + screen.gap
        model: learn.ebooks
        clip: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        // The current card stays in sight as the keys move it.
        onCurrentIndexChanged: if (cards.activeFocus && currentIndex >= 0) positionViewAtIndex(currentIndex, GridView.Contain)
        onContentYChanged: Qt.callLater(screen.nearEndCheck)
        onCountChanged: Qt.callLater(screen.nearEndCheck)

        header: Column {
            width: grid.width - 32
            topPadding: 12
            bottomPadding: 8
            spacing: 12

            ListView {
                id: tags
                objectName: "learnTags"
                visible: learn.showTags
                width: parent.width
                height: visible ? 40 : 0
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                model: KeyedRowsModel { keyName: "key"; rows: learn.tagRows }
                Keys.onReturnPressed: if (currentItem) currentItem.choose()
                Keys.onEnterPressed: if (currentItem) currentItem.choose()
                Keys.onSpacePressed: if (currentItem) currentItem.choose()
                delegate: T.AbstractButton {
                    id: chip
                    required property var row
                    required property int index
                    readonly property bool chosen: row.selected
                    // The strip holds the keyboard; its current chip shows the ring.
                    readonly property bool keyFocus: tags.activeFocus && ListView.isCurrentItem
                    objectName: "learnTag_" + (row.all ? "all" : row.id)
                    height: 36
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    implicitWidth: chipRow.implicitWidth + 20
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: row.name
                    Accessible.checked: chosen
                    function choose() { tags.currentIndex = index; learn.selectTag(row.id) }
                    onClicked: choose()
                    background: Rectangle {
                        radius: height / 2
                        color: chip.chosen ? (AppTheme.dark ? "#2C4675" : "#151F42") : AppColors.containerColor
                        border.width: chip.chosen ? 0 : 1
                        border.color: AppColors.borderLight
                    }
                    contentItem: Item {
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 8
                            Rectangle {
                                width: 24; height: 24; radius: 7
                                anchors.verticalCenter: parent.verticalCenter
                                color: chip.chosen ? Qt.rgba(1, 1, 1, 0.18) : AppColors.tintBlue
                                Text {
                                    anchors.centerIn: parent
                                    text: chip.row.icon
                                    font.family: "Material Icons Round"; font.pixelSize: 15
                                    color: chip.chosen ? "white" : AppColors.accentBlue
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.row.name
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                                color: chip.chosen ? "white" : AppColors.textPrimary
                            }
                        }
                    }
                    ZvFocusRing { cornerRadius: chip.height / 2; visible: chip.keyFocus }
                }
                onCurrentItemChanged: if (currentItem) positionViewAtIndex(currentIndex, ListView.Contain)
            }

            // The list's own state: failed, or on its way.
            Column {
                objectName: "learnFailure"
                visible: learn.failed
                width: parent.width
                topPadding: 48
                spacing: 8
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: learn.failureText
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                    color: AppColors.textSecondary
                }
                ZvOutlinedButton {
                    objectName: "learnRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    compact: true
                    label: "Try again"
                    onTap: learn.retry()
                }
            }
            Item {
                visible: !learn.listed && !learn.failed
                width: parent.width
                height: 120
                ZvSpinner {
                    objectName: "learnLoading"
                    anchors.centerIn: parent
                    size: 28
                    color: AppColors.accentBlue
                }
            }
        }

        footer: Item {
            width: grid.width - 32
            height: 96 + (learn.loadingMore ? 48 : 0)
            ZvSpinner {
                objectName: "learnLoadingMore"
                visible: learn.loadingMore
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
                size: 22
                color: AppColors.accentBlue
            }
        }

        delegate: Item {
            id: cell
            required property int index
            required property string itemId
            required property string title
            required property string tag
            required property string firstCover
            required property bool isFree
            required property string pdfUrl
            width: screen.cellWidth
            height: screen.cellHeight
            readonly property bool readable: isFree && pdfUrl !== ""

            Rectangle {
                id: card
                objectName: "learnCard_" + cell.itemId
                anchors.fill: parent
                radius: 12
                color: AppColors.containerColor
                border.width: AppTheme.dark ? 1 : 0
                border.color: AppColors.borderLight
                Accessible.role: Accessible.Button
                Accessible.name: cell.title

                Item {
                    id: cover
                    width: parent.width
                    height: parent.width * 0.5625
                    clip: true
                    Rectangle { anchors.fill: parent; color: AppColors.softBg; radius: card.radius }
                    Text {
                        anchors.centerIn: parent
                        visible: picture.status !== CachedNetworkImage.Ready
                        text: "menu_book"
                        font.family: "Material Icons Round"; font.pixelSize: 28
                        color: AppColors.textTertiary
                    }
                    CachedNetworkImage {
                        id: picture
                        anchors.fill: parent
                        url: cell.firstCover
                        fit: CachedNetworkImage.Cover
                    }
                    Rectangle {
                        visible: cell.tag !== ""
                        x: 8; y: 8
                        width: Math.min(tagText.implicitWidth + 12, cover.width / 2)
                        height: tagText.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(0, 0, 0, 0.7)
                        Text {
                            id: tagText
                            anchors.centerIn: parent
                            width: parent.width - 12
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: cell.tag
                            font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                    Rectangle {
                        visible: cell.isFree
                        anchors { right: parent.right; top: parent.top; margins: 8 }
                        width: freeText.implicitWidth + 12
                        height: freeText.implicitHeight + 4
                        radius: height / 2
                        color: "#16A34A"
                        Text { id: freeText; anchors.centerIn: parent; text: "FREE"; font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; color: "white" }
                    }
                }

                Text {
                    objectName: "learnCardTitle"
                    anchors { top: cover.bottom; left: parent.left; right: parent.right; margins: 8 }
                    height: 40
                    text: cell.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }

                ZvButtonBase {
                    id: view
                    objectName: "learnViewEbook"
                    visible: cell.readable
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                    implicitHeight: 30
                    compact: true
                    label: "View Ebook"
                    glyph: "visibility"
                    fillColor: "#16A34A"
                    foreground: "white"
                    // Keys open the current card from the grid.
                    focusPolicy: Qt.NoFocus
                    onTap: learn.openEbook(cell.index)
                }
            }
            ZvFocusRing {
                control: card
                cornerRadius: 12
                visible: cards.activeFocus && grid.currentIndex === cell.index
            }
        }
    }

    // The cards by keys: after the strip of tags in the Tab order, arrows
    // move between cards, Enter opens a free e-book.
    Item {
        id: cards
        objectName: "learnCards"
        activeFocusOnTab: grid.count > 0
        Accessible.role: Accessible.List
        Accessible.name: "Ebooks"
        onActiveFocusChanged: if (activeFocus && (grid.currentIndex < 0 || grid.currentIndex >= grid.count)) grid.currentIndex = 0
        Keys.onLeftPressed: grid.moveCurrentIndexLeft()
        Keys.onRightPressed: grid.moveCurrentIndexRight()
        Keys.onUpPressed: grid.moveCurrentIndexUp()
        Keys.onDownPressed: grid.moveCurrentIndexDown()
        Keys.onReturnPressed: learn.openEbook(grid.currentIndex)
        Keys.onEnterPressed: learn.openEbook(grid.currentIndex)
        Keys.onSpacePressed: learn.openEbook(grid.currentIndex)
    }
}
