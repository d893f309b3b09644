import QtQuick
import Zolvani

// Title, message and a right-aligned row of text buttons (the children).
Column {
    id: body
    property string title
    property string message
    default property alias buttons: buttonRow.data
    readonly property var theme: AppTheme.data
    spacing: 16

    Text {
        objectName: "dialogTitle"
        textFormat: Text.PlainText
        width: body.width
        text: body.title
        wrapMode: Text.Wrap
        color: body.theme.ink
        font.family: body.theme.fontFamily
        font.pixelSize: body.theme.textTheme.headlineSmall.pixelSize * body.AppTheme.textScale
        font.weight: body.theme.textTheme.headlineSmall.weight
    }

    Text {
        objectName: "dialogMessage"
        textFormat: Text.PlainText
        width: body.width
        text: body.message
        wrapMode: Text.Wrap
        color: body.theme.mutedInk
        font.family: body.theme.fontFamily
        font.pixelSize: body.theme.textTheme.bodyMedium.pixelSize * body.AppTheme.textScale
    }

    Row {
        id: buttonRow
        objectName: "dialogButtons"
        anchors.right: parent.right
        spacing: 8
    }
}
