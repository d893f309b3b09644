import QtQuick
import QtQuick.Dialogs
import QtQuick.Templates as T
import Zolvani

// The bottom bar of a chat that is not a channel: the paper clip with its
// five choices, the growing text field and the send button (a microphone
// while the field is empty). Enter sends; Shift+Enter starts a new line.
Rectangle {
    id: bar
    objectName: "chatComposer"
    property QtObject cubit
    readonly property alias composer: composer
    readonly property color borderColor: AppColors.dark ? "#263044" : "#E2E8F0"
    readonly property color mutedColor: AppColors.dark ? "#94A3B8" : "#64748B"
    implicitHeight: Math.min(120, field.implicitHeight + 20) + 16
    color: AppColors.dark ? "#161C2C" : "white"
    Rectangle { width: parent.width; height: 0.8; color: bar.borderColor }

    ChatComposer { id: composer; cubit: bar.cubit }
    // The button's change between microphone and send.
    SequentialAnimation {
        id: swap
        NumberAnimation { target: action; property: "scale"; to: 0.6; duration: 100 }
        NumberAnimation { target: action; property: "scale"; to: 1; duration: 100 }
    }
    Connections { target: composer; function onHasTextChanged() { if (!ThemeSettings.reduceMotion) swap.restart() } }

    function sendNow() {
        if (composer.send(field.text)) field.clear()
    }
    function attach(choice) {
        if (choice === "camera") composer.pickImage(true)
        else if (choice === "gallery") composer.pickImage(false)
        else if (choice === "document") { fileDialog.audio = false; fileDialog.open() }
        else if (choice === "audio") { fileDialog.audio = true; fileDialog.open() }
        else if (choice === "poll") composer.choosePoll()
    }

    FileDialog {
        id: fileDialog
        property bool audio: false
        nameFilters: audio ? ["Audio (*.mp3 *.m4a *.aac *.wav *.ogg *.opus *.flac)"] : ["All files (*)"]
        onAccepted: composer.sendFile(selectedFile, audio)
    }

    Row {
        x: 10; y: 8
        width: parent.width - 20
        spacing: 8
        T.AbstractButton {
            id: clip
            objectName: "composerAttach"
            anchors.bottom: parent.bottom
            width: 40; height: 44
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Attach"
            TapKeys.onTapped: attachSheet.open()
            onClicked: attachSheet.open()
            contentItem: Text { text: "attach_file"; font.family: "Material Icons Round"; font.pixelSize: 22; color: bar.mutedColor; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            ZvFocusRing { cornerRadius: 20 }
        }
        Rectangle {
            width: parent.width - clip.width - action.width - 16
            height: Math.min(120, field.implicitHeight + 20)
            radius: 22
            color: AppColors.dark ? "#1E2433" : "#F1F5F9"
            border.width: 0.8; border.color: field.activeFocus ? "#0066EB" : bar.borderColor
            Flickable {
                id: flick
                anchors.fill: parent; anchors.margins: 10; anchors.leftMargin: 16; anchors.rightMargin: 16
                contentHeight: field.implicitHeight
                clip: true
                TextEdit {
                    id: field
                    objectName: "composerField"
                    width: flick.width
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                    color: AppColors.dark ? "#F8FAFC" : "#0F172A"
                    activeFocusOnTab: true
                    onTextChanged: composer.textEdited(text)
                    onCursorRectangleChanged: if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height) flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    Keys.onReturnPressed: (event) => { if (event.modifiers & Qt.ShiftModifier) event.accepted = false; else bar.sendNow() }
                    Keys.onEnterPressed: (event) => bar.sendNow()
                    Text { visible: field.text === ""; text: "Message..."; font.pixelSize: 14; color: bar.mutedColor }
                }
            }
        }
        T.AbstractButton {
            id: action
            objectName: composer.hasText ? "composerSend" : "composerMic"
            anchors.bottom: parent.bottom
            width: 42; height: 42
            focusPolicy: composer.hasText ? Qt.TabFocus : Qt.NoFocus
            Accessible.role: Accessible.Button
            Accessible.name: composer.hasText ? "Send" : "Voice message"
            TapKeys.onTapped: bar.sendNow()
            onClicked: bar.sendNow()
            background: Rectangle { radius: 21; color: "#0066EB" }
            contentItem: Text { text: composer.hasText ? "send" : "mic"; font.family: "Material Icons Round"; font.pixelSize: composer.hasText ? 19 : 20; color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            ZvFocusRing { cornerRadius: 21 }
        }
    }

    QtObject {
        id: attachSheet
        function open() {
            ZvSheets.show(bar, attachBody, {chosenCallback: function(choice) { bar.attach(choice) }}, {scroll: false}, null)
        }
    }
    Component {
        id: attachBody
        Column {
            objectName: "attachSheet"
            property var sheet
            property var chosenCallback
            spacing: 12
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 4; radius: 2; color: bar.borderColor }
            Row {
                id: choices
                width: parent.width
                readonly property var entries: [
                    {key: "camera", label: "Camera", glyph: "photo_camera", tint: "#F59E0B"},
                    {key: "gallery", label: "Gallery", glyph: "photo_library", tint: "#10B981"},
                    {key: "document", label: "Document", glyph: "description", tint: "#3B82F6"},
                    {key: "audio", label: "Audio", glyph: "headphones", tint: "#EC4899"},
                    {key: "poll", label: "Poll", glyph: "bar_chart", tint: "#8B5CF6"}]
                Repeater {
                    model: choices.entries
                    delegate: T.AbstractButton {
                        id: option
                        required property var modelData
                        objectName: "attach_" + modelData.key
                        width: choices.width / 5; height: 84
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        function choose() {
                            const body = option.parent.parent
                            const key = modelData.key
                            body.sheet.done(undefined)
                            body.chosenCallback(key)
                        }
                        TapKeys.onTapped: choose()
                        onClicked: choose()
                        contentItem: Column {
                            spacing: 8
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 54; height: 54; radius: 27
                                color: Qt.alpha(option.modelData.tint, AppColors.dark ? 0.18 : 0.12)
                                border.width: 1; border.color: Qt.alpha(option.modelData.tint, AppColors.dark ? 0.35 : 0.2)
                                Text { anchors.centerIn: parent; text: option.modelData.glyph; font.family: "Material Icons Round"; font.pixelSize: 24; color: option.modelData.tint }
                            }
                            Text { anchors.horizontalCenter: parent.horizontalCenter; text: option.modelData.label; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.Medium; color: AppColors.textPrimary }
                        }
                        ZvFocusRing { cornerRadius: 12 }
                    }
                }
            }
        }
    }
}
