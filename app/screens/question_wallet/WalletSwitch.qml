import QtQuick
import QtQuick.Templates as T
import Zolvani

// The two lists of the wallet as a two-segment track; each segment shows
// its count, when known, after its label.
Rectangle {
    id: track
    // 0 saved, 1 reported
    property int current: 0
    property int savedCount: -1
    property int reportedCount: -1
    signal chosen(int tab)
    height: 44
    radius: 12
    color: AppColors.dark ? "#22FFFFFF" : "#F1EFEA"

    Row {
        x: 4; y: 4
        Repeater {
            model: [{ label: "Saved", count: track.savedCount }, { label: "Reported", count: track.reportedCount }]
            T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: index === track.current
                objectName: "walletTab_" + modelData.label
                width: (track.width - 8) / 2
                height: track.height - 8
                focusPolicy: Qt.StrongFocus
                TapKeys.onTapped: clicked()
                onClicked: track.chosen(index)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.count >= 0 ? modelData.label + ", " + modelData.count : modelData.label
                Accessible.checked: selected
                background: Rectangle {
                    radius: 9
                    color: segment.selected ? AppColors.card : "transparent"
                    border.width: segment.selected && !AppColors.dark ? 1 : 0
                    border.color: "#14000000"
                }
                contentItem: Row {
                    spacing: 6
                    Item { width: Math.max(0, (segment.width - label.implicitWidth - count.implicitWidth - 6) / 2); height: 1 }
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                        color: segment.selected ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    Text {
                        id: count
                        anchors.verticalCenter: parent.verticalCenter
                        visible: segment.modelData.count >= 0
                        text: visible ? String(segment.modelData.count) : ""
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textTertiary
                    }
                }
                ZvFocusRing { cornerRadius: 9 }
            }
        }
    }
}
