import QtQuick
import QtQuick.Templates as T
import Zolvani

// The filled action of a workout screen. Without an action (and without a
// busy `child`) it is drawn dimmed and does nothing.
T.AbstractButton {
    id: button
    objectName: "actionButton"
    property string label
    property string glyph
    property var tapAction: null
    property Component child: null
    readonly property bool live: typeof tapAction === "function"
    implicitWidth: 200
    implicitHeight: 50
    focusPolicy: live ? Qt.StrongFocus : Qt.NoFocus
    opacity: live || child !== null ? 1.0 : 0.35
    Accessible.role: Accessible.Button
    Accessible.name: label
    // A held key is one press: its repeats would send the action again.
    TapKeys.onTapped: clicked()
    onClicked: if (live) tapAction()
    background: Rectangle {
        radius: 14
        color: WorkoutColors.inverseFill
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: WorkoutColors.inverseContent
            opacity: button.pressed && button.live ? 0.12 : 0
        }
    }
    contentItem: Item {
        Loader {
            anchors.centerIn: parent
            sourceComponent: button.child
        }
        Row {
            visible: button.child === null
            anchors.centerIn: parent
            spacing: 6
            Text {
                visible: button.glyph !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: button.glyph
                font.family: "Material Icons Round"; font.pixelSize: 18
                color: WorkoutColors.inverseContent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: WorkoutColors.inverseContent
            }
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
