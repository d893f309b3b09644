import QtQuick
import QtQuick.Templates as T
import Zolvani

// A numbered outcome tile: 1 correct, 0 wrong, -1 skipped, -2 blank (no number).
T.AbstractButton {
    ZvFocusRing { cornerRadius: 12 }
    id: chip
    property int number: 0
    property int outcome: -1
    property bool tappable: true
    width: 44; height: 44
    enabled: tappable && outcome > -2
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: "Question " + number + ", " + (outcome === 1 ? "correct" : outcome === 0 ? "incorrect" : "skipped")
    readonly property bool dark: AppColors.dark
    background: Rectangle {
        x: 5; y: 5; width: 34; height: 34; radius: 8
        border.width: chip.outcome === -2 ? 0 : 1
        color: chip.outcome === 1 ? (chip.dark ? "#16291E" : "#E7F4EC")
             : chip.outcome === 0 ? (chip.dark ? "#2E1616" : "#FDECEC")
             : (chip.dark ? "#2A2A2E" : "#F6F7F8")
        border.color: chip.outcome === 1 ? (chip.dark ? "#24442F" : "#C8E6D2")
                    : chip.outcome === 0 ? (chip.dark ? "#4A2222" : "#F2C4C4")
                    : (chip.dark ? Qt.rgba(1, 1, 1, 0.12) : "#E5E7EB")
    }
    contentItem: Text {
        visible: chip.outcome > -2
        text: chip.number
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
        color: chip.outcome === 1 ? AnalysisColors.correctText : chip.outcome === 0 ? AnalysisColors.wrongText
                                                                                 : AppColors.textSecondary
    }
}
