import QtQuick
import QtQuick.Templates as T
import Zolvani

// One tab of what a channel shared: its items page by page as the list
// nears its end, "No … yet" when there are none, and the failure with
// "Retry" when the first page failed. The media tab is a grid of three.
Item {
    id: page
    property SharedContentViewModel tabModel
    // The place of the tab: media, files, links, voice, polls.
    property int kind: 0
    property string voicePrefix
    signal openMedia(int position)
    signal openFile(var item)
    signal openLink(string address)
    readonly property color accent: AppColors.dark ? "#60A5FA" : "#0066EB"
    readonly property var emptyTexts: ["No media yet", "No files yet", "No links yet", "No voice messages yet", "No polls yet"]
    readonly property bool failedFirst: tabModel.count === 0 && tabModel.errorText !== "" && !tabModel.loading
    readonly property Flickable view: kind === 0 ? grid : list

    // The end of the rows within 400 px of the window's bottom asks for more.
    function checkEnd() { tabModel.nearEnd(view.contentHeight - view.contentY - view.height) }
    Connections { target: page.tabModel; function onPageSettled() { Qt.callLater(page.checkEnd) } }

    Rectangle {
        visible: page.tabModel.loading && page.tabModel.count === 0
        anchors.centerIn: parent
        width: 28; height: 28; radius: 14
        color: "transparent"; border.width: 2; border.color: page.accent
    }
    Column {
        objectName: "sharedEmpty"
        visible: !page.tabModel.loading && page.tabModel.count === 0 && !page.failedFirst
        anchors.centerIn: parent
        spacing: 12
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "inbox"; font.family: "Material Icons Round"; font.pixelSize: 44; color: AppColors.textSecondary }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: page.emptyTexts[page.kind]; font.pixelSize: 14; font.weight: Font.Medium; color: AppColors.textSecondary }
    }
    Column {
        objectName: "sharedError"
        visible: page.failedFirst
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 12
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "cloud_off"; font.family: "Material Icons Round"; font.pixelSize: 44; color: AppColors.textSecondary }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            text: page.tabModel.errorMessage || "Something went wrong"
            font.pixelSize: 14; color: AppColors.textPrimary
        }
        T.AbstractButton {
            objectName: "sharedRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: 120; implicitHeight: 42
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Retry"
            TapKeys.onTapped: page.tabModel.reload()
            onClicked: page.tabModel.reload()
            background: Rectangle { radius: 12; color: page.accent }
            contentItem: Text { text: "Retry"; color: "white"; font.pixelSize: 14; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            ZvFocusRing { cornerRadius: 12 }
        }
    }

    GridView {
        id: grid
        objectName: "sharedMediaGrid"
        visible: page.kind === 0 && page.tabModel.count > 0
        anchors.fill: parent; anchors.margins: 2
        clip: true
        cellWidth: Math.floor(width / 3); cellHeight: cellWidth
        model: page.kind === 0 ? page.tabModel : null
        onContentYChanged: page.checkEnd()
        footer: moreFooter
        delegate: T.AbstractButton {
            id: tile
            objectName: "sharedMediaTile"
            required property var item
            required property int index
            width: grid.cellWidth; height: grid.cellHeight
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: (item.text || "").trim() || "Picture"
            TapKeys.onTapped: page.openMedia(index)
            onClicked: page.openMedia(index)
            contentItem: Item {}
            background: Rectangle {
                anchors.fill: parent; anchors.margins: 1
                color: AppColors.softBg
                clip: true
                Text {
                    visible: thumb.status !== Image.Ready
                    anchors.centerIn: parent
                    text: thumb.source == "" ? "image" : "broken_image"
                    font.family: "Material Icons Round"; font.pixelSize: 24; color: AppColors.textTertiary
                }
                Image {
                    id: thumb
                    anchors.fill: parent
                    source: tile.item.thumbnailUrl || tile.item.filePath
                    sourceSize.width: grid.cellWidth
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Rectangle {
                    visible: captionText.text !== ""
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: captionText.implicitHeight + 8
                    gradient: Gradient { GradientStop { position: 0; color: "transparent" } GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) } }
                    Text {
                        id: captionText
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 6; rightMargin: 6; bottomMargin: 4 }
                        text: (tile.item.text || "").trim()
                        textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1
                        font.pixelSize: 11; color: "white"
                    }
                }
            }
            ZvFocusRing { cornerRadius: 4 }
        }
    }

    ListView {
        id: list
        objectName: "sharedList"
        visible: page.kind !== 0 && page.tabModel.count > 0
        anchors.fill: parent
        clip: true
        topMargin: 8; bottomMargin: 8
        model: page.kind !== 0 ? page.tabModel : null
        onContentYChanged: page.checkEnd()
        footer: moreFooter
        // Voice messages by month; a month shows again when the items are not in date order.
        section.property: page.kind === 3 ? "month" : ""
        section.delegate: Text {
            required property string section
            leftPadding: 16; topPadding: 18; bottomPadding: 8
            text: section
            font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.8; color: AppColors.textSecondary
        }
        delegate: Loader {
            required property var item
            required property int index
            width: ListView.view.width
            sourceComponent: [null, fileTile, linkTile, voiceTile, pollCard][page.kind]
        }
    }

    Component {
        id: moreFooter
        Item {
            width: parent ? parent.width : 0
            height: page.tabModel.loadingMore ? 60 : 0
            Rectangle { visible: page.tabModel.loadingMore; anchors.centerIn: parent; width: 20; height: 20; radius: 10; color: "transparent"; border.width: 2; border.color: page.accent }
        }
    }

    Component {
        id: fileTile
        T.AbstractButton {
            id: row
            objectName: "sharedFileTile"
            readonly property var item: parent ? parent.item : ({})
            implicitHeight: Math.max(56, texts.implicitHeight + 12)
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: item.fileName
            TapKeys.onTapped: page.openFile(item)
            onClicked: page.openFile(item)
            readonly property color badgeColor: item.fileExtension === "PDF" ? "#E2574C" : "#0066EB"
            contentItem: Item {}
            background: Item {
                Rectangle { x: 16; anchors.verticalCenter: parent.verticalCenter; width: 44; height: 44; radius: 10; color: Qt.alpha(row.badgeColor, 0.14)
                    Text { objectName: "sharedFileBadge"; anchors.centerIn: parent; text: row.item.fileExtension.substring(0, 4); textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Bold; color: row.badgeColor } }
                Column {
                    id: texts
                    x: 72; width: parent.width - 72 - 40
                    anchors.verticalCenter: parent.verticalCenter
                    Text { width: parent.width; text: row.item.fileName; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { readonly property string t: (row.item.text || "").trim(); visible: t !== "" && t !== row.item.fileName; width: parent.width; text: t; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 12; color: AppColors.textSecondary }
                    Text { text: row.item.dateLong; textFormat: Text.PlainText; font.pixelSize: 11; color: AppColors.textSecondary }
                }
                Text { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textTertiary }
                Rectangle { visible: row.parent && row.parent.index > 0; x: 72; width: parent.width - 72; height: 1; color: AppColors.borderLight }
            }
            ZvFocusRing { cornerRadius: 10 }
        }
    }

    Component {
        id: linkTile
        T.AbstractButton {
            id: row
            objectName: "sharedLinkTile"
            readonly property var item: parent ? parent.item : ({})
            implicitHeight: Math.max(64, texts.implicitHeight + 16)
            focusPolicy: item.linkUrl ? Qt.TabFocus : Qt.NoFocus
            Accessible.role: Accessible.Button
            Accessible.name: item.linkTitle
            TapKeys.onTapped: page.openLink(item.linkUrl)
            onClicked: page.openLink(item.linkUrl)
            contentItem: Item {}
            background: Item {
                Rectangle {
                    x: 16; anchors.verticalCenter: parent.verticalCenter; width: 48; height: 48; radius: 8; color: AppColors.softBg; clip: true
                    Text { visible: linkImage.status !== Image.Ready; anchors.centerIn: parent; text: row.item.linkLetter; textFormat: Text.PlainText; font.pixelSize: 18; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Image { id: linkImage; anchors.fill: parent; source: row.item.linkPreview ? row.item.linkPreview.imageUrl : ""; sourceSize: Qt.size(48, 48); fillMode: Image.PreserveAspectCrop; asynchronous: true }
                }
                Column {
                    id: texts
                    x: 76; width: parent.width - 76 - 64
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text { width: parent.width; text: row.item.linkTitle; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { width: parent.width; text: row.item.linkUrl; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 12; color: page.accent }
                }
                Text { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: row.item.dateShort; textFormat: Text.PlainText; font.pixelSize: 11; color: AppColors.textSecondary }
                Rectangle { visible: row.parent && row.parent.index > 0; x: 72; width: parent.width - 72; height: 1; color: AppColors.borderLight }
            }
            ZvFocusRing { cornerRadius: 10 }
        }
    }

    Component {
        id: voiceTile
        Column {
            readonly property var item: parent ? parent.item : ({})
            leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
            spacing: 2
            VoiceMessageRow {
                objectName: "sharedVoiceRow"
                width: parent.width - 32
                audioId: page.voicePrefix + parent.item.id
                audioPath: parent.item.filePath
                trackTitle: parent.item.dateVoice
                playerTint: page.accent
                titleColor: AppColors.textPrimary
                timeLabelColor: AppColors.textSecondary
            }
            Text {
                readonly property string t: (parent.item.text || "").trim()
                visible: t !== ""
                leftPadding: 50; width: parent.width - 32
                text: t; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                font.pixelSize: 12; color: AppColors.textSecondary
            }
        }
    }

    Component {
        id: pollCard
        Item {
            readonly property var item: parent ? parent.item : ({})
            readonly property var poll: item.poll
            implicitHeight: poll ? card.height + 10 : 0
            Rectangle {
                id: card
                objectName: "sharedPollCard"
                visible: !!parent.poll
                x: 12; width: parent.width - 24
                height: body.implicitHeight + 28
                radius: 14; color: AppColors.card; border.width: 0.8; border.color: AppColors.borderLight
                Column {
                    id: body
                    x: 14; y: 14; width: parent.width - 28
                    readonly property var poll: card.parent.poll || ({options: []})
                    Text { width: parent.width; text: body.poll.question || ""; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { topPadding: 4; bottomPadding: 12; text: body.poll.kind || ""; font.pixelSize: 11; color: AppColors.textSecondary }
                    Repeater {
                        model: body.poll.options
                        delegate: Column {
                            required property var modelData
                            width: body.width
                            bottomPadding: 10
                            spacing: 5
                            readonly property color highlight: modelData.correct ? "#10B981" : modelData.isMe ? "#0066EB" : "transparent"
                            readonly property bool lit: modelData.correct || modelData.isMe
                            Row {
                                width: parent.width; spacing: 6
                                Text { visible: modelData.correct; text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 15; color: "#10B981" }
                                Text { width: parent.width - 50; text: modelData.text; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 13; font.weight: Font.Medium; color: parent.parent.lit ? parent.parent.highlight : AppColors.textPrimary }
                                Text { objectName: "sharedPollPercent"; text: modelData.percent + "%"; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                            }
                            Rectangle {
                                width: parent.width; height: 4; radius: 2
                                color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
                                Rectangle { width: parent.width * modelData.share; height: 4; radius: 2; color: parent.parent.lit ? parent.parent.highlight : "#94A3B8" }
                            }
                        }
                    }
                    Item {
                        width: parent.width; height: 18
                        Text { text: body.poll.votesLabel || ""; font.pixelSize: 12; color: AppColors.textSecondary }
                        Text { anchors.right: parent.right; text: card.parent.item.dateLong || ""; textFormat: Text.PlainText; font.pixelSize: 11; color: AppColors.textSecondary }
                    }
                }
            }
        }
    }
}
