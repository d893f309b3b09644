import QtQuick
import Zolvani

// The one small pill that carries an action of a class, a test or a PDF
// ("Watch", "PDF", "Test", "Start Test", "Solution", "View" ...) across the
// course page and its sheets. A solid chip shows its own glyph on a disc of
// its colour; a plain chip picks the glyph by its label; a filled chip (a
// class's "Watch") is its colour throughout, in white. An inactive chip
// looks the same and ignores taps and keys.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: chip
    property color tone: cd.indigo
    property string label
    property string glyph: "play_arrow"
    property bool solid: false
    property bool filled: false
    property bool active: true
    signal tap()
    objectName: "actionChip_" + label
    implicitWidth: content.implicitWidth + 20
    implicitHeight: 28
    radius: height / 2
    color: filled ? tone : AppColors.dark ? Qt.rgba(1, 1, 1, 0.06) : "white"
    border.width: filled ? 0 : 1
    border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
    readonly property color accent: AppColors.accentText(tone)
    readonly property string plainGlyph: label === "PDF" ? "description"
        : (label === "Test" || label === "Start Test" || label === "Re-Attempt") ? "checklist"
        : label === "Solution" ? "lightbulb" : label === "Analysis" ? "analytics"
        : label === "View" ? "visibility" : "play_arrow"
    Accessible.role: Accessible.Button
    Accessible.name: label
    // Reached by Tab and pressed by Enter or Space, like a tap; the ring
    // shows only then, since a tap never gives the chip focus.
    activeFocusOnTab: active
    readonly property bool visualFocus: activeFocus
    TapKeys.space: true
    TapKeys.onTapped: if (chip.active) chip.tap()
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5
        Rectangle {
            objectName: "actionChipDisc"
            visible: chip.solid
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18; radius: 9
            color: chip.tone
            Text { objectName: "actionChipGlyph"; anchors.centerIn: parent; text: chip.glyph; font.family: "Material Icons Round"; font.pixelSize: 13; color: "white" }
        }
        Text {
            objectName: "actionChipIcon"
            visible: !chip.solid
            anchors.verticalCenter: parent.verticalCenter
            text: chip.plainGlyph
            font.family: "Material Icons Round"; font.pixelSize: 15
            color: chip.filled ? "white" : chip.accent
        }
        Text {
            objectName: "actionChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 12; font.weight: Font.Bold
            color: chip.filled ? "white" : chip.solid ? cd.ink : chip.accent
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: chip.active
        cursorShape: chip.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: chip.tap()
    }
    ZvFocusRing { cornerRadius: chip.radius }
}
