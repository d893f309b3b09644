import QtQuick
import Zolvani

// "Watched", "Not watched" or the time left, with its icon, in one colour.
Row {
    id: label
    property var entry: ({})
    property real fontSize: 12
    readonly property string kind: entry.timeLeftKind || ""
    readonly property color tint: kind === "watched" ? "#1E7A47" : kind === "notWatched" ? AppColors.textTertiary : "#E5484D"
    visible: (entry.timeLeft || "") !== ""
    spacing: 4
    Text {
        text: label.kind === "watched" ? "check_circle" : label.kind === "notWatched" ? "play_circle_outline" : "schedule"
        font.family: "Material Icons Round"; font.pixelSize: label.fontSize + 2
        color: label.tint
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "historyTimeLeft"
        text: label.entry.timeLeft || ""
        textFormat: Text.PlainText
        elide: Text.ElideRight; maximumLineCount: 1
        font.family: "Poppins"; font.pixelSize: label.fontSize
        color: label.tint
        anchors.verticalCenter: parent.verticalCenter
    }
}
