import QtQuick
import QtQuick.Templates as T
import Zolvani

// A row of equal boxes, each a large number over its label; the selected one
// has the selection border. A tap reports the box's index.
Row {
    id: row
    // [{value, label, selected}]
    property var boxes: []
    signal tapped(int index)
    spacing: 8
    height: 72

    Repeater {
        // A count, not the list: a new selection keeps the boxes, and the focus on them.
        model: row.boxes.length
        T.AbstractButton {
            id: box
            required property int index
            readonly property var modelData: row.boxes[index] || ({})
            readonly property bool chosen: modelData.selected === true
            objectName: "statBox_" + index
            width: (row.width - row.spacing * (row.boxes.length - 1)) / Math.max(1, row.boxes.length)
            height: row.height
            focusPolicy: Qt.StrongFocus
            TapKeys.onTapped: clicked()
            onClicked: row.tapped(index)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label + " " + modelData.value
            Accessible.checked: chosen
            background: Rectangle {
                radius: 12
                color: AppColors.card
                border.width: box.chosen ? 1.5 : 0
                border.color: AppColors.dark ? "#FFD400" : "#E8A500"
                Behavior on border.width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 160 } }
            }
            contentItem: Column {
                topPadding: 10
                spacing: 2
                Text {
                    width: box.width - 16
                    x: 8
                    text: box.modelData.value
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Text {
                    width: box.width - 16
                    x: 8
                    text: box.modelData.label
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Poppins"; font.pixelSize: 12
                    color: box.chosen ? AppColors.textPrimary : AppColors.textSecondary
                }
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }
}
