import QtQuick
import QtQuick.Templates as T
import Zolvani

// The banner's sheet: a round close button above the title, the picture and
// one button.
Column {
    id: dialog
    objectName: "inAppNotificationDialog"
    property var banner: ({})
    property var sheet
    readonly property bool dark: AppColors.dark
    spacing: 12

    T.AbstractButton {
        objectName: "inAppPopupClose"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40; height: 40
        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        onClicked: if (dialog.sheet) dialog.sheet.done(undefined)
        background: Rectangle { radius: 20; color: dialog.dark ? "black" : "#9E9E9E" }
        contentItem: Text {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "white"
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Rectangle {
        width: Math.min(parent.width, 520)
        anchors.horizontalCenter: parent.horizontalCenter
        height: content.height + 48
        radius: 16
        color: dialog.dark ? "black" : "white"
        Column {
            id: content
            x: 16; y: 24
            width: parent.width - 32
            spacing: 14
            Text {
                objectName: "inAppPopupTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.banner.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 17; font.bold: true
                color: dialog.dark ? "white" : "#16140F"
            }
            ExtendedNetworkImage {
                objectName: "inAppPopupPicture"
                width: parent.width
                height: width * 9 / 16
                url: dialog.banner.imageUrl || ""
                fit: CachedNetworkImage.Cover
                errorComponent: Component {
                    Text {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: "image"; font.family: "Material Icons Round"
                        font.pixelSize: Math.min(440, width) / 1.5
                        color: "#9E9E9E"
                    }
                }
                TapHandler { onTapped: InAppPopup.runPicture(dialog.banner) }
            }
            ZvPrimaryButton {
                objectName: "inAppPopupButton"
                width: parent.width
                label: dialog.banner.buttonText ? dialog.banner.buttonText : "Open"
                onTap: if (InAppPopup.runButton(dialog.banner) && dialog.sheet) dialog.sheet.done(undefined)
            }
        }
    }
}
