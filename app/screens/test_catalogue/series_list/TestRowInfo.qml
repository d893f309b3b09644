import QtQuick
import Zolvani

// The name of a test (with the "Free" pill) and its details line.
Column {
    id: info
    property var row: ({})
    property real nameSize: 15
    property int nameWeight: Font.Medium
    spacing: 4

    Item {
        width: parent.width
        implicitHeight: name.implicitHeight
        height: implicitHeight
        Text {
            id: name
            objectName: "testRowName"
            width: Math.min(implicitWidth, parent.width - (free.visible ? free.width + 8 : 0))
            text: info.row.name || ""
            textFormat: Text.PlainText
            font.pixelSize: info.nameSize; font.weight: info.nameWeight
            color: info.AppColors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Rectangle {
            id: free
            objectName: "freePill"
            visible: info.row.isFree === true
            x: name.width + 8
            y: 2
            width: freeText.implicitWidth + 12
            height: freeText.implicitHeight + 4
            radius: height / 2
            color: info.AppColors.tintGreen
            Text {
                id: freeText
                anchors.centerIn: parent
                text: "Free"
                font.pixelSize: 11; font.bold: true
                color: info.AppColors.accentGreen
            }
        }
    }
    Text {
        objectName: "testRowDetails"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 13
        color: info.AppColors.textSecondary
        text: info.row.details + (info.row.scored
              ? "<span style=\"color:" + info.AppColors.accentAmber + "; font-weight:500\">" + info.row.scored + "</span>" : "")
    }
}
