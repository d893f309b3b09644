import QtQuick
import QtQuick.Templates as T
import Zolvani

// The chapter tags of a subject ("All" first) and the button that opens the
// chapter panel. The selected tag is brought into view when the selection
// changes.
Rectangle {
    id: bar
    property var tags: []
    property bool panelOpen: false
    signal pick(string chapterId)
    signal togglePanel()
    // The keys back on the button that opened the panel.
    function focusToggle() { toggle.forceActiveFocus(Qt.TabFocusReason) }
    readonly property bool dark: AppColors.dark
    readonly property color closedBorder: dark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E4DA"
    readonly property int selectedIndex: {
        for (let i = 0; i < tags.length; ++i) if (tags[i].selected) return i
        return 0
    }
    height: 54
    radius: 16
    color: AppColors.containerColor
    border.width: panelOpen ? 1.5 : 1
    border.color: panelOpen ? AppColors.textPrimary : closedBorder

    onSelectedIndexChanged: Qt.callLater(function() { strip.positionViewAtIndex(bar.selectedIndex, ListView.Contain) })

    ListView {
        id: strip
        objectName: "practiceChapterTagStrip"
        anchors { left: parent.left; leftMargin: 6; right: toggle.left; rightMargin: 6; top: parent.top; topMargin: 6; bottom: parent.bottom; bottomMargin: 6 }
        orientation: ListView.Horizontal
        clip: true
        spacing: 6
        footer: Item { width: 24; height: 1 }
        boundsBehavior: Flickable.StopAtBounds
        model: bar.tags
        delegate: T.AbstractButton {
            id: tag
            required property var modelData
            required property int index
            objectName: "practiceChapterTag_" + index
            height: strip.height
            implicitWidth: tagRow.implicitWidth + 28
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            onClicked: bar.pick(modelData.id)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.checkable: true
            Accessible.checked: modelData.selected
            background: Rectangle {
                radius: 10
                color: tag.modelData.selected ? (bar.dark ? "#F5F3EE" : "#16140F") : AppColors.containerColor
                border.width: tag.modelData.selected ? 0 : 1
                border.color: bar.closedBorder
            }
            contentItem: Item {
                Row {
                    id: tagRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: tag.modelData.label
                        font.family: "Poppins"; font.pixelSize: 14
                        font.weight: tag.modelData.selected ? Font.Bold : Font.Medium
                        color: tag.modelData.selected ? (bar.dark ? "#16140F" : "white") : AppColors.textPrimary
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 8
                        width: count.implicitWidth + 12; height: count.implicitHeight + 2
                        color: tag.modelData.selected ? (bar.dark ? Qt.rgba(0.086, 0.078, 0.059, 0.12) : Qt.rgba(1, 1, 1, 0.16)) : AppColors.chipBg
                        Text {
                            id: count
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: tag.modelData.count
                            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                            color: tag.modelData.selected ? (bar.dark ? "#3A372F" : Qt.rgba(1, 1, 1, 0.75)) : AppColors.textSecondary
                        }
                    }
                }
            }
            ZvFocusRing { cornerRadius: 10 }
        }
    }

    // The strip fades out over its last part.
    Rectangle {
        anchors { right: strip.right; top: strip.top; bottom: strip.bottom }
        width: strip.width * 0.14
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppColors.withOpacity(AppColors.containerColor, 0) }
            GradientStop { position: 1; color: AppColors.containerColor }
        }
    }
    T.AbstractButton {
        id: toggle
        objectName: "practiceChapterPanelToggle"
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        width: 42; height: 42
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        onClicked: bar.togglePanel()
        Accessible.role: Accessible.Button
        Accessible.name: bar.panelOpen ? "Close chapters" : "All chapters"
        background: Rectangle { radius: 10; color: AppColors.containerColor; border.width: 1; border.color: bar.closedBorder }
        contentItem: Text {
            text: bar.panelOpen ? "keyboard_arrow_up" : "keyboard_arrow_down"
            font.family: "Material Icons"; font.pixelSize: 22
            color: AppColors.textPrimary
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
        ZvFocusRing { cornerRadius: 10 }
    }
}
