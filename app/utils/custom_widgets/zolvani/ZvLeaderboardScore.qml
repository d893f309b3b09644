import QtQuick
import Zolvani

// The score in bold with its unit or total after it, on one baseline;
// with `fit`, scaled down to the width it is given.
Item {
    id: scoreBox
    property string score
    property string suffix
    property real size: 15.5
    property bool fit: false
    readonly property real naturalWidth: scoreText.implicitWidth + suffixText.implicitWidth
    readonly property real shrink: fit && width > 0 && naturalWidth > width ? width / naturalWidth : 1
    implicitWidth: naturalWidth
    implicitHeight: scoreText.implicitHeight * shrink

    Item {
        width: scoreBox.naturalWidth
        height: scoreText.implicitHeight
        anchors.horizontalCenter: scoreBox.fit ? parent.horizontalCenter : undefined
        scale: scoreBox.shrink
        transformOrigin: Item.Top
        Text {
            id: scoreText
            objectName: "zvLeaderboardScoreText"
            text: scoreBox.score
            font.family: "Poppins"; font.pixelSize: scoreBox.size * AppTheme.textScale; font.weight: Font.ExtraBold
            color: AppColors.textPrimary
        }
        Text {
            id: suffixText
            objectName: "zvLeaderboardScoreSuffix"
            x: scoreText.implicitWidth
            anchors.baseline: scoreText.baseline
            text: ZvLeaderboardKit.scoreSuffixText(scoreBox.suffix)
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
    }
}
