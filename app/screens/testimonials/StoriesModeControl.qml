import QtQuick
import QtQuick.Templates as T
import Zolvani

// All, Interviews, Results: three equal segments and a sliding highlight.
Rectangle {
    id: control
    property int selectedIndex: 0
    signal chosen(int index)
    readonly property var items: [{ label: "All", glyph: "grid_view" }, { label: "Interviews", glyph: "videocam" },
                                  { label: "Results", glyph: "emoji_events" }]
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"
    implicitHeight: 38
    radius: 12
    color: AppColors.softBg
    Rectangle {
        width: control.width / 3 - 4; height: control.height - 4; y: 2; radius: 10
        x: 2 + control.selectedIndex * control.width / 3
        color: AppColors.containerColor
        Behavior on x { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 220; easing.type: Easing.OutCubic } }
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: control.items
            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: index === control.selectedIndex
                objectName: "storiesMode" + modelData.label
                width: control.width / 3; height: control.height
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: selected
                TapKeys.onTapped: clicked()
                onClicked: if (!selected) control.chosen(index)
                contentItem: Row {
                    spacing: 6
                    anchors.centerIn: parent
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.glyph
                        font.family: "Material Icons Round"; font.pixelSize: 17
                        color: segment.selected ? control.gold : AppColors.textSecondary
                        Behavior on color { ColorAnimation { duration: AppTheme.reduceMotion ? 0 : 220 } }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13
                        font.weight: segment.selected ? Font.Bold : Font.Medium
                        color: AppColors.textPrimary
                    }
                }
                ZvFocusRing { cornerRadius: 10 }
            }
        }
    }
}
