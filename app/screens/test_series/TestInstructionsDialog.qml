import QtQuick
import Zolvani

TestDesktopDialog {
    id: dialog
    objectName: "instructionsDialog"
    property string html
    property bool isLight: true
    title: "Important Instructions"
    maximumWidth: 680

    Flickable {
        width: parent.width
        height: Math.min(text.height, dialog.windowHeight * 0.85 - 90)
        contentHeight: text.height
        clip: true
        InstructionHtml {
            id: text
            objectName: "instructionsText"
            width: parent.width
            source: dialog.html
            isLight: dialog.isLight
            fontSize: 16
        }
    }
}
