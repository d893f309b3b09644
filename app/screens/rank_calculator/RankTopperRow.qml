import QtQuick
import QtQuick.Templates as T
import Zolvani

// One topper of the shown list; the student's own row is bold on gold and
// opens nothing.
T.AbstractButton {
    id: topper
    required property var row
    required property int index
    signal open(int index)
    objectName: "rankTopper" + index
    implicitHeight: Math.max(44, topperLine.implicitHeight + 12)
    enabled: !row.you
    focusPolicy: row.you ? Qt.NoFocus : Qt.StrongFocus
    Accessible.role: row.you ? Accessible.StaticText : Accessible.Button
    Accessible.name: row.name
    onClicked: open(index)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    HoverHandler { cursorShape: topper.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    background: Rectangle {
        color: topper.row.you ? (AppColors.dark ? "#26210F" : "#FFFBEF") : "transparent"
        Rectangle { visible: topper.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
    }
    ZvFocusRing { cornerRadius: 10 }
    Row {
        id: topperLine
        anchors.verticalCenter: parent.verticalCenter
        x: 14; spacing: 12
        width: parent.width - 28 - topperMarks.implicitWidth - 12
        Text { id: topperRank; text: topper.row.rank; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold }
        Text { width: parent.width - topperRank.implicitWidth - 12; elide: Text.ElideRight; maximumLineCount: 1; text: topper.row.name; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: topper.row.you ? Font.Bold : Font.Normal }
    }
    Text { id: topperMarks; anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter } text: topper.row.marks; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
}
