import QtQuick
import QtQuick.Templates as T
import Zolvani

// What the details show while one attempt (or one week or month) is
// selected, with the button that shows them all again; nothing otherwise.
Item {
    id: chip
    property JourneyPageState journey
    readonly property var info: journey ? journey.selectionChip : ({})
    readonly property bool shown: info.text !== undefined
    readonly property bool dark: AppColors.dark
    readonly property color ink: dark ? "#F2F0EC" : "#16151A"
    visible: shown
    implicitHeight: shown ? box.height + 16 : 0

    Rectangle {
        id: box
        objectName: "journeySelectedChip"
        width: parent.width
        height: Math.max(line.implicitHeight, clear.height) + 16
        radius: 14
        color: AppColors.withOpacity(chip.dark ? "#D9A36A" : "#C68B4E", 0.14)
        Text {
            id: line
            objectName: "journeySelectedText"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14 - 8 - clear.width - 8
            // Only the lead is bold; the names in it are escaped by the state.
            textFormat: Text.StyledText
            text: chip.info.text || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: chip.ink
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
        }
        T.AbstractButton {
            id: clear
            objectName: "journeyClearSelection"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            implicitWidth: clearText.implicitWidth + 24
            implicitHeight: Math.max(36, clearText.implicitHeight + 12)
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            // The chip hides once the selection is gone: the keys go on to
            // what follows it rather than stay on a button no one sees.
            onClicked: {
                const next = activeFocus ? nextItemInFocusChain(true) : null
                chip.journey.clearSelection()
                if (next && next !== clear) next.forceActiveFocus(Qt.TabFocusReason)
            }
            Accessible.role: Accessible.Button
            Accessible.name: clearText.text
            background: Rectangle { radius: height / 2; color: chip.dark ? "#1B1B20" : "#FFFFFF" }
            contentItem: Text {
                id: clearText
                textFormat: Text.PlainText
                text: chip.info.button || ""
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                color: chip.ink
                font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Medium
            }
            ZvFocusRing { cornerRadius: 18 }
        }
    }
}
