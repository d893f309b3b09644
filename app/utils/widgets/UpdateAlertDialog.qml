import QtQuick
import QtQuick.Templates as T
import Zolvani

// The offer to update: the rocket, the title and the description (HTML),
// and an "Update" button that opens the store page. Sizes follow the window
// width W (u = W / 18) and height H.
T.Popup {
    id: dialog
    objectName: "updateAlertDialog"

    property color backgroundColor: "#FFFFFF"
    property string title
    property string description

    parent: T.Overlay.overlay
    readonly property real screenWidth: parent ? parent.width : 400
    readonly property real screenHeight: parent ? parent.height : 800
    readonly property real unit: screenWidth / 18

    anchors.centerIn: parent
    width: screenWidth - 80
    // Templates leave the size to the style: content plus padding.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    focus: true
    padding: 24
    T.Overlay.modal: Rectangle { color: "#8A000000" }

    background: Rectangle {
        radius: 10
        border.width: 0
        color: dialog.backgroundColor
    }

    contentItem: Item {
        implicitHeight: dialog.screenHeight / 1.6

        Flickable {
            anchors.fill: parent
            contentHeight: column.height + bar.height
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds

            Column {
                id: column
                width: parent.width
                spacing: dialog.unit

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/assets/icons/ic_rocket.png"
                    width: dialog.unit * 5
                    height: width
                    fillMode: Image.PreserveAspectFit
                }

                Text {
                    objectName: "updateTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: dialog.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "#16140F"
                    font.family: AppTheme.data.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: dialog.unit
                }

                ZvRichText {
                    objectName: "updateDescription"
                    width: parent.width
                    text: dialog.description
                    color: "#16140F"
                    linkColor: "#8A6420"
                    font.family: AppTheme.data.fontFamily
                    font.pixelSize: 14
                    onLinkActivated: (link) => BrandSettings.openURL(link)
                }

                Item { width: 1; height: 1 }
            }
        }

        Rectangle {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 36 + 18
            color: "#FFFFFF"

            // Focused when the offer opens: Enter or Space updates, as a tap does.
            T.AbstractButton {
                id: updateButton
                objectName: "updateButton"
                anchors.centerIn: parent
                width: dialog.screenWidth / 4
                height: 36
                focus: true
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                onClicked: Utils.openStorePage()

                background: Rectangle {
                    radius: 6
                    color: "#151F42"
                }
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "Update"
                    color: "#FFFFFF"
                    font.family: AppTheme.data.fontFamily
                    font.pixelSize: dialog.screenWidth / 27
                }
                ZvFocusRing { cornerRadius: 6 }
            }
        }
    }
}
