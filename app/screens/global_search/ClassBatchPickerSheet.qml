import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Play from which batch?": the courses of the student that hold a class.
// Answers the chosen course's index; the sheet's own close answers nothing.
Column {
    id: body
    objectName: "classBatchPicker"
    property var sheet
    property string classTitle
    property var courses: []
    GlobalSearchTheme { id: gs; isDark: body.AppColors.dark }
    width: parent ? parent.width : 360
    spacing: 10
    Component.onCompleted: Qt.callLater(() => { if (tiles.count > 0) tiles.itemAtIndex(0).forceActiveFocus(Qt.TabFocusReason) })

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40; height: 4; radius: 2
        color: gs.borderStrong
    }
    Text {
        text: "Play from which batch?"
        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
        color: gs.textPrimary
    }
    Text {
        width: parent.width
        text: body.classTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: "Poppins"; font.pixelSize: 13
        color: gs.textSecondary
    }
    ListView {
        id: tiles
        objectName: "classBatchTiles"
        width: parent.width
        height: contentHeight
        interactive: false
        spacing: 8
        model: body.courses
        keyNavigationEnabled: true
        delegate: T.AbstractButton {
            id: tile
            required property var modelData
            required property int index
            objectName: "classBatchTile" + index
            width: ListView.view.width
            height: 72
            focusPolicy: Qt.StrongFocus
            ZvFocusRing { cornerRadius: 14 }
            Accessible.role: Accessible.Button
            Accessible.name: modelData.title
            TapKeys.onTapped: clicked()
            onClicked: body.sheet.done(index)
            Keys.onDownPressed: if (index + 1 < tiles.count) tiles.itemAtIndex(index + 1).forceActiveFocus(Qt.TabFocusReason)
            Keys.onUpPressed: if (index > 0) tiles.itemAtIndex(index - 1).forceActiveFocus(Qt.TabFocusReason)
            background: Rectangle {
                radius: 14
                color: gs.surfaceAlt
                border.width: 1; border.color: gs.border
            }
            contentItem: Row {
                leftPadding: 10
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80; height: 48; radius: 8
                    color: gs.accentSoft
                    clip: true
                    Text {
                        anchors.centerIn: parent
                        visible: thumb.status !== Image.Ready
                        text: "school"
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: gs.accent
                    }
                    ExtendedNetworkImage {
                        id: thumb
                        anchors.fill: parent
                        visible: tile.modelData.imageUrl !== ""
                        url: tile.modelData.imageUrl
                        fit: Image.PreserveAspectCrop
                        decodeWidth: 160; decodeHeight: 96
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: tile.width - 80 - 36 - 10 - 3 * 12
                    text: tile.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                    color: gs.textPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "play_circle_outline"
                    font.family: "Material Icons Round"; font.pixelSize: 24
                    color: gs.accent
                }
            }
        }
    }
}
