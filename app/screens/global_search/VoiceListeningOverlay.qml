import QtQuick
import QtQuick.Templates as T
import ClearPane
import Zolvani

// The voice search's listening layer, above the whole window and the tab
// navigation: a pulsing microphone, bars that follow the pulse (not the
// sound), the words heard so far in the field and "Cancel", with "Search"
// once there are words. It keeps no search state: its actions go to the
// screen's holder, which shows it exactly while listening.
T.Popup {
    id: overlay
    objectName: "voiceListeningOverlay"
    required property GlobalSearchScreenState holder
    required property GlobalSearchTheme theme
    readonly property string words: holder.fieldText.trim()
    // The pulse, 0 to 1 and back every 900 ms; still while the window is not shown.
    property real t: 0
    readonly property var shownIn: parent ? parent.Window.window : null

    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    visible: true
    closePolicy: T.Popup.NoAutoClose
    padding: 0

    // The field (or the microphone) had the keyboard: it gets it back when
    // listening ends.
    property var keysKept
    Component.onCompleted: keysKept = ZvKit.keepKeys(overlay, keysKept)
    Component.onDestruction: ZvKit.giveKeysBack(overlay, keysKept)
    // The layer itself takes the keyboard, so Enter is "Search" and Escape
    // "Cancel" until Tab reaches a button.
    onOpened: contentItem.forceActiveFocus()

    // Still, too, for a student who asked for less motion.
    SequentialAnimation on t {
        id: pulse
        running: overlay.visible && overlay.shownIn !== null && overlay.shownIn.visibility !== Window.Hidden
                 && overlay.shownIn.visibility !== Window.Minimized && !AppTheme.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 900; easing.type: Easing.InOutSine }
    }

    T.Overlay.modal: Item { }
    // What lies behind, blurred under the veil: the window's scene, taken
    // again only when the words in the field change, not on every pulse.
    background: Item {
        readonly property Item scene: {
            const layer = overlay.parent
            const items = layer && layer.parent ? layer.parent.children : []
            for (let i = 0; i < items.length; ++i) if (items[i] !== layer) return items[i]
            return null
        }
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: blur.active ? parent.scene : null
            live: false
            visible: false
            Connections {
                target: overlay.holder
                function onFieldTextChanged() { behind.scheduleUpdate() }
            }
        }
        Loader {
            id: blur
            anchors.fill: parent
            active: LiquidGlassShader.engineSupported && parent.scene !== null
            sourceComponent: GlassBlur { source: behind; sigma: 16; presented: true }
        }
        Rectangle { anchors.fill: parent; color: Qt.alpha(overlay.theme.background, 0.78) }
    }

    contentItem: FocusScope {
        objectName: "voiceListeningLayer"
        readonly property bool pulsing: pulse.running
        focus: true
        Keys.onEscapePressed: overlay.holder.cancelVoice()
        Keys.onReturnPressed: if (overlay.words !== "") overlay.holder.toggleVoice()
        Keys.onEnterPressed: if (overlay.words !== "") overlay.holder.toggleVoice()

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 14

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 140; height: 140
                Rectangle {
                    anchors.centerIn: parent
                    width: 96 + 44 * overlay.t; height: width; radius: width / 2
                    color: "transparent"
                    border.color: overlay.theme.hotB; border.width: 2
                    opacity: 0.6 * (1 - overlay.t)
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 96; height: 96; radius: 48
                    color: Qt.alpha(overlay.theme.voiceAmber, 0.18 + 0.22 * overlay.t)
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 72; height: 72; radius: 36
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: overlay.theme.hotB }
                        GradientStop { position: 1; color: overlay.theme.voiceAmber }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: "mic"
                        font.family: "Material Icons Round"; font.pixelSize: 32
                        color: "#FFFFFF"
                    }
                }
            }
            // The texts follow the student's text size and wrap in a narrow window.
            Text {
                width: parent.width
                text: "Listening…"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 20 * AppTheme.textScale; font.weight: Font.Bold
                color: overlay.theme.textPrimary
            }
            Text {
                width: parent.width
                text: "Speak a word, topic or exam name"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                color: overlay.theme.textSecondary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 32
                spacing: 5
                Repeater {
                    model: 7
                    Rectangle {
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        width: 5; radius: 2.5
                        height: 8 + 24 * (0.5 + 0.5 * Math.sin(2 * Math.PI * overlay.t + 0.55 * index))
                        gradient: Gradient {
                            GradientStop { position: 0; color: overlay.theme.voiceAmber }
                            GradientStop { position: 1; color: overlay.theme.hotB }
                        }
                    }
                }
            }
            Text {
                objectName: "voiceTranscript"
                width: parent.width
                visible: overlay.words !== ""
                text: "“" + overlay.words + "”"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                color: overlay.theme.textPrimary
            }
            // Side by side while both fit, one above the other when not.
            Flow {
                readonly property real oneRow: cancelButton.width + searchButton.width + spacing
                anchors.horizontalCenter: parent.horizontalCenter
                width: !searchButton.visible ? cancelButton.width
                     : oneRow <= parent.width ? oneRow : Math.max(cancelButton.width, searchButton.width)
                spacing: 12
                T.AbstractButton {
                    id: cancelButton
                    objectName: "voiceCancel"
                    width: Math.max(112, implicitContentWidth + 40); height: Math.max(42, implicitContentHeight + 16)
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Cancel"
                    ZvFocusRing { cornerRadius: height / 2 }
                    TapKeys.onTapped: clicked()
                    onClicked: overlay.holder.cancelVoice()
                    background: Rectangle {
                        radius: height / 2
                        color: overlay.theme.surface
                        border.color: overlay.theme.border
                    }
                    contentItem: Text {
                        text: "Cancel"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: overlay.theme.textPrimary
                    }
                }
                T.AbstractButton {
                    id: searchButton
                    objectName: "voiceSearch"
                    visible: overlay.words !== ""
                    width: Math.max(112, implicitContentWidth + 40); height: Math.max(42, implicitContentHeight + 16)
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Search"
                    ZvFocusRing { cornerRadius: height / 2 }
                    TapKeys.onTapped: clicked()
                    onClicked: overlay.holder.toggleVoice()
                    background: Rectangle {
                        radius: height / 2
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: overlay.theme.hotB }
                            GradientStop { position: 1; color: overlay.theme.voiceAmber }
                        }
                    }
                    contentItem: Text {
                        text: "Search"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: "#FFFFFF"
                    }
                }
            }
        }
    }
}
