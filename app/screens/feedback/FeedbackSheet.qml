import QtQuick
import QtQuick.Templates as T
import Zolvani

// The rating dialog of one item; opened through FeedbackSheets. Closes
// itself with the saved feedback, or without a result when dismissed.
T.Popup {
    id: dialog
    objectName: "feedbackSheet"

    property string kind: "course"
    property string title
    property string itemId
    property string parentKind
    property string parentId
    property var attempt: null
    property int initialRating: 0
    property var finishedCallback
    readonly property alias cubit: cubit

    property var _result
    property bool _done: false
    property var _modalKey: 0
    property string _lastStatus: "loading"

    function done(result) {
        if (_done) return
        _done = true
        _result = result
        if (_modalKey) AppRouter.popModal(_modalKey, result === undefined ? null : result)
        close()
    }

    FeedbackCubit {
        id: cubit
        onCloseRequested: (saved) => dialog.done(saved)
        // The stored note fills the field once, when the load settles.
        onStateChanged: {
            if (dialog._lastStatus === "loading" && status === "ready") noteField.text = note
            dialog._lastStatus = status
        }
    }

    readonly property color fillColor: AppColors.dark ? AppColors.card : AppColors.backgroundColor

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    width: Math.min((parent ? parent.width : 568) - 48, 520)
    height: Math.min((parent ? parent.height : 700) - 48, body.implicitHeight + 40)
    x: ((parent ? parent.width : width) - width) / 2
    y: ((parent ? parent.height : height) - height) / 2
    padding: 0
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { radius: 20; color: AppColors.surface }

    contentItem: Flickable {
        id: flick
        objectName: "feedbackSheetScroll"
        clip: true
        contentHeight: body.implicitHeight + 40
        interactive: contentHeight > height
        Column {
            id: body
            x: 20; y: 20
            width: flick.width - 40
            spacing: 16

            Item {
                width: parent.width
                height: Math.max(headingColumn.implicitHeight, closeButton.height)
                Column {
                    id: headingColumn
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.rightMargin: 8
                    spacing: 2
                    Text {
                        objectName: "feedbackHeading"
                        width: parent.width
                        text: cubit.heading
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "feedbackItemTitle"
                        width: parent.width
                        text: dialog.title
                        visible: text !== ""
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                }
                ZvIconButton {
                    id: closeButton
                    objectName: "feedbackClose"
                    anchors.right: parent.right
                    glyph: "close"
                    label: "Close"
                    onClicked: dialog.done(undefined)
                }
            }

            ZvSpinner {
                objectName: "feedbackLoading"
                visible: cubit.status === "loading"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 28
            }

            Column {
                objectName: "feedbackLoadFailed"
                visible: cubit.status === "loadFailed"
                width: parent.width
                spacing: 12
                Text {
                    objectName: "feedbackError"
                    width: parent.width
                    text: cubit.errorMessage
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                    color: AppColors.textPrimary
                }
                ZvOutlinedButton {
                    objectName: "feedbackRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: "Try again"
                    onTap: cubit.reload()
                }
            }

            Column {
                id: form
                objectName: "feedbackForm"
                readonly property bool shown: cubit.status === "ready" || cubit.status === "saving"
                visible: shown
                width: parent.width
                spacing: 14

                Text {
                    objectName: "feedbackRefusal"
                    visible: !cubit.canGive
                    width: parent.width
                    text: cubit.refusal
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                    color: AppColors.textPrimary
                }

                Column {
                    visible: cubit.canGive || cubit.hadFeedback
                    width: parent.width
                    spacing: 14
                    Text {
                        objectName: "feedbackQuestion"
                        width: parent.width
                        text: cubit.question
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Row {
                        objectName: "feedbackStars"
                        spacing: 8
                        Repeater {
                            model: 5
                            FeedbackStar {
                                required property int index
                                objectName: "feedbackStar" + (index + 1)
                                filled: cubit.rating >= index + 1
                                label: cubit.starLabel(index + 1)
                                fillColor: dialog.fillColor
                                tappable: cubit.canGive
                                onTap: cubit.setRating(index + 1)
                            }
                        }
                    }
                    Flow {
                        objectName: "feedbackTopics"
                        visible: cubit.showsTags
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: cubit.showsTags ? cubit.tags : []
                            FeedbackTopicChip {
                                required property var modelData
                                objectName: "feedbackTopic_" + modelData.code
                                label: modelData.label
                                selected: modelData.selected
                                fillColor: dialog.fillColor
                                tappable: cubit.canGive
                                onTap: cubit.toggleTag(modelData.code)
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 4 * 20 + 24
                        radius: 12
                        color: dialog.fillColor
                        border.width: 1
                        border.color: noteField.activeFocus ? AppColors.textPrimary : AppColors.borderLight
                        Flickable {
                            id: noteScroll
                            anchors.fill: parent
                            anchors.margins: 12
                            contentHeight: noteField.implicitHeight
                            clip: true
                            T.TextArea {
                                id: noteField
                                objectName: "feedbackNote"
                                width: noteScroll.width
                                readOnly: !cubit.canGive
                                wrapMode: TextEdit.Wrap
                                inputMethodHints: Qt.ImhNone
                                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                                color: AppColors.textPrimary
                                Accessible.name: cubit.noteHint
                                onTextChanged: if (length > cubit.maxNoteLength) remove(cubit.maxNoteLength, length)
                                Text {
                                    visible: noteField.text === "" && !noteField.preeditText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: cubit.noteHint
                                    font: noteField.font
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "feedbackNoteCounter"
                        visible: cubit.canGive
                        anchors.right: parent.right
                        text: noteField.length + "/" + cubit.maxNoteLength
                        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                    ZvPrimaryButton {
                        objectName: "feedbackSend"
                        visible: cubit.canGive
                        width: parent.width
                        implicitHeight: 56
                        brand: true
                        label: cubit.status === "saving" ? "" : "Send feedback"
                        loading: cubit.status === "saving"
                        Accessible.name: "Send feedback"
                        onTap: cubit.send(noteField.text)
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        _modalKey = AppRouter.pushModal("feedbackSheet")
        cubit.start(kind, itemId, parentKind, parentId, attempt, initialRating)
    }
    Connections {
        target: AppRouter
        function onModalClosed(key) {
            if (key === dialog._modalKey && !dialog._done) { dialog._modalKey = 0; dialog.done(undefined) }
        }
    }
    onClosed: {
        if (!_done) done(undefined)
        const finished = finishedCallback
        const result = _result
        destroy()
        if (typeof finished === "function") finished(result)
    }
}
