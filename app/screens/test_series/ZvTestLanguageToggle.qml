import QtQuick
import QtQuick.Templates as T
import Zolvani

// The question-language choice: segments for two languages or fewer, a
// chip with a menu for more. `languages` holds {value, label} pairs.
Item {
    id: toggle
    property var languages: []
    property string selected
    signal changed(string value)
    readonly property bool segmented: languages.length <= 2
    readonly property int selectedIndex: {
        for (let i = 0; i < languages.length; ++i) if (languages[i].value === selected) return i
        return -1
    }
    implicitWidth: segmented ? segments.implicitWidth + 6 : chip.implicitWidth
    implicitHeight: segmented ? 32 : 30

    Rectangle {
        visible: toggle.segmented
        anchors.fill: parent
        radius: height / 2
        color: AppColors.dark ? "#22FFFFFF" : "#14000000"
        Accessible.role: Accessible.Grouping
        Accessible.name: "Question language"
        Row {
            id: segments
            anchors.centerIn: parent
            Repeater {
                model: toggle.segmented ? toggle.languages : []
                Rectangle {
                    required property var modelData
                    required property int index
                    readonly property bool chosen: index === toggle.selectedIndex
                    objectName: "languageSegment_" + modelData.value
                    width: Math.max(30, segLabel.implicitWidth + 16); height: 26
                    radius: 13
                    color: chosen ? AppColors.textPrimary : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checked: chosen
                    Text {
                        id: segLabel
                        anchors.centerIn: parent
                        text: parent.modelData.label
                        font.bold: true; font.pixelSize: 12
                        color: parent.chosen ? AppColors.backgroundColor : AppColors.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (!parent.chosen) toggle.changed(parent.modelData.value)
                    }
                }
            }
        }
    }

    Rectangle {
        id: chip
        visible: !toggle.segmented
        objectName: "languageChip"
        implicitWidth: chipRow.implicitWidth + 20
        height: 30
        radius: 15
        color: AppColors.dark ? "#22FFFFFF" : "#14000000"
        readonly property string shown: toggle.languages.length === 0 ? ""
            : toggle.languages[Math.max(0, toggle.selectedIndex)].label
        Accessible.role: Accessible.Button
        Accessible.name: "Question language " + shown
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 2
            Text { text: chip.shown; font.bold: true; font.pixelSize: 12; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea { anchors.fill: parent; onClicked: menu.open() }
        T.Popup {
            id: menu
            y: parent.height + 4
            width: 120
            padding: 4
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            background: Rectangle { radius: 6; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
            contentItem: Column {
                Repeater {
                    model: toggle.segmented ? [] : toggle.languages
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "languageMenuItem_" + modelData.value
                        width: menu.width - 8; height: 48; radius: 4
                        color: index === toggle.selectedIndex ? "#332196F3" : "transparent"
                        Text {
                            anchors.fill: parent; anchors.leftMargin: 10
                            verticalAlignment: Text.AlignVCenter
                            text: parent.modelData.label; font.pixelSize: 14; color: AppTheme.data.ink
                        }
                        MouseArea { anchors.fill: parent; onClicked: { menu.close(); toggle.changed(parent.modelData.value) } }
                    }
                }
            }
        }
    }
}
