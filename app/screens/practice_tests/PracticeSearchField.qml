import QtQuick
import Zolvani

// The search box of the test lists, with a clear button while it holds text.
Rectangle {
    id: box
    property alias text: input.text
    property string hint
    signal edited(string text)
    signal cleared()
    radius: 12
    color: AppColors.containerColor
    border.width: 1
    border.color: input.activeFocus ? AppColors.textPrimary : (AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E4DA")
    Text {
        id: icon
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "search"
        font.family: "Material Icons"; font.pixelSize: 20
        color: AppColors.textTertiary
    }
    TextInput {
        id: input
        objectName: "practiceSearchInput"
        anchors { left: icon.right; leftMargin: 8; right: clear.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textPrimary
        clip: true
        activeFocusOnTab: true
        onTextEdited: box.edited(text)
        Keys.onEscapePressed: function(event) {
            if (text !== "") box.cleared()
            else event.accepted = false
        }
        Text {
            textFormat: Text.PlainText
            visible: input.text === ""
            text: box.hint
            font: input.font
            color: AppColors.textTertiary
        }
    }
    ZvSearchClear {
        id: clear
        objectName: "practiceSearchClear"
        field: input
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        width: visible ? 32 : 0; height: 32
        glyphSize: 18
        onCleared: box.cleared()
    }
}
