import QtQuick
import Zolvani

// The English and Hindi switch: one pill, one tap target.
Rectangle {
    ChallengeTones { id: tones }
    id: toggle
    property bool english: true
    signal toggled()
    width: 88; height: 32; radius: 16
    color: tones.surface2
    border.width: activeFocus ? 2 : 0
    border.color: AppColors.textPrimary
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: english ? "Language English, switch to Hindi" : "Language Hindi, switch to English"
    TapKeys.space: true
    TapKeys.onTapped: toggle.toggled()
    Rectangle {
        x: toggle.english ? 3 : toggle.width / 2
        y: 3
        width: toggle.width / 2 - 3; height: toggle.height - 6; radius: 13
        color: AppColors.dark ? "#1C1C1F" : "#FFFFFF"
        Behavior on x { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 180 } }
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: ["EN", "HI"]
            Text {
                readonly property bool active: (index === 0) === toggle.english
                width: toggle.width / 2; height: toggle.height
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: modelData
                font.family: "Poppins"; font.pixelSize: 12; font.weight: active ? Font.Bold : Font.DemiBold
                color: active ? AppColors.textPrimary : AppColors.textSecondary
            }
        }
    }
    TapHandler { onTapped: toggle.toggled() }
}
