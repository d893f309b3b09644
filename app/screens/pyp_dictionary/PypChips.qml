import QtQuick
import Zolvani

// Texts as pills in one tone, wrapping over as many lines as needed.
Flow {
    id: chips
    property var items: []
    property color tone: AppColors.textPrimary
    spacing: 6
    Repeater {
        model: chips.items
        delegate: Rectangle {
            required property string modelData
            width: label.implicitWidth + 20
            height: label.implicitHeight + 8
            radius: height / 2
            color: Qt.rgba(chips.tone.r, chips.tone.g, chips.tone.b, AppColors.dark ? 0.20 : 0.12)
            Text { id: label; textFormat: Text.PlainText; anchors.centerIn: parent; text: parent.modelData; font.family: "Poppins"; font.pixelSize: 13; color: chips.tone }
        }
    }
}
