import QtQuick
import QtQuick.Templates as T
import Zolvani

// An active filter; a tap removes it.
T.AbstractButton {
    id: chip
    property string label
    signal remove()
    implicitHeight: 30
    implicitWidth: row.implicitWidth + 20
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Remove " + label + " filter"
    onClicked: remove()
    Keys.onReturnPressed: remove()
    Keys.onEnterPressed: remove()
    readonly property color ink: AppColors.dark ? "#FFD400" : "#8A6420"
    background: Rectangle { radius: height / 2; color: AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.14) : "#FFF6D8" }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 220)
                text: chip.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
                font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                color: chip.ink
            }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "close"; Accessible.ignored: true; font.family: "Material Icons Round"; font.pixelSize: 15; color: chip.ink }
        }
    }
    ZvFocusRing { cornerRadius: chip.height / 2; visible: chip.visualFocus }
}
