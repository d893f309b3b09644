import QtQuick
import QtQuick.Templates as T
import Zolvani

// A stadium-shaped button of the add-note sheet, with a small ring while busy.
T.AbstractButton {
    id: button
    property string label
    property color fill: "#FFD400"
    property color textColor: "#16140F"
    property bool busy: false
    implicitHeight: 44
    implicitWidth: row.implicitWidth + 32
    Accessible.role: Accessible.Button
    Accessible.name: label
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once however long
    // they are held; Space is handled by the template.
    TapKeys.onTapped: clicked()
    background: Rectangle {
        radius: height / 2
        color: button.fill
        opacity: button.enabled ? 1 : 0.55
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, button.width - 24)
            spacing: 8
            ZvSpinner {
                visible: button.busy
                anchors.verticalCenter: parent.verticalCenter
                size: 14
                color: button.textColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 24 - (button.busy ? 22 : 0))
                text: button.label
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                color: button.textColor
            }
        }
    }

    ZvFocusRing { cornerRadius: button.height / 2 }
}
