import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The dialog in which an attempt ends, in both layouts: the summary by
// section, the submission, and after success the way on (back to the list,
// the solutions, the analysis). Neither a tap outside nor the back action
// closes it; it tells the screen its result through `finished`.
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
    padding: 16
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { radius: 10; color: AppTheme.data.dialogBackground }

    Component {
        id: reviewState
        ReviewTestDialogTestRankingState {}
    }
    onAboutToShow: {
        if (review) review.destroy()
        review = reviewState.createObject(dialog, { testState: dialog.testState, autoSubmit: dialog.autoSubmit })
        review.finished.connect(result => { dialog.close(); dialog.finished(result) })
        review.resultRequested.connect(kind => { dialog.close(); dialog.resultRequested(kind) })
        review.alertRequested.connect((title, message) => { notLive.title = title; notLive.message = message; notLive.open() })
        review.start()
    }
    onClosed: if (review) { review.destroy(); review = null }

    contentItem: Column {
        spacing: 12
        readonly property bool ready: dialog.review !== null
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
                focusPolicy: Qt.NoFocus
                onClicked: dialog.review.close()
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
        Rectangle {
            objectName: "reviewSectionChoice"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(200, parent.width)
            height: 40
            radius: 6
            color: "transparent"
            border.color: "#9E9E9E"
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
            MouseArea { anchors.fill: parent; onClicked: sectionMenu.open() }
            T.Popup {
                id: sectionMenu
                y: parent.height + 2
                width: parent.width
                padding: 4
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                background: Rectangle { radius: 6; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
                contentItem: Column {
                    Repeater {
                        model: dialog.review ? dialog.review.sectionNameList : []
                        Rectangle {
                            required property string modelData
                            required property int index
                            objectName: "reviewSectionOption" + index
                            width: sectionMenu.width - 8; height: 36; radius: 4
                            color: dialog.review && modelData === dialog.review.selectedSectionName ? "#332196F3" : "transparent"
                            Text {
                                anchors.fill: parent; anchors.leftMargin: 8
                                verticalAlignment: Text.AlignVCenter
                                text: parent.modelData; elide: Text.ElideRight
                                font.pixelSize: 14; color: AppTheme.data.ink
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: { sectionMenu.close(); dialog.review.changedDropDownItem(parent.modelData) }
                            }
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
            focusPolicy: Qt.NoFocus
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
            objectName: "reviewRetryButton"
            visible: parent.failed
            width: parent.width
            text: "Retry submit"
            onClicked: dialog.review.submit()
        }
        FilledButton {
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
            objectName: "reviewSubmitButton"
            visible: parent.ready && !parent.final_
            width: parent.width
            text: "Submit"
            busy: parent.submitting
            onClicked: if (!busy) dialog.review.submit()
        }
    }

    CustomAlertDialogWIthOne {
        id: notLive
        objectName: "notLiveAlert"
        closePolicy: T.Popup.NoAutoClose
        onOk: close()
    }
}
