import QtQuick
import QtQuick.Templates as T
import Zolvani

// The clear button of a search field: shown while the field holds text,
// reached by Tab with a focus ring, and Enter, Space or a click empties the
// field and says so by `cleared`. It hides with the text, so the keys go back
// to the field rather than stay on a button no one sees.
T.AbstractButton {
    id: clear
    // The field it empties (a TextField or a TextInput).
    property Item field
    property color glyphColor: AppColors.textSecondary
    property real glyphSize: 16
    // The disc behind the cross; none by default.
    property color fill: "transparent"
    signal cleared()

    visible: field !== null && field.text.length > 0
    implicitWidth: 32
    implicitHeight: 32
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Clear search"
    TapKeys.onTapped: clicked()
    onClicked: {
        if (!field) return
        field.forceActiveFocus(Qt.OtherFocusReason)
        field.clear()
        cleared()
    }
    background: Rectangle {
        radius: width / 2
        color: clear.hovered && clear.fill.a === 0 ? Qt.alpha(clear.glyphColor, 0.12) : clear.fill
    }
    contentItem: Text {
        text: "close"
        font.family: "Material Icons Round"
        font.pixelSize: clear.glyphSize
        color: clear.glyphColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZvFocusRing { cornerRadius: clear.height / 2 }
}
