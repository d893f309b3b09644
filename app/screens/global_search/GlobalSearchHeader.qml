import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The frosted bar of the search page: back, the search field with its clear
// and microphone buttons, and the facet chips. It keeps no search state:
// edits, submits, the microphone and chip taps go to the screen's holder.
Rectangle {
    id: header
    required property GlobalSearchScreenState holder
    signal back()
    readonly property alias field: field
    GlobalSearchTheme { id: gs; isDark: header.AppColors.dark }
    color: gs.glass
    implicitHeight: column.implicitHeight + 16

    function showText(value) {
        if (field.text !== value) field.text = value
        field.cursorPosition = value.length
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: gs.border
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            T.AbstractButton {
                id: backButton
                objectName: "globalSearchBack"
                width: 44; height: 44
                focusPolicy: Qt.StrongFocus
                ZvFocusRing { cornerRadius: height / 2 }
                Accessible.role: Accessible.Button
                Accessible.name: "Back"
                TapKeys.onTapped: clicked()
                onClicked: header.back()
                background: Rectangle {
                    radius: width / 2
                    color: gs.surface
                    border.width: 1; border.color: gs.border
                }
                contentItem: Text {
                    text: "arrow_back"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: gs.textPrimary
                }
            }

            Rectangle {
                id: pill
                width: parent.width - backButton.width - parent.spacing
                height: 44
                radius: height / 2
                color: gs.surface
                border.width: field.activeFocus ? 1.5 : 1
                border.color: field.activeFocus ? gs.accentLine : gs.border
                Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
                Rectangle {
                    z: -1
                    anchors { fill: parent; margins: -3 }
                    radius: height / 2
                    color: "transparent"
                    border.width: 3
                    border.color: gs.accentRing
                    opacity: field.activeFocus ? 1 : 0
                    Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 180 } }
                }
                Text {
                    id: searchIcon
                    anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                    text: "search"
                    font.family: "Material Icons Round"; font.pixelSize: 19
                    color: gs.textSecondary
                }
                C.TextField {
                    id: field
                    objectName: "globalSearchField"
                    anchors {
                        left: searchIcon.right; leftMargin: 8; verticalCenter: parent.verticalCenter
                        right: clearButton.visible ? clearButton.left : mic.left; rightMargin: 6
                    }
                    padding: 0
                    placeholderText: "Course, Ebook, SSC CGL…"
                    placeholderTextColor: gs.textTertiary
                    color: gs.textPrimary
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    EnterKey.type: Qt.EnterKeySearch
                    cursorDelegate: Rectangle { width: 2; color: gs.accent; visible: field.cursorVisible }
                    background: null
                    Accessible.name: "Search"
                    onTextChanged: header.holder.fieldEdited(text)
                    onCursorPositionChanged: header.holder.fieldEdited(text)
                    onAccepted: header.holder.runTerm(text)
                    // Escape empties the field first; on an empty one it goes back.
                    Keys.onEscapePressed: event => {
                        if (text !== "") clearButton.clicked()
                        else event.accepted = false
                    }
                }
                ZvSearchClear {
                    id: clearButton
                    objectName: "globalSearchClear"
                    field: field
                    anchors { right: mic.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    width: 28; height: 28
                    fill: Qt.alpha(gs.textSecondary, 0.18)
                    glyphColor: gs.textSecondary
                    glyphSize: 15
                }
                T.AbstractButton {
                    id: mic
                    objectName: "globalSearchMic"
                    anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
                    width: 34; height: 34
                    focusPolicy: Qt.StrongFocus
                    ZvFocusRing { cornerRadius: height / 2 }
                    Accessible.role: Accessible.Button
                    Accessible.name: header.holder.listening ? "Stop voice search" : "Voice search"
                    TapKeys.onTapped: clicked()
                    onClicked: header.holder.toggleVoice()
                    background: Rectangle {
                        radius: width / 2
                        color: header.holder.listening ? gs.hotB : Qt.alpha(gs.textSecondary, 0.08)
                        gradient: header.holder.listening ? hot : null
                        Gradient {
                            id: hot
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: gs.hotB }
                            GradientStop { position: 1; color: gs.voiceAmber }
                        }
                    }
                    contentItem: Text {
                        text: header.holder.listening ? "mic_off" : "mic"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons Round"; font.pixelSize: 18
                        color: header.holder.listening ? "#FFFFFF" : gs.textSecondary
                    }
                }
            }
        }

        ListView {
            id: chips
            objectName: "globalSearchChips"
            width: parent.width
            height: count > 0 ? 34 : 0
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: header.holder.facets
            activeFocusOnTab: false
            delegate: T.AbstractButton {
                id: chip
                required property var modelData
                required property int index
                objectName: "globalSearchChip_" + modelData.id
                readonly property bool selected: header.holder.facet === modelData.id
                readonly property color accent: gs.isDark ? modelData.darkColor : modelData.lightColor
                height: 34
                implicitWidth: chipLabel.implicitWidth + 28
                focusPolicy: Qt.StrongFocus
                ZvFocusRing { cornerRadius: height / 2 }
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checked: selected
                TapKeys.onTapped: clicked()
                onClicked: header.holder.selectFacet(modelData.id)
                onActiveFocusChanged: if (activeFocus) chips.positionViewAtIndex(index, ListView.Contain)
                background: Rectangle {
                    radius: height / 2
                    color: chip.selected ? chip.accent : gs.surface
                    border.width: 1
                    border.color: chip.selected ? chip.accent : gs.border
                    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 160 } }
                }
                contentItem: Text {
                    id: chipLabel
                    text: chip.modelData.label
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: chip.selected ? gs.selectedChipText : gs.textSecondary
                }
            }
        }
    }
}
