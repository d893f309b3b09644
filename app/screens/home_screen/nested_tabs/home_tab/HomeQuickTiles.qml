import QtQuick
import QtQuick.Templates as T
import Zolvani

// The student's pinned shortcuts (three places, in catalogue order) and the
// "Personalize" toggle that opens the picker of every shortcut.
Column {
    id: root
    objectName: "homeQuickTiles"
    HomeQuickTilesState {
        id: quick
        onScheduleSheetRequested: ProfileSheets.showScheduleSheet(root)
    }
    readonly property var holder: quick

    // A missing place keeps its share, so one tile takes a third of the row.
    component Place: ZvQuickTile {
        property int place
        readonly property var pick: quick.tiles[place] || ({})
        objectName: "homeQuickTile" + place
        visible: pick.key !== undefined
        icon: pick.icon || ""
        iconColor: pick.color || AppColors.textPrimary
        iconSize: 19
        title: pick.title || ""
        subtitle: pick.subtitle || ""
        badge: pick.badge || ""
        enabled: pick.available === true
        opacity: enabled ? 1 : 0.55
        onTap: quick.open(pick.key)
    }
    ZvQuickTiles {
        width: root.width
        visible: quick.tiles.length > 0
        height: visible ? implicitHeight : 0
        insets: ({left: 16, top: 0, right: 16, bottom: 0})
        Place { place: 0 }
        Place { place: 1 }
        Place { place: 2 }
    }
    Item { width: 1; height: 6 }
    Rectangle {
        x: 16
        width: root.width - 32
        height: toggleColumn.height
        radius: 16
        clip: true
        color: quick.expanded ? AppColors.containerColor : "transparent"
        border.width: quick.expanded ? 1 : 0
        border.color: AppColors.borderLight
        Column {
            id: toggleColumn
            width: parent.width
            ZvPersonalizeToggle {
                objectName: "homePersonalizeToggle"
                width: parent.width
                open: quick.expanded
                openFill: AppColors.containerColor
                onTap: quick.toggleExpanded()
            }
            Item {
                width: parent.width
                height: quick.expanded ? pickerBand.height : 0
                // Folded away, its chips are no Tab stops the student cannot see;
                // opening, they are stops at once, before the band has grown.
                visible: quick.expanded || height > 0
                clip: true
                Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
                Rectangle {
                    id: pickerBand
                    width: parent.width
                    height: picker.implicitHeight + 32
                    color: AppColors.sectionBand
                    Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                    ZvShortcutPickerPanel {
                        id: picker
                        objectName: "homeShortcutPicker"
                        x: 16; y: 16
                        width: parent.width - 32
                        options: quick.optionKeys
                        selected: quick.selected
                        limit: 3
                        showLimitHint: quick.limitHint.visible
                        optionBuilder: key => quick.option(key, AppColors.dark)
                        onToggle: key => quick.toggle(key)
                    }
                }
            }
        }
    }
}
