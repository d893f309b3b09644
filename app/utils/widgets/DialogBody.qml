import QtQuick
import Zolvani

// Title, message and a right-aligned row of text buttons (the children).
// Its natural width is the widest one-line text or the buttons; the texts
// wrap at the width it is given (a column sized by texts that take its width
// was a binding loop).
Item {
    id: body
    property string title
    property string message
    default property alias buttons: buttonRow.data
    readonly property var theme: AppTheme.data
    implicitWidth: Math.max(Math.ceil(titleWidth.advanceWidth), Math.ceil(messageWidth.advanceWidth),
                            buttonRow.implicitWidth) + 1
    implicitHeight: column.implicitHeight

    TextMetrics { id: titleWidth; font: titleText.font; text: body.title }
    TextMetrics { id: messageWidth; font: messageText.font; text: body.message }

    Column {
        id: column
        width: body.width
        spacing: 16

        Text {
            id: titleText
            objectName: "dialogTitle"
            textFormat: Text.PlainText
            width: column.width
            text: body.title
            wrapMode: Text.Wrap
            color: body.theme.ink
            font.family: body.theme.fontFamily
            font.pixelSize: body.theme.textTheme.headlineSmall.pixelSize * body.AppTheme.textScale
            font.weight: body.theme.textTheme.headlineSmall.weight
        }

        Text {
            id: messageText
            objectName: "dialogMessage"
            textFormat: Text.PlainText
            width: column.width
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
}
