import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The dialog in which an attempt ends, in both layouts: the summary by
// section, the submission, and after success the way on (back to the list,
// the solutions, the analysis). Neither a tap outside nor the back action
// closes it; it tells the screen its result through `finished`. By
// keyboard: it opens on its main button with the focus shown, Tab walks the
// controls, Enter presses, Up and Down change the section, Escape closes it
// while closing is allowed.
T.Popup {
    id: dialog
    objectName: "reviewDialog"
    required property var testState
    property bool autoSubmit: false
    property ReviewTestDialogTestRankingState review: null
    readonly property bool dark: AppColors.dark
    signal finished(string result)
    signal resultRequested(string kind)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 24)
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    focus: true
    padding: 16
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { radius: 10; color: AppTheme.data.dialogBackground }

    Component {
        id: reviewState
        ReviewTestDialogTestRankingState {}
    }
    // What it shows is made when it first opens: the screen asks for its
    // paper before building a dialog that only ends the attempt.
    property bool contentWanted: false
    onAboutToShow: {
        contentWanted = true
        if (review) review.destroy()
        review = reviewState.createObject(dialog, { testState: dialog.testState, autoSubmit: dialog.autoSubmit })
        review.finished.connect(result => { dialog.close(); dialog.finished(result) })
        review.resultRequested.connect(kind => { dialog.close(); dialog.resultRequested(kind) })
        review.alertRequested.connect((title, message) => { notLive.title = title; notLive.message = message; notLive.open() })
        review.start()
    }
    onOpened: focusMainButton()
    onClosed: if (review) { review.destroy(); review = null }
    // The button the dialog offers in its state; a state change that hides
    // the focused one hands the focus on.
    function focusMainButton() {
        if (dialog.contentItem.item) dialog.contentItem.item.focusMainButton()
    }
    function keepFocus() {
        if (dialog.opened && !ZvKit.keysOnShownItem(dialog.contentItem)) focusMainButton()
    }
    Connections {
        target: dialog.review
        function onChanged() { Qt.callLater(dialog.keepFocus) }
    }

    contentItem: Loader {
        active: dialog.contentWanted
        sourceComponent: Component {
            Column {
                spacing: 12
                readonly property bool ready: dialog.review !== null
                Keys.onEscapePressed: if (dialog.review) dialog.review.close()
                Item {
                    width: parent.width
                    height: 40
                    Text {
                        objectName: "reviewTitle"
                        anchors.centerIn: parent
                        text: "Test summary"
                        font.pixelSize: 20; font.weight: Font.DemiBold
                        color: AppTheme.data.ink
                    }
                    T.ToolButton {
                        objectName: "reviewCloseButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: parent.parent.ready && !dialog.review.isFinalSubmit && !dialog.review.isSubmitting
                        width: 40; height: 40
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.name: "Close"
                        onClicked: dialog.review.close()
                        ZvFocusRing { cornerRadius: 17 }
                        contentItem: Text {
                            text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22
                            color: AppTheme.data.ink
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        }
                        background: Item {}
                        C.ToolTip.visible: hovered
                        C.ToolTip.text: "Close"
                    }
                }

                // The section choice.
                T.AbstractButton {
                    id: sectionChoice
                    objectName: "reviewSectionChoice"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(200, parent.width)
                    height: 40
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Keys.onUpPressed: if (dialog.review) dialog.review.stepSection(-1)
                    Keys.onDownPressed: if (dialog.review) dialog.review.stepSection(1)
                    Accessible.role: Accessible.ComboBox
                    Accessible.name: "Section " + (dialog.review ? dialog.review.selectedSectionName : "")
                    onClicked: sectionMenu.open()
                    background: Rectangle { radius: 6; color: "transparent"; border.color: "#9E9E9E" }
                    ZvFocusRing { cornerRadius: 6 }
                    Text {
                        anchors.left: parent.left; anchors.leftMargin: 12
                        anchors.right: chevron.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: dialog.review ? dialog.review.selectedSectionName : ""
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: AppTheme.data.ink
                    }
                    Text {
                        id: chevron
                        anchors.right: parent.right; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: "arrow_drop_down"; font.family: "Material Icons Round"; font.pixelSize: 22
                        color: AppTheme.data.ink
                    }
                    T.Popup {
                        id: sectionMenu
                        // Its parent item arrives after creation.
                        y: parent ? parent.height + 2 : 0
                        width: parent ? parent.width : 0
                        padding: 4
                        focus: true
                        onOpened: {
                            const item = sectionOptions.itemAt(Math.max(0, dialog.review.sectionNameList.indexOf(dialog.review.selectedSectionName)))
                            if (item) item.forceActiveFocus(Qt.TabFocusReason)
                        }
                        onClosed: sectionChoice.forceActiveFocus(Qt.TabFocusReason)
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        background: Rectangle { radius: 6; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
                        contentItem: Column {
                            Repeater {
                                id: sectionOptions
                                model: dialog.review ? dialog.review.sectionNameList : []
                                T.AbstractButton {
                                    id: option
                                    required property string modelData
                                    required property int index
                                    objectName: "reviewSectionOption" + index
                                    width: sectionMenu.width - 8; height: 36
                                    focusPolicy: Qt.TabFocus
                                    TapKeys.onTapped: clicked()
                                    Keys.onUpPressed: if (index > 0) sectionOptions.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                                    Keys.onDownPressed: if (index < sectionOptions.count - 1) sectionOptions.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
                                    Accessible.role: Accessible.Button
                                    Accessible.name: modelData
                                    onClicked: { sectionMenu.close(); dialog.review.changedDropDownItem(modelData) }
                                    background: Rectangle {
                                        radius: 4
                                        color: dialog.review && option.modelData === dialog.review.selectedSectionName ? "#332196F3" : "transparent"
                                    }
                                    contentItem: Text {
                                        leftPadding: 8
                                        verticalAlignment: Text.AlignVCenter
                                        text: option.modelData; elide: Text.ElideRight
                                        font.pixelSize: 14; color: AppTheme.data.ink
                                    }
                                    ZvFocusRing { cornerRadius: 4 }
                                }
                            }
                        }
                    }
                }

                // The summary table.
                Column {
                    width: parent.width
                    Repeater {
                        model: dialog.review ? dialog.review.summaryRows : []
                        Row {
                            required property var modelData
                            required property int index
                            width: parent.width
                            Rectangle {
                                width: parent.width * 2 / 3; height: 36
                                color: "transparent"; border.color: "#9E9E9E"
                                Text {
                                    anchors.fill: parent; anchors.leftMargin: 8
                                    verticalAlignment: Text.AlignVCenter
                                    text: modelData.label; font.pixelSize: 14; color: AppTheme.data.ink
                                    textFormat: Text.PlainText
                                }
                            }
                            Rectangle {
                                width: parent.width / 3; height: 36
                                color: "transparent"; border.color: "#9E9E9E"
                                Text {
                                    objectName: "reviewValue" + index
                                    anchors.fill: parent
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                    text: modelData.value; elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14; font.bold: true; color: AppTheme.data.ink
                                }
                            }
                        }
                    }
                }

                readonly property bool final_: ready && dialog.review.isFinalSubmit
                readonly property bool submitting: ready && dialog.review.isSubmitting
                readonly property bool failed: ready && dialog.review.submitFailed

                Text {
                    objectName: "reviewFailedText"
                    visible: parent.failed
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Your test couldn't be submitted. Check your connection and try again."
                    font.pixelSize: 14; color: "#F44336"
                }
                component FilledButton: T.Button {
                    id: filled
                    property color fill: "#151F42"
                    property bool busy: false
                    height: 44
                    focusPolicy: Qt.TabFocus
                    // A held Enter that opened the review, or submitted it, does not
                    // press on: only a fresh press submits or leaves.
                    TapKeys.onTapped: clicked()
                    Accessible.name: text
                    ZvFocusRing { cornerRadius: 6 }
                    contentItem: Item {
                        SmallLoader { anchors.centerIn: parent; visible: filled.busy }
                        Text {
                            anchors.centerIn: parent
                            visible: !filled.busy
                            text: filled.text; color: "white"; font.pixelSize: 15; font.bold: true
                        }
                    }
                    background: Rectangle { radius: 6; color: filled.fill; opacity: filled.down ? 0.8 : 1 }
                }
                FilledButton {
                    id: retryButton
                    objectName: "reviewRetryButton"
                    visible: parent.failed
                    width: parent.width
                    text: "Retry submit"
                    onClicked: dialog.review.submit()
                }
                FilledButton {
                    id: backToListButton
                    objectName: "reviewBackToListButton"
                    visible: parent.final_ && !parent.failed
                    width: parent.width
                    text: "Back to list"
                    busy: parent.submitting
                    onClicked: if (!busy) dialog.review.backToList()
                }
                Row {
                    visible: parent.final_ && !parent.failed && !parent.submitting
                    width: parent.width
                    spacing: 8
                    FilledButton {
                        objectName: "reviewSolutionButton"
                        width: (parent.width - 8) / 2
                        text: "Solution"
                        fill: "#2196F3"
                        onClicked: dialog.review.openResult("solution")
                    }
                    FilledButton {
                        objectName: "reviewAnalysisButton"
                        width: (parent.width - 8) / 2
                        text: "Analysis"
                        fill: "#4CAF50"
                        onClicked: dialog.review.openResult("analysis")
                    }
                }
                Text {
                    objectName: "reviewAutoAnalysisText"
                    visible: parent.final_ && !parent.failed && !parent.submitting && dialog.review.autoAnalysisActive
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: dialog.review ? "Opening the analysis in " + dialog.review.autoAnalysisSeconds + " s" : ""
                    font.pixelSize: 13; color: AppColors.textSecondary
                }
                FilledButton {
                    id: submitButton
                    objectName: "reviewSubmitButton"
                    visible: parent.ready && !parent.final_
                    width: parent.width
                    text: "Submit"
                    busy: parent.submitting
                    onClicked: if (!busy) dialog.review.submit()
                }
                function focusMainButton() {
                    const main = [retryButton, backToListButton, submitButton].find(b => b.visible && b.enabled)
                    if (main) main.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }

    CustomAlertDialogWIthOne {
        id: notLive
        objectName: "notLiveAlert"
        closePolicy: T.Popup.NoAutoClose
        onOk: { close(); dialog.focusMainButton() }
    }
}
