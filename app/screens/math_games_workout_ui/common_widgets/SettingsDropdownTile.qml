import QtQuick
import QtQuick.Templates as T
import Zolvani

// One settings row: its label and, at the right, the current value in a
// pill. The row opens nothing itself; the tap is reported.
T.AbstractButton {
    id: tile
    objectName: "settingsDropdownTile"
    property string label
    property var value
    property bool isLast: false
    signal tap()
    implicitHeight: 56
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label + ", " + String(value)
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Rectangle {
        color: tile.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.05) : "transparent"
        Rectangle {
            visible: !tile.isLast
            anchors.bottom: parent.bottom
            width: parent.width; height: 1
            color: AppColors.borderLight
        }
    }
    contentItem: Item {
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - pill.width - 44
            text: tile.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Rectangle {
            id: pill
            anchors.right: parent.right; anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: valueRow.implicitWidth + 20
            height: 32
            radius: 10
            color: WorkoutColors.surface2
            Row {
                id: valueRow
                anchors.centerIn: parent
                spacing: 2
                Text {
                    objectName: "settingsDropdownValue"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.value === undefined || tile.value === null ? "" : String(tile.value)
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "expand_more"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: AppColors.textSecondary
                }
            }
        }
    }
    ZvFocusRing { cornerRadius: 8 }
}
