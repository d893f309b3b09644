import QtQuick
import Zolvani

// A centred title and message for empty and failed states.
Column {
    ChallengeTones { id: tones }
    property string title
    property string message
    spacing: 6
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.title
        font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.message
        font.family: "Poppins"; font.pixelSize: 14
        color: tones.mute
    }
}
