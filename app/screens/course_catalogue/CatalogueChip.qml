import QtQuick
import Zolvani

// One chip of the exams and skills tabs: an optional round picture, the
// label and its course count.
Rectangle {
    id: chip
    property var chipData: ({})
    signal picked()

    readonly property bool selected: !!chipData.selected
    readonly property bool hasImage: (chipData.image || "") !== ""
    readonly property color ink: selected ? "#16140F" : AppColors.textPrimary
    objectName: "catalogueChip_" + (chipData.label || "")
    height: 40
    radius: height / 2
    width: row.implicitWidth + (hasImage ? 5 : 14) + 14
    color: selected ? (AppColors.dark ? AppColors.textPrimary : "#FFD400") : AppColors.surface
    border.width: 1
    border.color: selected ? color : AppColors.borderLight
    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
    Accessible.role: Accessible.Button
    Accessible.name: (chipData.label || "") + " " + (chipData.count || 0)
    Accessible.checked: selected

    Row {
        id: row
        x: chip.hasImage ? 5 : 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Rectangle {
            visible: chip.hasImage
            width: 28; height: 28; radius: 14
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            border.width: !AppColors.dark && !chip.selected ? 1 : 0
            border.color: AppColors.borderLight
            Image {
                anchors { fill: parent; margins: 3 }
                source: chip.hasImage ? chip.chipData.image : ""
                sourceSize.width: 84
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Item { visible: chip.hasImage; width: 8; height: 1 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.chipData.label || ""
            textFormat: Text.PlainText
            font.pixelSize: 12.5 * chip.AppTheme.textScale
            font.weight: Font.DemiBold
            color: chip.ink
        }
        Item { width: 6; height: 1 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: String(chip.chipData.count || 0)
            font.pixelSize: 11.5 * chip.AppTheme.textScale
            font.weight: Font.Bold
            color: AppColors.withOpacity(chip.ink, chip.selected ? 0.65 : 0.5)
        }
    }
    TapHandler { onTapped: chip.picked() }
}
