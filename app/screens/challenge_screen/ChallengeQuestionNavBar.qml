import QtQuick
import Zolvani

// The bottom bar: back one question, and the main action.
Rectangle {
    ChallengeTones { id: tones }
    id: bar
    property string label
    property string glyph: "arrow_forward"
    property bool canGoPrevious: true
    signal previous()
    signal next()
    height: 72
    color: AppColors.surface
    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    Rectangle {
        id: back
        objectName: "challengePreviousButton"
        x: 16; anchors.verticalCenter: parent.verticalCenter
        width: 48; height: 48; radius: 14
        opacity: bar.canGoPrevious ? 1 : 0.35
        color: tones.surface2
        border.width: activeFocus ? 2 : 0
        border.color: AppColors.textPrimary
        activeFocusOnTab: bar.canGoPrevious
        Accessible.role: Accessible.Button
        Accessible.name: "Previous question"
        TapKeys.space: true
        TapKeys.onTapped: if (bar.canGoPrevious) bar.previous()
        Text {
            anchors.centerIn: parent
            text: "chevron_left"
            font.family: "Material Icons Round"; font.pixelSize: 26
            color: AppColors.textPrimary
        }
        TapHandler { enabled: bar.canGoPrevious; onTapped: bar.previous() }
    }
    ZvPrimaryButton {
        objectName: "challengeNextButton"
        anchors { left: back.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        label: bar.label
        glyph: bar.glyph
        onTap: bar.next()
    }
}
