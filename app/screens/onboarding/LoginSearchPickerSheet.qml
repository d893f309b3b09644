import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A searchable list in the sign-in look: the handle, the title with a close
// button, the search field and the rows that contain the query, in the
// order given. A tap on a row closes the sheet with that item.
ColumnLayout {
    id: picker
    objectName: "loginSearchPicker"
    property var sheet
    property string title
    property string searchHint
    property var items: []
    property var labelOf: function(item) { return String(item) }
    property var selected
    property string query: ""

    readonly property var labels: items.map(i => String(labelOf(i)))
    readonly property string selectedLabel: selected === undefined || selected === null ? "" : String(labelOf(selected))
    readonly property var matches: SignInRules.searchPickerMatches(labels, query)
    spacing: 10
    function pickMarked() {
        if (list.currentIndex >= 0 && list.currentIndex < matches.length) sheet.done(items[matches[list.currentIndex]])
    }
    // The frame takes the palette's background and 88 % of the height.
    onSheetChanged: if (sheet) {
        sheet.surfaceColor = Qt.binding(function() { return picker.LoginPalette.background })
        sheet.fillFraction = 0.88
        if (sheet.opened) input.forceActiveFocus()
    }
    // The sheet opens with the keyboard in its search, so typing narrows at once.
    Connections {
        target: picker.sheet
        // No sheet yet while the content is made.
        ignoreUnknownSignals: true
        function onOpened() { input.forceActiveFocus() }
    }

    LoginSheetHandle { Layout.alignment: Qt.AlignHCenter }

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "loginPickerTitle"
            Layout.fillWidth: true
            text: picker.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.bold: true
            color: LoginPalette.ink
        }
        T.AbstractButton {
            objectName: "loginPickerClose"
            implicitWidth: 36; implicitHeight: 36
            Accessible.name: "Close"
            onClicked: picker.sheet.done(undefined)
            background: Rectangle { radius: 18; color: LoginPalette.faded(LoginPalette.line, 0.35) }
            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: LoginPalette.ink
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 14
        color: LoginPalette.faded(LoginPalette.line, 0.18)
        border.width: input.activeFocus ? 1.5 : 1
        border.color: input.activeFocus ? LoginPalette.ink : LoginPalette.line
        Text {
            x: 12; anchors.verticalCenter: parent.verticalCenter
            text: "search"; font.family: "Material Icons Round"; font.pixelSize: 20; color: LoginPalette.mutedInk
        }
        TextInput {
            id: input
            objectName: "loginPickerQuery"
            x: 42; width: parent.width - 54
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            focus: true
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            font.pixelSize: 15
            color: LoginPalette.ink
            onTextChanged: { picker.query = text; list.currentIndex = 0 }
            // The keyboard picks too: Up and Down move the marked row, Enter
            // takes it (the first match until moved).
            Keys.onDownPressed: list.currentIndex = Math.min(list.currentIndex + 1, picker.matches.length - 1)
            Keys.onUpPressed: list.currentIndex = Math.max(list.currentIndex - 1, 0)
            TapKeys.onTapped: picker.pickMarked()
            Text {
                visible: input.text === ""
                text: picker.searchHint
                textFormat: Text.PlainText
                font: input.font
                color: LoginPalette.mutedInk
            }
        }
    }

    ListView {
        id: list
        objectName: "loginPickerList"
        visible: picker.matches.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: picker.matches
        // Scrolling the list puts the keyboard away.
        onMovementStarted: input.focus = false
        delegate: T.AbstractButton {
            id: row
            objectName: "loginPickerRow"
            required property int modelData
            required property int index
            readonly property string label: picker.labels[modelData]
            readonly property bool isSelected: picker.selectedLabel !== "" && label === picker.selectedLabel
            width: list.width
            implicitHeight: 52
            Accessible.role: Accessible.Button
            Accessible.name: label
            Accessible.checked: isSelected
            onClicked: picker.sheet.done(picker.items[modelData])
            background: Rectangle {
                color: row.pressed || row.ListView.isCurrentItem ? LoginPalette.faded(LoginPalette.ink, 0.06) : "transparent"
                Rectangle { visible: row.index > 0; width: parent.width; height: 1; color: LoginPalette.faded(LoginPalette.line, 0.6) }
            }
            contentItem: RowLayout {
                Text {
                    Layout.fillWidth: true
                    text: row.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.bold: row.isSelected
                    color: LoginPalette.ink
                }
                Text {
                    objectName: "loginPickerCheck"
                    visible: row.isSelected
                    text: "check"; font.family: "Material Icons Round"; font.pixelSize: 20; color: LoginPalette.accent
                }
            }
        }
    }

    Text {
        objectName: "loginPickerNoMatches"
        visible: picker.matches.length === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        verticalAlignment: Text.AlignTop
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: SignInRules.searchPickerNoMatches(picker.query)
        font.pixelSize: 14
        color: LoginPalette.mutedInk
    }
}
