import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The voice-note dialogs: the first offers "Tap to Record"; while recording
// a second one, which a tap outside does not close, counts the time and
// ends with Discard (the first stays for another try) or Save (both close
// with the file). `finished` gets the file's path, or "" for nothing.
Item {
    id: root
    signal finished(string path, bool videoWasPlaying)
    property bool _videoWasPlaying: false
    property string _result: ""
    readonly property alias recorder: recorderState
    readonly property alias firstDialog: first
    readonly property alias recordingDialog: recording

    function openFor(videoWasPlaying) {
        _videoWasPlaying = videoWasPlaying
        _result = ""
        first.open()
    }

    VoiceNoteDialogState {
        id: recorderState
        onSaved: path => { root._result = path; recording.close(); first.close() }
    }
    Connections {
        target: recorderState
        function onChanged() {
            if (recorderState.recording && !recording.opened && first.opened) recording.open()
            if (!recorderState.recording && !recorderState.busy && recording.opened) recording.close()
        }
    }

    T.Popup {
        id: first
        objectName: "voiceNoteDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 320, 360)
        implicitHeight: firstBody.implicitHeight + topPadding + bottomPadding
        modal: true
        dim: true
        padding: 20
        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
        T.Overlay.modal: Rectangle { color: "#8A000000" }
        onClosed: root.finished(root._result, root._videoWasPlaying)
        background: Rectangle { radius: 20; color: AppColors.dark ? "#151C2C" : "white" }
        contentItem: ColumnLayout {
            id: firstBody
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: "Voice Note"
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                    color: AppColors.dark ? "white" : "#0B1538"
                }
                T.AbstractButton {
                    objectName: "voiceNoteClose"
                    implicitWidth: 32; implicitHeight: 32
                    Accessible.role: Accessible.Button
                    Accessible.name: "Close"
                    onClicked: first.close()
                    contentItem: Text {
                        text: "close"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons Round"; font.pixelSize: 20
                        color: AppColors.dark ? "white" : "#0B1538"
                    }
                }
            }
            T.AbstractButton {
                id: micTarget
                objectName: "voiceNoteRecordTarget"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 76; implicitHeight: 76
                Accessible.role: Accessible.Button
                Accessible.name: "Tap to Record Audio"
                onClicked: recorderState.tapToRecord()
                background: Rectangle {
                    radius: width / 2
                    color: Qt.rgba(0, 0.4, 0.92, 0.12)
                    border.width: 2
                    border.color: "#0066EB"
                }
                contentItem: Text {
                    text: "mic"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Material Icons Round"; font.pixelSize: 34
                    color: "#0066EB"
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Tap to Record Audio"
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                color: AppColors.dark ? "white" : "#0B1538"
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Record clear audio notes for quick revisions later."
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.dark ? "#B3FFFFFF" : "#5B6478"
            }
        }
    }

    T.Popup {
        id: recording
        objectName: "voiceRecordingDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 320, 360)
        implicitHeight: recordingBody.implicitHeight + topPadding + bottomPadding
        modal: true
        dim: true
        padding: 20
        closePolicy: T.Popup.NoAutoClose
        T.Overlay.modal: Rectangle { color: "#8A000000" }
        background: Rectangle { radius: 20; color: AppColors.dark ? "#151C2C" : "white" }
        contentItem: ColumnLayout {
            id: recordingBody
            spacing: 14
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                Rectangle { width: 10; height: 10; radius: 5; color: "#F44336"; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "RECORDING"
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                    font.letterSpacing: 1.2
                    color: "#F44336"
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 80; height: 80; radius: 40
                color: "#F44336"
                Text {
                    anchors.centerIn: parent
                    text: "mic"
                    font.family: "Material Icons Round"; font.pixelSize: 36
                    color: "white"
                }
            }
            Text {
                objectName: "voiceRecordingElapsed"
                Layout.alignment: Qt.AlignHCenter
                text: recorderState.elapsedText
                font.family: "Poppins"; font.pixelSize: 34; font.weight: Font.Bold
                color: AppColors.dark ? "white" : "#0B1538"
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Speak clearly into your microphone"
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.dark ? "#B3FFFFFF" : "#5B6478"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                T.AbstractButton {
                    id: discardButton
                    objectName: "voiceDiscardButton"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    enabled: !recorderState.busy
                    Accessible.role: Accessible.Button
                    Accessible.name: "Discard"
                    onClicked: recorderState.discard()
                    background: Rectangle { radius: 22; color: "transparent"; border.width: 1.5; border.color: "#FF5252" }
                    contentItem: Text {
                        text: "Discard"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                        color: "#FF5252"
                    }
                }
                T.AbstractButton {
                    id: saveButton
                    objectName: "voiceSaveButton"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    enabled: !recorderState.busy
                    Accessible.role: Accessible.Button
                    Accessible.name: "Save"
                    onClicked: recorderState.save()
                    background: Rectangle { radius: 22; color: "#0066EB" }
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            Text { text: "check"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: "Save"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
            }
        }
    }
}
