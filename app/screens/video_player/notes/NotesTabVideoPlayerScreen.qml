import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The student's private notebook of one class, beside the player (always
// open) or under it in the stacked layout (collapsible, starts collapsed).
// Every input is fixed for the panel's life; both places hand it the same
// holder, so notes loaded once survive rebuilds and layout switches.
Item {
    id: panel
    objectName: "notesPanel"

    required property string classId
    property string userId: ""
    // The playback element (AppropriateVideoPlayer); may be null.
    property var playerKey: null
    property bool isYoutube: false
    property bool collapsible: false
    required property ClassNotesHolder notesHolder

    readonly property alias state_: notesState
    property var _sheet: null

    implicitWidth: 360
    implicitHeight: header.height + (notesState.collapsed ? 0 : body.implicitHeight + 8)
    clip: true

    NotesPanelState {
        id: notesState
        classId: panel.classId
        userId: panel.userId
        playerKey: panel.playerKey
        isYoutube: panel.isYoutube
        collapsible: panel.collapsible
        notesHolder: panel.notesHolder
        onNoteSaved: if (panel._sheet) panel._sheet.done(true)
    }

    function openAddNoteSheet() {
        notesState.openAddNoteSheet()
        panel._sheet = ZvSheets.show(panel, addNoteSheet, {notes: notesState, isYoutube: panel.isYoutube, panel: panel},
                                     {}, function() { if (panel) panel._sheet = null })
    }

    // The sheet lives over the window: it goes with its panel.
    Component.onDestruction: if (_sheet) _sheet.done(undefined)

    Component {
        id: addNoteSheet
        AddNoteSheet {}
    }

    Item {
        id: header
        objectName: "notesHeader"
        width: parent.width
        height: 52
        MouseArea {
            anchors.fill: parent
            enabled: panel.collapsible
            onClicked: notesState.toggleCollapsed()
        }
        RowLayout {
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            spacing: 8
            Text {
                visible: panel.collapsible
                text: notesState.collapsed ? "expand_more" : "expand_less"
                font.family: "Material Icons Round"; font.pixelSize: 22
                color: AppColors.textSecondary
            }
            Text {
                objectName: "notesTitle"
                text: "My notes"
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Rectangle {
                objectName: "notesCount"
                visible: !notesState.loading
                implicitWidth: Math.max(22, countText.implicitWidth + 12); implicitHeight: 22; radius: 11
                color: AppColors.chipBg
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: notesState.count
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
            }
            Item { Layout.fillWidth: true }
            T.AbstractButton {
                id: addPill
                objectName: "addNoteButton"
                enabled: !notesState.saving
                implicitHeight: 34
                implicitWidth: addRow.implicitWidth + 24
                Accessible.role: Accessible.Button
                Accessible.name: addLabel.text
                onClicked: panel.openAddNoteSheet()
                // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
                TapKeys.onTapped: if (enabled) clicked()
                ZvFocusRing { cornerRadius: addPill.height / 2 }
                background: Rectangle {
                    radius: height / 2
                    color: "#FFD400"
                    opacity: addPill.enabled ? 1 : 0.6
                }
                contentItem: Item {
                    Row {
                        id: addRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "add"
                            font.family: "Material Icons Round"; font.pixelSize: 18
                            color: "#16140F"
                        }
                        Text {
                            id: addLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: notesState.saving ? "Saving…" : "Add note"
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                            color: "#16140F"
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: scroller
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !notesState.collapsed
        contentHeight: body.implicitHeight + 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: body
            x: 12
            width: scroller.width - 24
            spacing: 10

            ZvSpinner {
                objectName: "notesLoading"
                visible: notesState.loading
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                objectName: "notesEmptyHint"
                visible: !notesState.loading && notesState.count === 0
                width: parent.width
                topPadding: 12; bottomPadding: 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Capture key formulas, take video screenshots, or record voice notes while watching."
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            Repeater {
                model: notesState.loading ? null : notesState.noteModel
                delegate: NoteCard {
                    required property var model
                    width: body.width
                    note: model.note
                    onDeleteRequested: notesState.deleteNote(note.id)
                    onSeekRequested: notesState.seekTo(note.positionSeconds)
                }
            }
        }
    }
}
