import QtQuick
import QtQuick.Templates as T
import Zolvani

// The exam news: a row of category chips above the articles of the chosen
// category, which load page by page as the list's end comes near.
Item {
    id: section
    objectName: "examRelatedSection"

    ExamRelatedSectionState {
        id: news
        objectName: "examRelatedState"
        Component.onCompleted: start()
    }

    ListView {
        id: chipRow
        objectName: "examChips"
        x: 16; width: parent.width - 32
        height: 54
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: KeyedRowsModel { rows: news.chips }
        delegate: T.AbstractButton {
            id: chip
            required property var row
            required property int index
            objectName: "examChip_" + row.key
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            height: 36
            implicitWidth: chipBody.implicitWidth + 24
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: row.label
            Accessible.checked: row.selected
            onClicked: news.selectChip(row.key)
            background: Rectangle {
                radius: 18
                color: chip.row.selected ? "#151F42" : "transparent"
                border.width: chip.row.selected ? 0 : 1
                border.color: AppColors.borderLight
            }
            contentItem: Item {
                Row {
                    id: chipBody
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle {
                        width: 22; height: 22; radius: 11
                        anchors.verticalCenter: parent.verticalCenter
                        color: chip.row.selected ? Qt.rgba(1, 1, 1, 0.15) : chip.row.tint
                        Text {
                            anchors.centerIn: parent
                            text: chip.row.icon
                            font.family: "Material Icons Round"; font.pixelSize: 14
                            color: chip.row.selected ? "white" : chip.row.accent
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.row.label
                        textFormat: Text.PlainText
                        color: chip.row.selected ? "white" : AppColors.textPrimary
                        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                    }
                }
            }
            ZvFocusRing { cornerRadius: 18 }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: chipRow.bottom; bottom: parent.bottom }

        ZvSpinner {
            objectName: "examUpdatesLoading"
            visible: news.phase === "loading"
            anchors.centerIn: parent
        }
        Column {
            objectName: "examUpdatesError"
            visible: news.phase === "error"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: news.errorText
                color: AppColors.textSecondary
                font.family: "Poppins"; font.pixelSize: 12
            }
            ZvPrimaryButton {
                objectName: "examUpdatesRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Retry"
                onTap: news.retry()
            }
        }
        Text {
            objectName: "examUpdatesEmpty"
            visible: news.phase === "empty"
            anchors.centerIn: parent
            text: "No updates in this category yet."
            color: AppColors.textSecondary
            font.family: "Poppins"; font.pixelSize: 12
        }

        ListView {
            id: list
            objectName: "examUpdatesList"
            visible: news.phase === "list"
            anchors.fill: parent
            anchors.margins: 16
            anchors.topMargin: 4
            spacing: 10
            clip: true
            model: KeyedRowsModel { rows: news.rows }
            // A short list asks for more at once; a long one as its end nears.
            function checkEnd() { if (visible && contentHeight - contentY - height < 300) news.nearEnd() }
            onContentYChanged: checkEnd()
            onContentHeightChanged: Qt.callLater(checkEnd)
            onVisibleChanged: Qt.callLater(checkEnd)
            footer: Item {
                width: list.width
                height: news.loadingMore ? 48 : 0
                ZvSpinner { objectName: "examUpdatesLoadingMore"; anchors.centerIn: parent; visible: news.loadingMore }
            }
            delegate: T.AbstractButton {
                id: card
                required property var row
                objectName: "examUpdateCard" + row.index
                width: list.width
                height: cardBody.implicitHeight + 24
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: row.title
                onClicked: news.open(row.index)
                background: Rectangle {
                    radius: 16
                    color: card.pressed ? AppColors.softBg : AppColors.containerColor
                    border.color: AppColors.containerBorderColor
                }
                contentItem: Item {
                    AppLogoEmblem { id: emblem; x: 12; y: 12; side: 48 }
                    Column {
                        id: cardBody
                        anchors { left: emblem.right; leftMargin: 12; right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
                        spacing: 5
                        Rectangle {
                            width: badgeText.implicitWidth + 12; height: badgeText.implicitHeight + 4
                            radius: 6
                            color: card.row.tint
                            Text {
                                id: badgeText
                                objectName: "examUpdateBadge"
                                anchors.centerIn: parent
                                text: card.row.badge
                                textFormat: Text.PlainText
                                color: card.row.accent
                                font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 0.8
                            }
                        }
                        Text {
                            width: parent.width
                            text: card.row.title
                            textFormat: Text.PlainText
                            color: AppColors.textPrimary
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.ExtraBold
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: card.row.summary
                            textFormat: Text.PlainText
                            color: AppColors.textSecondary
                            font.family: "Poppins"; font.pixelSize: 12
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        }
                        Row {
                            width: parent.width
                            spacing: 6
                            Text { text: "calendar_today"; font.family: "Material Icons Round"; font.pixelSize: 12; color: AppColors.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: card.row.date + (card.row.ago !== "" ? "  ·  " + card.row.ago : ""); textFormat: Text.PlainText; color: AppColors.textTertiary; font.family: "Poppins"; font.pixelSize: 11; width: parent.width - 90; elide: Text.ElideRight }
                            Text { text: "View"; color: AppColors.accentBlue; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold }
                            Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.accentBlue; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 16 }
            }
        }
    }
}
