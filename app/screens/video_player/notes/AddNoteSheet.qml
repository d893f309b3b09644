import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The sheet in which a note is written: text, at most one attachment (a
// photo, a board snap or a voice note) and, for a recorded class, the
// moment of the class it belongs to. Everything it shows lives in the
// panel's state, so the unsaved note survives closing and reopening.
Item {
    id: sheet
    objectName: "addNoteSheet"

    // Given by the sheet frame once the sheet is built.
    property NotesPanelState notes: null
    property bool isYoutube: false
    property Item panel: null

    implicitWidth: 360
    implicitHeight: body.item ? body.item.implicitHeight : 0

    Loader {
        id: body
        width: parent.width
        active: sheet.notes !== null
        sourceComponent: content
    }

    Component {
        id: content
        ColumnLayout {
            spacing: 12

            ZvSheetHeader {
                Layout.fillWidth: true
                title: "Add a note"
                showClose: true
            }

            RowLayout {
                objectName: "notePositionRow"
                Layout.fillWidth: true
                visible: sheet.notes.sheetPositionSeconds >= 0
                spacing: 8
                Text {
                    text: "schedule"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: sheet.notes.attachPosition ? AppColors.textPrimary : AppColors.textSecondary
                }
                Text {
                    objectName: "notePositionText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: "Add time <b>" + sheet.notes.sheetPositionText + "</b>, to jump back to this moment"
                    font.family: "Poppins"; font.pixelSize: 13
                    color: sheet.notes.attachPosition ? AppColors.textPrimary : AppColors.textSecondary
                }
                T.Switch {
                    id: positionSwitch
                    objectName: "notePositionSwitch"
                    enabled: !sheet.notes.saving
                    checked: sheet.notes.attachPosition
                    onToggled: sheet.notes.attachPosition = checked
                    implicitWidth: 44; implicitHeight: 24
                    indicator: Rectangle {
                        width: 44; height: 24; radius: 12
                        opacity: positionSwitch.enabled ? 1 : 0.5
                        color: positionSwitch.checked ? "#FFD400" : AppColors.progressBg
                        Rectangle {
                            x: positionSwitch.checked ? parent.width - width - 2 : 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20; height: 20; radius: 10; color: "white"
                        }
                    }
                }
            }
            Item { visible: sheet.notes.sheetPositionSeconds < 0; implicitHeight: 4 }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 5 * 20 + 24
                radius: 12
                color: AppColors.softBg
                border.width: noteField.activeFocus ? 2 : 1
                border.color: noteField.activeFocus ? AppColors.accentBlue
                                                    : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
                Flickable {
                    id: textScroll
                    anchors { fill: parent; margins: 12 }
                    contentHeight: noteField.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: noteField
                        objectName: "noteTextField"
                        width: textScroll.width
                        wrapMode: TextEdit.Wrap
                        readOnly: sheet.notes.saving
                        text: sheet.notes.draftText
                        onTextChanged: if (text !== sheet.notes.draftText) sheet.notes.draftText = text
                        inputMethodHints: Qt.ImhNone
                        // A note is plain prose: Tab leaves the box, as in every
                        // other field of the program, instead of typing a tab.
                        activeFocusOnTab: true
                        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                        font.family: "Poppins"; font.pixelSize: 14
                        color: AppColors.textPrimary
                        selectByMouse: true
                        onCursorRectangleChanged: {
                            if (cursorRectangle.y < textScroll.contentY) textScroll.contentY = cursorRectangle.y
                            else if (cursorRectangle.y + cursorRectangle.height > textScroll.contentY + textScroll.height)
                                textScroll.contentY = cursorRectangle.y + cursorRectangle.height - textScroll.height
                        }
                        Text {
                            visible: noteField.text.length === 0
                            text: "Write what you want to remember…"
                            font: noteField.font
                            color: AppColors.textSecondary
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ZvOutlinedPill {
                    objectName: "notePhotoPill"
                    label: sheet.notes.photoPath.length > 0 ? "Change photo" : "Add photo"
                    glyph: "photo_library"
                    onTap: if (!sheet.notes.saving) sheet.notes.pickPhoto()
                }
                ZvOutlinedPill {
                    objectName: "noteVoicePill"
                    label: sheet.notes.audioNotePath.length > 0 ? "Record again" : "Voice note"
                    glyph: "mic"
                    onTap: if (!sheet.notes.saving) voiceDialog.openFor(sheet.notes.pauseVideoForRecording())
                }
                Item { Layout.fillWidth: true }
            }

            Rectangle {
                objectName: "noteAttachmentPreview"
                Layout.fillWidth: true
                visible: sheet.notes.attachmentTitle.length > 0
                implicitHeight: previewColumn.implicitHeight + 20
                radius: 12
                color: AppColors.softBg
                ColumnLayout {
                    id: previewColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Rectangle {
                            implicitWidth: 48; implicitHeight: 48; radius: 8
                            color: sheet.notes.audioNotePath.length > 0 ? AppColors.tintBlue : AppColors.chipBg
                            clip: true
                            Image {
                                anchors.fill: parent
                                visible: sheet.notes.audioNotePath.length === 0
                                readonly property string file: sheet.notes.photoPath.length > 0 ? sheet.notes.photoPath : sheet.notes.boardSnapPath
                                source: file.length > 0 ? "file://" + file : ""
                                sourceSize.width: Math.round(96 * Screen.devicePixelRatio)
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            Text {
                                anchors.centerIn: parent
                                visible: sheet.notes.audioNotePath.length > 0
                                text: "mic"
                                font.family: "Material Icons Round"; font.pixelSize: 24
                                color: AppColors.accentBlue
                            }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "noteAttachmentTitle"
                                text: sheet.notes.attachmentTitle
                                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                text: "Saved with this note"
                                font.family: "Poppins"; font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                        T.AbstractButton {
                            id: removeButton
                            objectName: "noteRemoveAttachment"
                            enabled: !sheet.notes.saving
                            implicitWidth: 32; implicitHeight: 32
                            Accessible.role: Accessible.Button
                            Accessible.name: "Remove attachment"
                            onClicked: sheet.notes.removeAttachment()
                            contentItem: Text {
                                text: "close"
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.family: "Material Icons Round"; font.pixelSize: 20
                                color: AppColors.textSecondary
                                opacity: removeButton.enabled ? 1 : 0.4
                            }
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: sheet.notes.audioNotePath.length > 0
                        visible: active
                        // Keyed by the file: a new recording gets a new player.
                        property string key: sheet.notes.audioNotePath
                        onKeyChanged: if (active) { active = false; active = Qt.binding(() => sheet.notes.audioNotePath.length > 0) }
                        sourceComponent: AudioPlayerWidget { audioPath: sheet.notes.audioNotePath }
                    }
                }
            }

            Text {
                objectName: "noteSaveError"
                Layout.fillWidth: true
                visible: sheet.notes.saveError.length > 0
                text: sheet.notes.saveError
                wrapMode: Text.WordWrap
                color: "#E5484D"
                font.family: "Poppins"; font.pixelSize: 13
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                NoteSheetButton {
                    objectName: "snapBoardButton"
                    visible: !sheet.isYoutube && sheet.notes.canSnapBoard
                    Layout.fillWidth: true
                    label: sheet.notes.boardSnapPath.length > 0 ? "Snap again" : "Snap the board"
                    fill: AppColors.softBg
                    textColor: AppColors.textPrimary
                    busy: sheet.notes.snapping
                    enabled: !sheet.notes.saving && !sheet.notes.snapping
                    onClicked: sheet.notes.snapTheBoard()
                }
                NoteSheetButton {
                    objectName: "saveNoteButton"
                    Layout.fillWidth: true
                    label: sheet.notes.saving ? "Saving…" : "Save note"
                    busy: sheet.notes.saving
                    enabled: !sheet.notes.saving && !sheet.notes.snapping
                    onClicked: sheet.notes.saveNote()
                }
            }

            VoiceNoteDialog {
                id: voiceDialog
                onFinished: (path, videoWasPlaying) => sheet.notes.recordingFinished(path, videoWasPlaying)
            }
        }
    }
}
