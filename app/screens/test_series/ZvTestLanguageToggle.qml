import QtQuick
import QtQuick.Templates as T
import Zolvani

// The question-language choice: segments for two languages or fewer, a
// chip with a menu for more. `languages` holds {value, label} pairs. Tab
// reaches every segment or the chip; Enter chooses or opens, and the menu
// opens on the current language with Up and Down to move.
Item {
    id: picker
    property var languages: []
    property string selected
    // Off for a copy that is not on screen (a page beside the current one).
    property bool tabStop: true
    signal changed(string value)
    readonly property bool segmented: languages.length <= 2
    readonly property int selectedIndex: {
        for (let i = 0; i < languages.length; ++i) if (languages[i].value === selected) return i
        return -1
    }
    implicitWidth: segmented ? segments.implicitWidth + 6 : chip.implicitWidth
    implicitHeight: segmented ? 32 : 30

    Rectangle {
        visible: picker.segmented
        anchors.fill: parent
        radius: height / 2
        color: AppColors.dark ? "#22FFFFFF" : "#14000000"
        Accessible.role: Accessible.Grouping
        Accessible.name: "Question language"
        Row {
            id: segments
            anchors.centerIn: parent
            Repeater {
                model: picker.segmented ? picker.languages : []
                T.AbstractButton {
                    id: segment
                    required property var modelData
                    required property int index
                    readonly property bool chosen: index === picker.selectedIndex
                    objectName: "languageSegment_" + modelData.value
                    width: Math.max(30, segLabel.implicitWidth + 16); height: 26
                    focusPolicy: picker.tabStop ? Qt.TabFocus : Qt.NoFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checked: chosen
                    onClicked: if (!chosen) picker.changed(modelData.value)
                    background: Rectangle { radius: 13; color: segment.chosen ? AppColors.textPrimary : "transparent" }
                    contentItem: Text {
                        id: segLabel
                        text: segment.modelData.label
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.bold: true; font.pixelSize: 12
                        color: segment.chosen ? AppColors.backgroundColor : AppColors.textSecondary
                    }
                    ZvFocusRing { cornerRadius: 13 }
                }
            }
        }
    }

    T.AbstractButton {
        id: chip
        visible: !picker.segmented
        objectName: "languageChip"
        implicitWidth: chipRow.implicitWidth + 20
        height: 30
        focusPolicy: picker.tabStop ? Qt.TabFocus : Qt.NoFocus
        TapKeys.onTapped: clicked()
        onClicked: menu.open()
        background: Rectangle { radius: 15; color: AppColors.dark ? "#22FFFFFF" : "#14000000" }
        ZvFocusRing { cornerRadius: 15 }
        readonly property string shown: picker.languages.length === 0 ? ""
            : picker.languages[Math.max(0, picker.selectedIndex)].label
        Accessible.role: Accessible.Button
        Accessible.name: "Question language " + shown
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 2
            Text { text: chip.shown; font.bold: true; font.pixelSize: 12; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
        T.Popup {
            id: menu
            y: parent ? parent.height + 4 : 0
            width: 120
            padding: 4
            focus: true
            onOpened: {
                const item = menuItems.itemAt(Math.max(0, picker.selectedIndex))
                if (item) item.forceActiveFocus(Qt.TabFocusReason)
            }
            onClosed: if (chip.visible) chip.forceActiveFocus(Qt.TabFocusReason)
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            background: Rectangle { radius: 6; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
            contentItem: Column {
                Repeater {
                    id: menuItems
                    model: picker.segmented ? [] : picker.languages
                    T.AbstractButton {
                        id: menuItem
                        required property var modelData
                        required property int index
                        objectName: "languageMenuItem_" + modelData.value
                        width: menu.width - 8; height: 48
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Keys.onUpPressed: if (index > 0) menuItems.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onDownPressed: if (index < menuItems.count - 1) menuItems.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        onClicked: { menu.close(); picker.changed(modelData.value) }
                        background: Rectangle { radius: 4; color: menuItem.index === picker.selectedIndex ? "#332196F3" : "transparent" }
                        contentItem: Text {
                            leftPadding: 10
                            verticalAlignment: Text.AlignVCenter
                            text: menuItem.modelData.label; font.pixelSize: 14; color: AppTheme.data.ink
                        }
                        ZvFocusRing { cornerRadius: 4 }
                    }
                }
            }
        }
    }
}
