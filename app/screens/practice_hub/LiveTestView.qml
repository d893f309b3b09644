import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The live tests of the practice page: Live, Upcoming and Attempted, by
// exam and (attempted ones) by name. Every decision is LiveTestsState's.
Rectangle {
    id: view
    objectName: "liveTestView"
    color: AppColors.surface
    readonly property real sideMargin: width >= 720 ? 24 : 16

    LiveTestsState {
        id: live
        objectName: "liveTestsState"
        onResultsNotOut: (title, message) => { notOut.title = title; notOut.message = message; notOut.open() }
    }
    CustomAlertDialogWIthOne {
        id: notOut
        objectName: "resultsNotOutAlert"
        closePolicy: T.Popup.CloseOnEscape
        onOk: close()
    }
    ZvKeysInSight { flickable: flick }

    TabVisibilityScope {
        id: scope
        anchors.fill: parent
        // The cards are made as they scroll into view and kept by the test's
        // id: the minute tick and a registration update them in place, so the
        // keyboard's focus stays on the card it was on.
        ZvSearchHeaderList {
            id: flick
            objectName: "liveTestFlick"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            onDragEnded: if (contentY < -70) live.reload()
            spacing: 12
            bottomMargin: 32
            model: KeyedRowsModel { rows: live.cards; keyName: "id" }
            delegate: LiveTestCard {
                required property var row
                required property int index
                objectName: "liveCard" + index
                x: view.sideMargin
                width: flick.width - 2 * view.sideMargin
                card: row
                onStart: live.start(row.id)
                onRegister: row.registered ? live.showRegistered(row.id) : live.registerFor(row.id)
                onSolutions: live.openSolutions(row.id)
                onAnalysis: live.openAnalysis(row.id)
            }

            header: Item {
                width: flick.width
                height: column.implicitHeight
                Column {
                    id: column
                    x: view.sideMargin
                    width: flick.width - 2 * view.sideMargin
                    topPadding: 10
                    bottomPadding: 12
                    spacing: 12

                    ZvExamPicker {
                        objectName: "liveExamPicker"
                        visible: live.examItems.length > 0
                        width: parent.width
                        items: live.examItems
                        selectedKey: live.activeExam === "" ? null : live.activeExam
                        onSelect: key => live.selectExam(key === null ? "" : key)
                    }
                    Row {
                        width: parent.width
                        height: 42
                        Repeater {
                            model: live.tabLabels
                            delegate: T.AbstractButton {
                                required property string modelData
                                required property int index
                                objectName: "liveTab" + index
                                width: parent.width / 3
                                height: 42
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                Accessible.role: Accessible.PageTab
                                Accessible.name: modelData
                                onClicked: live.selectTab(index)
                                contentItem: Text {
                                    textFormat: Text.PlainText
                                    text: modelData
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                    font.family: "Poppins"; font.pixelSize: 14
                                    font.weight: live.tab === index ? Font.Bold : Font.Normal
                                    color: live.tab === index ? AppColors.textPrimary : AppColors.textSecondary
                                }
                                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2.5; color: "#E8A500"; visible: live.tab === index }
                                ZvFocusRing { cornerRadius: 8 }
                            }
                        }
                    }
                    // On Tab's way like every other control of the page.
                    PracticeSearchField {
                        objectName: "liveSearch"
                        visible: live.searchShown
                        width: parent.width
                        height: visible ? 42 : 0
                        hint: "Search live tests"
                        text: live.searchText
                        onEdited: text => live.onSearch(text)
                        onCleared: live.onSearch("")
                    }

                    Item {
                        visible: !live.loaded
                        width: parent.width
                        height: 240
                        ZvSpinner { anchors.centerIn: parent; visible: !live.failed; size: 26; color: "#E8A500" }
                        ZvLoadError {
                            objectName: "liveError"
                            anchors.centerIn: parent
                            width: Math.min(parent.width, 420)
                            visible: live.failed
                            error: live.errorText
                            onRetry: live.retry()
                        }
                    }
                    Column {
                        objectName: "liveEmpty"
                        visible: live.emptyState.title !== undefined
                        width: parent.width
                        topPadding: 40
                        spacing: 6
                        Text { anchors.horizontalCenter: parent.horizontalCenter; text: live.emptyState.icon || ""
                               font.family: "Material Icons Round"; font.pixelSize: 36; color: AppColors.textTertiary }
                        Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: live.emptyState.title || ""
                               font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: live.emptyState.line || ""
                               font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                    }
                }
            }
        }
    }
}
