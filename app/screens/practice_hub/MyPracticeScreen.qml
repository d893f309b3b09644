import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The practice history: every attempted test by month, with the rings and
// answer totals, the paused test to continue, kind chips and a search.
Rectangle {
    id: screen
    objectName: "myPracticeScreen"
    // Escape leaves the page as its back button does.
    color: AppColors.surface
    // The kind the page opens on (MyPracticeFilter).
    property int filter: 0
    readonly property real sideMargin: width >= 720 ? 24 : 16

    MyPracticeState {
        id: history
        objectName: "myPracticeState"
        filter: screen.filter
        onPageSettled: Qt.callLater(screen.checkEnd)
    }
    function checkEnd() {
        history.rows.viewEndAt(flick.originY + flick.contentHeight - flick.contentY - flick.height, flick.contentY)
    }

    ZvAppHeader {
        id: header
        objectName: "myPracticeHeader"
        width: parent.width
        title: "My Practice"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderPill {
                objectName: "myPracticeJourneyPill"
                label: "My Journey"
                compact: ZvTestsModeKit.journeyIconOnly(screen.width)
                onTap: history.openJourney()
            }
        ]
    }
    ZvKeysInSight { flickable: flick }

    // The cards in lines of columns, each line made as it scrolls into view:
    // a history may hold thousands of attempts.
    ZvSearchHeaderList {
        id: flick
        objectName: "myPracticeFlick"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 10
        readonly property real lineWidth: width - 2 * screen.sideMargin
        readonly property int columns: DesktopColumns.count(4, screen.width, 560)
        onColumnsChanged: history.columns = columns
        Component.onCompleted: history.columns = columns
        boundsBehavior: Flickable.DragOverBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        onDragEnded: if (contentY < -70) history.refresh()
        // Once the view is laid out, never from within a change: the view
        // follows the keyboard to the footer's "Try again", and a page asked
        // for from inside that move changes the footer again.
        onContentYChanged: Qt.callLater(screen.checkEnd)

        header: Column {
            id: page
            x: screen.sideMargin
            width: flick.lineWidth
            topPadding: 10
            bottomPadding: 12
            spacing: 12

            Rectangle {
                objectName: "continueCard"
                visible: history.continueCard.name !== undefined
                width: parent.width
                height: visible ? continueRow.implicitHeight + 28 : 0
                radius: 16
                color: "#16140F"
                Row {
                    id: continueRow
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 12
                    Column {
                        width: parent.width - resume.width - 12
                        spacing: 4
                        Text { text: "CONTINUE WHERE YOU LEFT"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.6; color: "#FFD400" }
                        Text { textFormat: Text.PlainText; width: parent.width; text: history.continueCard.name || ""; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                               font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: "white" }
                        Text { textFormat: Text.PlainText; visible: (history.continueCard.package || "") !== ""; width: parent.width; text: history.continueCard.package || ""; elide: Text.ElideRight
                               font.family: "Poppins"; font.pixelSize: 12; color: "#B3FFFFFF" }
                        Rectangle {
                            visible: history.continueCard.progress !== undefined
                            width: parent.width; height: 4; radius: 2; color: "#33FFFFFF"
                            Rectangle { width: parent.width * (history.continueCard.progress || 0); height: 4; radius: 2; color: "#FFD400" }
                        }
                        Text { textFormat: Text.PlainText; visible: (history.continueCard.meta || "") !== ""; text: history.continueCard.meta || ""
                               font.family: "Poppins"; font.pixelSize: 12; color: "#B3FFFFFF" }
                    }
                    AiCardButton {
                        id: resume
                        objectName: "continueResume"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 96
                        primary: true
                        label: "Resume"
                        onTap: history.resumePaused()
                    }
                }
            }

            Rectangle {
                objectName: "practiceRings"
                width: parent.width
                height: ringsRow.implicitHeight + 28
                radius: 16
                color: AppColors.containerColor
                border.width: 1; border.color: AppColors.borderLight
                Row {
                    id: ringsRow
                    y: 14
                    width: parent.width
                    Repeater {
                        model: history.rings
                        delegate: Column {
                            required property var modelData
                            width: ringsRow.width / 3
                            spacing: 4
                            AnalysisRing {
                                anchors.horizontalCenter: parent.horizontalCenter
                                value: modelData.fraction
                                centreText: modelData.centre
                                unit: modelData.unit
                                color: modelData.color
                            }
                            Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.title; elide: Text.ElideRight
                                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
                            Text { textFormat: Text.PlainText; visible: modelData.caption !== ""; width: parent.width - 8; x: 4; horizontalAlignment: Text.AlignHCenter
                                   text: modelData.caption; wrapMode: Text.Wrap; maximumLineCount: 2
                                   font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "answerStrip"
                visible: history.answerStrip.length > 0
                width: parent.width
                height: visible ? 58 : 0
                radius: 14
                color: AppColors.softBg
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: history.answerStrip
                        delegate: Column {
                            required property var modelData
                            required property int index
                            width: parent.width / 4
                            anchors.verticalCenter: parent.verticalCenter
                            Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.value
                                   fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9
                                   font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                                   color: modelData.tone === "correct" ? (AppColors.dark ? "#4FD08A" : "#1E9E5A")
                                        : modelData.tone === "wrong" ? "#E5484D" : AppColors.textPrimary }
                            Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.label
                                   font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                        }
                    }
                }
            }

            Flickable {
                width: parent.width
                height: chipRow.implicitHeight
                contentWidth: chipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: chipRow
                    spacing: 8
                    Repeater {
                        model: history.chips
                        delegate: ZvChoiceChip {
                            required property var modelData
                            objectName: "historyChip_" + modelData.key
                            label: modelData.label
                            count: modelData.count === undefined || modelData.count === null ? undefined : modelData.count
                            selected: modelData.selected
                            onTap: history.pickFilter(modelData.filter)
                        }
                    }
                }
            }

            // On Tab's way like every other control of the page.
            PracticeSearchField {
                objectName: "historySearch"
                width: parent.width
                height: 44
                hint: "Search your tests"
                text: history.searchText
                onEdited: text => history.onSearch(text)
                onCleared: history.clearSearch()
            }

            Rectangle {
                visible: history.refreshing
                width: parent.width; height: 2
                color: "#E8A500"
            }

            Item {
                visible: history.rows.count === 0
                width: parent.width
                height: 200
                ZvSpinner { anchors.centerIn: parent; visible: history.rows.loading; size: 26; color: "#E8A500" }
                ZvLoadError {
                    objectName: "historyError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 420)
                    visible: !history.rows.loading && history.rows.errorText !== ""
                    error: history.rows.errorText
                    onRetry: history.retry()
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "historyEmpty"
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    visible: !history.rows.loading && history.rows.errorText === ""
                    text: history.emptyText
                    font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
                }
            }

        }
        model: history.lines
        delegate: Item {
            id: line
            required property var model
            required property int index
            readonly property var shown: model.line
            x: screen.sideMargin
            width: flick.lineWidth
            height: (shown.label !== undefined ? label.implicitHeight : cards.height)
            Text {
                id: label
                textFormat: Text.PlainText
                visible: line.shown.label !== undefined
                text: line.shown.label ?? ""
                Accessible.role: Accessible.Heading
                font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; font.letterSpacing: 0.8
                color: AppColors.textSecondary
            }
            Row {
                id: cards
                visible: line.shown.cards !== undefined
                spacing: 10
                // The cards of a line as tall as its tallest, side by side.
                readonly property real tallest: {
                    let h = 0
                    for (let i = 0; i < children.length; ++i) h = Math.max(h, children[i].implicitHeight || 0)
                    return h
                }
                height: tallest
                // Kept by attempt: each new page gives the lines again, and a
                // card made anew would take the keyboard's place with it.
                Repeater {
                    model: KeyedRowsModel { rows: line.shown.cards ?? []; keyName: "key" }
                    delegate: PracticeHistoryCard {
                        required property var row
                        objectName: "historyCard" + row.index
                        width: (line.width - (flick.columns - 1) * 10) / flick.columns
                        card: row
                        fillHeight: flick.columns > 1
                        height: fillHeight ? cards.tallest : implicitHeight
                        onReattempt: history.reattempt(row.index)
                        onSolution: history.openSolution(row.index)
                        onAnalysis: history.openAnalysis(row.index)
                    }
                }
            }
        }
        footer: Item {
            width: flick.width
            height: more.height + 40
            ZvMoreFooter {
                id: more
                objectName: "historyMore"
                x: screen.sideMargin
                y: 10
                view: flick
                width: flick.lineWidth
                loadingMore: history.rows.loadingMore
                failed: history.rows.loadMoreFailed
                retryText: "Couldn't load more. Try again"
                spinnerSize: 22
                spinnerColor: "#E8A500"
                onRetry: history.retryMore()
            }
        }
    }
}
