import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Shows and reports picks; the host keeps them, enforces the limit and
// drives the hint (ZvShortcutLimitHint).
Column {
    id: panel
    property var options: []
    property var selected: []
    property int limit: 3
    property bool showLimitHint: false
    signal toggle(var key)
    // key -> {label, icon, color}
    property var optionBuilder: function(key) { return {label: String(key), icon: "", color: "#16140F"} }
    readonly property color warnColor: AppColors.accentText("#E5484D")
    width: parent ? parent.width : 360

    RowLayout {
        width: parent.width
        Text { Layout.fillWidth: true; text: "Pick " + panel.limit + " shortcuts"; font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; color: AppColors.textSecondary }
        Text {
            objectName: "zvShortcutCounter"
            text: ZvKit.shortcutCounter(panel.selected.length, panel.limit)
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.ExtraBold
            color: panel.showLimitHint ? panel.warnColor : AppColors.textPrimary
            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 160 } }
        }
    }
    Item {
        width: parent.width
        height: panel.showLimitHint ? hint.implicitHeight + 4 : 0
        clip: true
        Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 160 } }
        Text {
            id: hint
            objectName: "zvShortcutHint"
            y: 4; width: parent.width
            visible: panel.showLimitHint
            wrapMode: Text.Wrap
            text: ZvKit.shortcutLimitText(panel.limit)
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
            color: panel.warnColor
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    Item { width: 1; height: 12 }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: panel.options
            delegate: T.AbstractButton {
                id: chip
                objectName: "zvPickChip"
                required property var modelData
                readonly property var option: panel.optionBuilder(modelData)
                readonly property bool picked: panel.selected.indexOf(modelData) >= 0
                implicitWidth: chipRow.implicitWidth + 28; implicitHeight: 40
                Accessible.role: Accessible.Button
                Accessible.name: option.label
                Accessible.checked: picked
                onClicked: panel.toggle(modelData)
                TapKeys.onTapped: clicked()
                ZvFocusRing { cornerRadius: chip.height / 2 }
                background: Rectangle {
                    radius: height / 2
                    color: chip.picked ? (AppColors.dark ? "#F5F3EE" : "#16140F") : AppColors.containerColor
                    border.width: 1
                    border.color: chip.picked ? (AppColors.dark ? "#F5F3EE" : "#16140F") : AppColors.borderLight
                }
                contentItem: Item {
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 8
                        Text { anchors.verticalCenter: parent.verticalCenter; text: chip.option.icon; font.family: "Material Icons Round"; font.pixelSize: 17
                               color: chip.picked ? (AppColors.dark ? "#16140F" : "white") : chip.option.color }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: chip.option.label; font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.Bold
                               color: chip.picked ? (AppColors.dark ? "#16140F" : "white") : AppColors.textPrimary }
                    }
                }
            }
        }
    }
}
