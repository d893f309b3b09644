import QtQuick
import Zolvani

// One toast: the floating snack bar of showToast, or the card of the four
// toast kinds (accent icon and message on a white, or in dark mode black,
// card). Tapping a card closes it at once.
Item {
    id: card
    objectName: snack ? "snackBar" : "toastCard"

    required property int toastId
    required property bool snack
    required property string message
    required property color accent
    required property string icon
    required property string iconFamily
    required property bool plain

    readonly property var theme: AppTheme.data
    implicitHeight: body.implicitHeight

    // The card's elevation: a soft grey shadow below it.
    Rectangle {
        visible: !card.snack
        anchors.fill: face
        anchors.topMargin: 2
        anchors.bottomMargin: -3
        radius: face.radius + 1
        color: Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 126 / 255 * 0.45)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 12
        color: card.snack && !card.plain ? card.theme.snackBarBackground
                                         : (card.AppTheme.dark ? "#000000" : "#FFFFFF")

        Row {
            id: body
            x: 14
            width: parent.width - 28
            topPadding: 12
            bottomPadding: 12
            spacing: 12

            Text {
                visible: !card.snack
                anchors.verticalCenter: parent.verticalCenter
                text: card.icon
                textFormat: Text.PlainText
                color: card.accent
                font.family: card.iconFamily
                font.pixelSize: 22
            }

            Text {
                objectName: "toastMessage"
                // Server messages are shown as they are written, never as markup.
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: card.snack ? body.width : body.width - 22 - body.spacing
                text: card.message
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: card.plain ? (card.AppTheme.dark ? "#FFFFFF" : "#000000")
                                  : card.snack ? card.theme.snackBarText : card.theme.textTheme.bodyMedium.color
                font.family: card.theme.fontFamily
                font.pixelSize: (card.snack ? card.theme.snackBarTextSize : card.theme.textTheme.bodyMedium.pixelSize)
                                * card.AppTheme.textScale
                font.weight: card.snack ? Font.Normal : card.theme.textTheme.bodyMedium.weight
            }
        }

        // A touch closes the card but is not taken from the page beneath: the
        // press goes on to whatever lies under the card, so a toast never
        // swallows a tap meant for the page.
        MouseArea {
            anchors.fill: parent
            enabled: !card.snack
            onPressed: (mouse) => {
                mouse.accepted = false
                Qt.callLater(ToastController.close, card.toastId)
            }
        }
    }
}
