import QtQuick
import QtQuick.Controls
import Zolvani

// A flat text button in the deep accent, with an optional leading glyph.
AbstractButton {
    id: button
    property string glyph: ""
    property color tint: LoginPalette.deepAccent
    implicitHeight: 36
    implicitWidth: row.implicitWidth + 16
    opacity: enabled ? 1 : 0.45
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    ZvFocusRing { cornerRadius: 8 }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Text { visible: button.glyph !== ""; text: button.glyph; color: button.tint; font.pixelSize: 15 }
            Text { text: button.text; color: button.tint; font.pixelSize: 14; font.bold: true }
        }
    }
}
