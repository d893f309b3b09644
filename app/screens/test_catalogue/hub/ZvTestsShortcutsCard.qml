import QtQuick
import QtQuick.Templates as T
import Zolvani

// The picked shortcuts as tiles, the "Personalize" toggle and the picker.
Rectangle {
    id: card
    property var hub
    property bool pickerOpen: false
    readonly property var tiles: hub ? hub.shortcutTiles : []
    function optionOf(key) {
        const o = hub ? hub.offeredOption(key) : ({})
        return {label: o.key !== undefined ? o.label : String(key), icon: o.key !== undefined ? o.icon : "",
                color: card.colorOf(key)}
    }
    function colorOf(key) { return hub ? hub.shortcutColor(key, AppColors.dark) : AppColors.textPrimary }
    radius: 20
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    implicitHeight: column.implicitHeight
    height: implicitHeight
    clip: true

    Column {
        id: column
        width: parent.width
        Row {
            id: tileRow
            visible: card.tiles.length > 0
            width: parent.width
            Repeater {
                model: card.tiles
                delegate: T.AbstractButton {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "shortcutTile_" + modelData.key
                    width: tileRow.width / card.tiles.length
                    implicitHeight: 104
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    onClicked: card.hub.openShortcut(modelData.key)
                    TapKeys.onTapped: clicked()
                    // Inside the card's rounded clip, so the ring is drawn within the tile.
                    ZvFocusRing { anchors.margins: 3; cornerRadius: 12 }
                    background: Rectangle {
                        color: tile.hovered ? AppColors.sectionBand : "transparent"
                        Rectangle { visible: tile.index > 0; width: 1; height: parent.height - 24; y: 12; color: AppColors.borderLight }
                    }
                    contentItem: Column {
                        topPadding: 16
                        spacing: 8
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 40; height: 40; radius: 20
                            color: AppColors.iconBg(card.colorOf(tile.modelData.key))
                            Text {
                                anchors.centerIn: parent
                                text: tile.modelData.icon
                                font.family: "Material Icons Round"; font.pixelSize: 20
                                color: card.colorOf(tile.modelData.key)
                            }
                        }
                        Text {
                            width: tile.width - 12; x: 6
                            horizontalAlignment: Text.AlignHCenter
                            text: tile.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
        }
        Rectangle { visible: card.tiles.length > 0; width: parent.width; height: 1; color: AppColors.borderLight }
        ZvPersonalizeToggle {
            objectName: "personalizeToggle"
            width: parent.width
            open: card.pickerOpen
            onTap: card.pickerOpen = !card.pickerOpen
        }
        Item {
            width: parent.width
            height: card.pickerOpen ? picker.implicitHeight + 32 : 0
            // Folded away, its chips are no Tab stops the student cannot see;
            // opening, they are stops at once, before the band has grown.
            visible: card.pickerOpen || height > 0
            clip: true
            Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
            ZvShortcutPickerPanel {
                id: picker
                objectName: "shortcutPicker"
                x: 16; y: 16
                width: parent.width - 32
                options: card.hub ? card.hub.offeredKeys : []
                selected: card.hub ? card.hub.pickedKeys : []
                limit: 3
                showLimitHint: card.hub ? card.hub.limitHint : false
                optionBuilder: key => card.optionOf(key)
                onToggle: key => card.hub.toggleShortcut(key)
            }
        }
    }
}
