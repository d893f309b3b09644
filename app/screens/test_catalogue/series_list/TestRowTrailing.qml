import QtQuick
import Zolvani

// The right end of a row: a status ("Live on", "Coming soon", "Was due")
// or the start button; nothing for an attempted test.
Item {
    id: trailing
    property var row: ({})
    signal start()
    implicitWidth: row.trailing === "start" ? button.implicitWidth : row.trailing === "status" ? status.width : 0
    implicitHeight: row.trailing === "start" ? button.implicitHeight : row.trailing === "status" ? status.implicitHeight : 0

    TestRowAction {
        id: button
        objectName: "testRowStart"
        visible: trailing.row.trailing === "start"
        compact: true
        accent: true
        label: trailing.row.startLabel || ""
        onTap: trailing.start()
    }
    Column {
        id: status
        objectName: "testRowStatus"
        visible: trailing.row.trailing === "status"
        width: Math.min(96, Math.max(captionText.implicitWidth, statusText.implicitWidth))
        Text {
            id: captionText
            visible: (trailing.row.caption || "") !== ""
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: trailing.row.caption || ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: trailing.AppColors.textSecondary
            elide: Text.ElideRight
        }
        Text {
            id: statusText
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: trailing.row.status || ""
            textFormat: Text.PlainText
            font.pixelSize: 13; font.bold: true
            color: trailing.AppColors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
}
