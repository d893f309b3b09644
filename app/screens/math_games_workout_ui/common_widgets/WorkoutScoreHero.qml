import QtQuick
import Zolvani

// The head of a result: the score, the accuracy and a line of facts.
Column {
    id: hero
    objectName: "workoutScoreHero"
    property string score
    property string accuracy
    property var facts: []
    readonly property string factLine: WorkoutKit.heroFacts(facts)
    width: parent ? parent.width : 360
    spacing: 8
    Item {
        width: parent.width
        height: Math.max(left.implicitHeight, right.implicitHeight)
        Column {
            id: left
            Text { text: "Score"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium; color: AppColors.textSecondary }
            Text {
                objectName: "workoutHeroScore"
                text: hero.score
                textFormat: Text.PlainText
                lineHeight: 1.1
                font.family: "Poppins"; font.pixelSize: 44; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
        }
        Column {
            id: right
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            Text { anchors.right: parent.right; text: "Accuracy"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium; color: AppColors.textSecondary }
            Text {
                objectName: "workoutHeroAccuracy"
                anchors.right: parent.right
                text: WorkoutKit.heroAccuracy(hero.accuracy)
                textFormat: Text.PlainText
                lineHeight: 1.2
                font.family: "Poppins"; font.pixelSize: 28; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
        }
    }
    Text {
        objectName: "workoutHeroFacts"
        visible: hero.factLine !== ""
        width: parent.width
        text: hero.factLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
        color: AppColors.textSecondary
    }
}
