import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Watch history": the five classes watched last, loaded when the strip
// first comes near; nothing at all when none was watched. A card opens its
// class where the student stopped.
HomeLoadWhenNear {
    id: root
    objectName: "homeWatchHistory"
    HomeWatchHistoryState { id: history }
    readonly property var holder: history
    load: history.load
    extraViewportFraction: 0.3
    readonly property real cardWidth: history.cardWidth(width)
    height: loaded ? (history.cards.length > 0 ? row.implicitHeight : 0) : skeleton.implicitHeight

    Column {
        id: skeleton
        objectName: "homeWatchHistorySkeleton"
        visible: !root.loaded
        width: root.width
        topPadding: 22
        Item {
            x: 16; width: parent.width - 32; height: 26
            ZvShimmer { width: 150; height: parent.height; radius: 8 }
        }
        Item { width: 1; height: 12 }
        Row {
            x: 16
            spacing: 12
            Repeater {
                model: Math.ceil((root.width - 16) / (root.cardWidth + 12))
                ZvShimmer { width: root.cardWidth; height: 9 * root.cardWidth / 16 + 61; radius: 14 }
            }
        }
        Item { width: 1; height: 4 }
    }

    Column {
        id: row
        visible: root.loaded && history.cards.length > 0
        width: root.width
        ZvSectionHeader {
            objectName: "homeWatchHistoryHeader"
            width: parent.width
            title: "Watch history"
            actionLabel: "View more"
            insets: ({left: 16, top: 22, right: 16, bottom: 10})
            onAction: history.openAll()
        }
        Flickable {
            x: 16
            width: parent.width - 32
            height: cards.height + 6
            topMargin: 2
            contentWidth: cards.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: cards
                y: 2
                spacing: 12
                Repeater {
                    model: history.cards
                    delegate: T.AbstractButton {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "homeHistoryCard" + index
                        width: root.cardWidth
                        implicitHeight: body.implicitHeight
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: [modelData.title, modelData.courseTitle, modelData.timeLeft].filter(t => !!t).join(", ")
                        TapKeys.onTapped: clicked()
                        onClicked: history.open(index)
                        background: Rectangle {
                            radius: 12
                            color: card.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
                        }
                        Column {
                            id: body
                            width: parent.width
                            WatchHistoryThumb { width: parent.width; entry: card.modelData; cornerRadius: 12 }
                            Item { width: 1; height: 8 }
                            Text {
                                x: 2; width: parent.width - 4
                                text: card.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; lineHeight: 1.3
                                color: AppColors.textPrimary
                            }
                            Item { visible: card.modelData.courseTitle !== ""; width: 1; height: 3 }
                            Text {
                                objectName: "homeHistoryCourse" + card.index
                                visible: card.modelData.courseTitle !== ""
                                x: 2; width: parent.width - 4
                                text: card.modelData.courseTitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight; maximumLineCount: 1
                                font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                                color: AppColors.textSecondary
                            }
                            Item { visible: (card.modelData.timeLeft || "") !== ""; width: 1; height: 4 }
                            WatchHistoryTimeLeft { x: 2; entry: card.modelData; fontSize: 11.5 }
                        }
                        ZvFocusRing { cornerRadius: 12 }
                    }
                }
            }
        }
        Item { width: 1; height: 4 }
    }
}
