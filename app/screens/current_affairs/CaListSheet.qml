import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// A list of the library: rows page in as the list nears its end.
Column {
    id: body
    objectName: "caListSheet_" + list.kind
    property var sheet
    property CurrentAffairsScreenState screen
    property string kind
    width: parent ? parent.width : 360
    spacing: 10

    CaListSheetState {
        id: list
        screen: body.screen
        kind: body.screen ? body.kind : ""
        // Once the queued changes of the page are laid out.
        onPageSettled: Qt.callLater(rows.checkSettledEnd)
    }

    Item {
        width: parent.width
        height: 44
        Column {
            Text { textFormat: Text.PlainText; text: list.title; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
            Text { textFormat: Text.PlainText; text: list.subtitle; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        CaCircleButton { anchors.right: parent.right; glyph: "close"; tooltip: "Close"; onTap: body.sheet.done(undefined) }
    }

    Row {
        visible: list.stats.length > 0
        width: parent.width
        spacing: 8
        Repeater {
            model: list.stats
            Rectangle {
                required property var modelData
                width: (body.width - 16) / 3
                height: 60
                radius: 12
                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                Column {
                    anchors.centerIn: parent
                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; text: parent.parent.modelData.value; font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; text: parent.parent.modelData.label; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                }
            }
        }
    }

    C.TextField {
        id: searchField
        objectName: "caVideoSearch"
        visible: body.kind === "videos"
        width: parent.width
        height: 48
        placeholderText: "Search by date or month, e.g. 15 Sep, August"
        leftPadding: 16
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textPrimary
        background: Rectangle { radius: 24; color: AppColors.dark ? AppColors.softBg : "#F4F3F0" }
        onTextChanged: list.search(text)
    }
    Text {
        visible: list.countLine !== ""
        text: list.countLine
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
        color: AppColors.textSecondary
    }

    ListView {
        id: rows
        objectName: "caListRows"
        width: parent.width
        height: Math.max(120, (body.Window.height || 800) * 0.85 - 260)
        clip: true
        // Keyed: the rows shown keep their delegates (and the keyboard's
        // focus) while further pages come in.
        model: KeyedRowsModel { rows: list.rows }
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: checkEnd()
        onContentHeightChanged: checkEnd()
        function checkEnd() { list.viewEndAt(contentHeight - contentY - height, contentY) }
        // A page whose rows were laid out while the list still showed its
        // spinner, or that changed no height, is measured as laid out now.
        function checkSettledEnd() {
            forceLayout()
            checkEnd()
        }
        delegate: Loader {
            required property var row
            width: rows.width
            sourceComponent: row.type === "header" ? headerLine : rowLine
            property var entry: row
        }
        footer: Column {
            width: rows.width
            topPadding: 16
            spacing: 10
            ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 32; visible: list.loading }
            ZvMoreFooter {
                objectName: "caListMore"
                view: rows
                loadingMore: list.loadingMore
                failed: list.loadMoreFailed
                onRetry: list.retryLoadMore()
            }
            Text {
                visible: list.failed || list.emptyText !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: list.failed ? "Couldn't load. Check your connection." : list.emptyText
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textSecondary
            }
            CaPillButton {
                visible: list.failed
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Retry"
                onTap: list.reload()
            }
        }
    }

    Component {
        id: headerLine
        Item {
            height: 40
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.entry.title
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.ExtraBold; font.letterSpacing: 1
                color: AppColors.textPrimary
            }
            Rectangle {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: countText.implicitWidth + 16; height: 22; radius: 11
                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                Text { id: countText; anchors.centerIn: parent; textFormat: Text.PlainText; text: parent.parent.parent.entry.count; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
            }
        }
    }
    Component {
        id: rowLine
        Item {
            id: line
            readonly property var entry: parent.entry
            height: 72
            Rectangle { visible: !line.entry.last; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.borderLight }
            T.AbstractButton {
                id: main
                objectName: "caListRow" + line.entry.index
                width: parent.width - actions.width - 8
                height: parent.height
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Open " + line.entry.title
                TapKeys.onTapped: clicked()
                onClicked: {
                    if (line.entry.attempted) list.review(line.entry.index)
                    else if (body.kind !== "quizzes" && list.open(line.entry.index)) body.sheet.done(true)
                }
                contentItem: Column {
                    topPadding: 14
                    Text { width: main.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: line.entry.title; font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"; font.pixelSize: 15; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                    Text { width: main.width; elide: Text.ElideRight; maximumLineCount: 2; textFormat: Text.PlainText; text: line.entry.subtitle; font.family: "Poppins"; font.pixelSize: 13; font.weight: line.entry.attempted ? Font.Bold : Font.Normal; color: line.entry.attempted ? "#1E9E5A" : AppColors.textSecondary }
                }
                ZvFocusRing { cornerRadius: 8 }
            }
            Row {
                id: actions
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 6
                AttemptPdfButton {
                    objectName: "caQuizPdf" + line.entry.index
                    visible: (line.entry.pdfTestId ?? "") !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    testId: line.entry.pdfTestId ?? ""
                    languageCode: line.entry.pdfLanguage ?? "en"
                    title: "Current affairs quiz"
                    size: 44
                    cornerRadius: 22
                }
                CaCircleButton { visible: line.entry.pdf === true; glyph: "picture_as_pdf"; ink: "#E5484D"; tooltip: "PDF of " + line.entry.title; onTap: list.openRowPdf(line.entry.index) }
                CaCircleButton { visible: line.entry.quiz === true; glyph: "help_outline"; tooltip: "Quiz of " + line.entry.title; onTap: list.openRowQuiz(line.entry.index) }
                CaPillButton {
                    visible: (line.entry.action ?? "") !== ""
                    objectName: "caListAction" + line.entry.index
                    implicitHeight: 36
                    primary: !(line.entry.attempted ?? false) && !(line.entry.locked ?? false)
                    label: line.entry.locked ? "🔒" : (line.entry.action ?? "")
                    Accessible.name: line.entry.locked ? "Locked" : (line.entry.action ?? "")
                    onTap: list.open(line.entry.index)
                }
                CaCircleButton { visible: body.kind === "videos" || body.kind === "bookmarks"; glyph: body.kind === "videos" ? "play_arrow" : "chevron_right"; tooltip: "Open " + line.entry.title; onTap: if (list.open(line.entry.index)) body.sheet.done(true) }
            }
        }
    }
}
