import QtQuick
import QtQuick.Templates as T
import Zolvani

// The chapter panel: "All" and each chapter with its test count; the
// selected entry marked.
Rectangle {
    id: panel
    property string caption
    property var entries: []
    property real maxHeight: 400
    signal pick(string chapterId)
    readonly property bool dark: AppColors.dark
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: dark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E4DA"
    height: Math.min(list.contentHeight + 20, maxHeight)
    signal closeAsked()
    // One of the entries has the keyboard (the list is a focus scope).
    readonly property bool hasKeys: list.activeFocus || panel.activeFocus
    // The keys on the selected entry, so the panel is the next stop of the
    // keyboard whatever lies behind it.
    function takeKeys() {
        let at = 0
        for (let i = 0; i < entries.length; ++i) if (entries[i].selected) at = i
        list.forceLayout()
        list.positionViewAtIndex(at, ListView.Contain)
        const entry = list.itemAtIndex(at)
        if (entry) entry.forceActiveFocus(Qt.TabFocusReason)
        else panel.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onEscapePressed: event => { if (!event.isAutoRepeat) panel.closeAsked() }

    ListView {
        id: list
        objectName: "practicePickList"
        anchors { fill: parent; topMargin: 10; bottomMargin: 10 }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        header: Text {
            textFormat: Text.PlainText
            leftPadding: 16; bottomPadding: 6
            text: panel.caption
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; font.letterSpacing: 1.2
            color: AppColors.textTertiary
        }
        model: panel.entries
        delegate: T.AbstractButton {
            id: entry
            required property var modelData
            required property int index
            objectName: "practicePickEntry_" + index
            width: list.width
            height: 44
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            onClicked: panel.pick(modelData.id)
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: modelData.selected
            contentItem: Item {
                Rectangle {
                    id: radio
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 11
                    color: entry.modelData.selected ? (panel.dark ? "#F5F3EE" : "#16140F") : "transparent"
                    border.width: entry.modelData.selected ? 0 : 1.5
                    border.color: panel.dark ? "#B4B2A9" : "#D5CFC4"
                    Rectangle {
                        visible: entry.modelData.selected
                        anchors.centerIn: parent
                        width: 8; height: 8; radius: 4
                        color: panel.dark ? "#2A2A2E" : "white"
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors { left: radio.right; leftMargin: 14; right: pill.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: entry.modelData.label
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 15
                    font.weight: entry.modelData.selected ? Font.Bold : Font.Medium
                    color: panel.dark ? "#F5F3EE" : "#16140F"
                }
                Rectangle {
                    id: pill
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    radius: 8
                    width: countText.implicitWidth + 14; height: countText.implicitHeight + 4
                    color: panel.dark ? "#2A2A2E" : "#F4F3F0"
                    Text {
                        id: countText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: entry.modelData.count
                        font.family: "Poppins"; font.pixelSize: 12
                        font.weight: entry.modelData.selected ? Font.ExtraBold : Font.DemiBold
                        color: AppColors.textPrimary
                    }
                }
            }
            ZvFocusRing { cornerRadius: 8 }
        }
    }
}
