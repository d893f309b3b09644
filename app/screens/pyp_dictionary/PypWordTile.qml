import QtQuick
import Zolvani

// One word of a list: its name, read mark and count line, and its speaker,
// bookmark and more actions; in the narrow layout the open word carries its
// card below. Everything shown is the row's own word, read from the list.
Rectangle {
    id: tile
    required property var word
    property var viewModel: null
    property bool selected: false
    property bool expanded: false
    property string trailingGlyph: "chevron_right"
    signal tap()
    readonly property color green: AppColors.dark ? "#4FD08A" : "#1E7A47"
    readonly property color indigo: AppColors.dark ? "#8C9EFF" : "#3949AB"
    readonly property bool bookmarked: !!word.isBookmarked
    readonly property bool bookmarkBusy: viewModel !== null && viewModel.bookmarkBusy.indexOf(word.id || "") >= 0
    height: top.height + (expanded ? cardHolder.height + 1 : 0)
    radius: 14
    color: AppColors.containerColor
    border.width: selected ? 2 : 1
    border.color: selected ? indigo : AppColors.borderLight
    clip: true
    Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

    Item {
        id: top
        width: parent.width
        height: 64
        // Tab reaches the word itself, then its buttons; Enter or Space opens it.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: tile.word.name || ""
        TapKeys.space: true
        TapKeys.onTapped: tile.tap()
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tile.tap() }
        Rectangle {
            anchors { fill: parent; margins: 3 }
            radius: 11
            color: "transparent"
            border.width: 2
            border.color: AppColors.accentBlue
            visible: top.activeFocus
        }
        Column {
            anchors { left: parent.left; leftMargin: 14; right: actions.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: 2
            Row {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "wordName"
                    width: Math.min(implicitWidth, parent.width - 24)
                    textFormat: Text.PlainText
                    text: tile.word.name || ""
                    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "wordReadMark"
                    visible: !!tile.word.isSeen
                    anchors.verticalCenter: parent.verticalCenter
                    text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 16
                    color: tile.green
                    Accessible.name: "Read"
                }
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: tile.word.countLine || ""
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            PypAudioButton { wordId: tile.word.id || ""; speakText: tile.word.name || "" }
            PypIconAction {
                objectName: "wordBookmark"
                busy: tile.bookmarkBusy
                enabled: !tile.bookmarkBusy
                label: tile.bookmarked ? "Remove bookmark" : "Bookmark"
                glyph: tile.bookmarked ? "bookmark" : "bookmark_border"
                tint: tile.bookmarked ? "#E8A500" : AppColors.textSecondary
                onClicked: tile.viewModel.bookmark(tile.word.id || "")
            }
            PypIconAction {
                id: more
                objectName: "wordMore"
                label: "More"
                glyph: "more_vert"
                onClicked: ZvSheets.optionsMenu(more, [
                    {value: "report", icon: "flag", title: "Report"},
                    {value: "reports", icon: "visibility", title: "View reports"}
                ], function(value) {
                    if (value === "report") tile.openReport()
                    else if (value === "reports") tile.openReports()
                })
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tile.trailingGlyph
                font.family: "Material Icons Round"; font.pixelSize: 22
                color: "#B5B0A6"
            }
        }
    }
    Item {
        id: cardHolder
        visible: tile.expanded
        y: top.height + 1
        width: parent.width
        height: card.implicitHeight + 28
        Rectangle { width: parent.width; height: 1; y: -1; color: AppColors.borderLight }
        WordCard { id: card; x: 14; y: 14; width: parent.width - 28; word: tile.word }
    }

    Component { id: reportForm; PypReportForm { } }
    Component { id: reportsList; PypReportsList { } }

    function openReport() {
        const sheet = ZvSheets.show(tile, reportForm, {viewModel: tile.viewModel, wordId: tile.word.id || "", name: tile.word.name || ""}, {scroll: false}, null)
        sheet.body.close.connect(function() { sheet.done(undefined) })
    }
    function openReports() {
        const reports = tile.word.reports || []
        if (reports.length === 0) { tile.viewModel.showReports(tile.word.id || ""); return }
        const sheet = ZvSheets.show(tile, reportsList, {reports: reports, name: tile.word.name || ""}, {scroll: false}, null)
        sheet.body.close.connect(function() { sheet.done(undefined) })
    }
}
