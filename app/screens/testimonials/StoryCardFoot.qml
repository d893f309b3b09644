import QtQuick
import Zolvani

// The name and the result line under a featured story.
Item {
    id: foot
    property var story: ({})
    property color gold
    property real chevron: 28
    property real nameSize: 15
    property int lines: 1
    implicitHeight: Math.max(texts.implicitHeight, chevron) + 24
    Column {
        id: texts
        anchors { left: parent.left; right: mark.left; leftMargin: 14; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            width: parent.width
            text: foot.story.name || ""
            textFormat: Text.PlainText
            Accessible.ignored: true
            color: AppColors.textPrimary
            font.family: "Poppins"; font.pixelSize: foot.nameSize * AppTheme.textScale; font.weight: Font.Bold
            wrapMode: Text.Wrap; maximumLineCount: foot.lines; elide: Text.ElideRight
        }
        // The result in gold, then the post after " · " on the same line.
        Row {
            width: parent.width
            Text {
                id: result
                width: Math.min(implicitWidth, parent.width)
                text: foot.story.resultShort || ""
                textFormat: Text.PlainText
                Accessible.ignored: true
                color: foot.gold
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.ExtraBold
                elide: Text.ElideRight
            }
            Text {
                visible: (foot.story.post || "") !== ""
                width: Math.max(0, parent.width - result.width)
                text: " · " + (foot.story.post || "")
                textFormat: Text.PlainText
                Accessible.ignored: true
                color: AppColors.textSecondary
                font.family: "Poppins"; font.pixelSize: (foot.lines > 1 ? 14 : 13) * AppTheme.textScale
                wrapMode: Text.Wrap; maximumLineCount: foot.lines; elide: Text.ElideRight
            }
        }
    }
    Rectangle {
        id: mark
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: foot.chevron; height: foot.chevron; radius: foot.chevron / 2
        color: AppColors.softBg
        Text { anchors.centerIn: parent; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: foot.chevron * 0.6; color: AppColors.textPrimary }
    }
}
