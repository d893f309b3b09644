import QtQuick
import Zolvani

// The rewards by month: a highlighted rung on the gradient, a done rung
// with the check in its badge, and the ladder's note.
Column {
    id: ladderView
    property var ladder
    property var rows: []
    readonly property bool dark: AppColors.dark
    spacing: 8

    Column {
        width: parent.width
        Text {
            textFormat: Text.PlainText
            text: "REWARD LADDER"
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1.6
            color: AppColors.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: ladderView.ladder ? ladderView.ladder.title : ""
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }

    Rectangle {
        width: parent.width
        height: rungs.implicitHeight + 20
        radius: 16
        color: AppColors.containerColor
        border.color: AppColors.containerBorderColor
        Column {
            id: rungs
            x: 10; y: 10
            width: parent.width - 20
            spacing: 6
            Repeater {
                model: KeyedRowsModel { rows: ladderView.rows }
                delegate: Rectangle {
                    id: rung
                    required property var row
                    required property int index
                    objectName: "streakRung_" + index
                    width: rungs.width
                    height: 56
                    radius: 12
                    border.width: row.highlighted ? 1 : 0
                    border.color: Qt.rgba(0.918, 0.569, 0, ladderView.dark ? 0.6 : 0.4)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: !rung.row.highlighted ? "transparent" : ladderView.dark ? "#2A1E12" : "#FFF4E0" }
                        GradientStop { position: 1; color: !rung.row.highlighted ? "transparent" : ladderView.dark ? AppColors.surface : "white" }
                    }
                    Rectangle {
                        id: badge
                        objectName: "streakRungBadge"
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32; radius: 16
                        color: ladderView.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)
                        gradient: rung.row.highlighted ? badgeGradient : null
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: rung.row.completed ? "check_circle" : String(rung.row.month)
                            font.family: rung.row.completed ? "Material Icons Round" : "Poppins"
                            font.pixelSize: rung.row.completed ? 18 : 12
                            font.weight: Font.Black
                            color: rung.row.completed || rung.row.highlighted ? "white" : AppColors.textTertiary
                        }
                    }
                    Column {
                        anchors { left: badge.right; leftMargin: 12; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: rung.row.title
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: rung.row.subtitle
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 11
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                topPadding: 4
                horizontalAlignment: Text.AlignHCenter
                text: ladderView.ladder ? ladderView.ladder.note : ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 11
                color: AppColors.textTertiary
            }
        }
    }
    Gradient {
        id: badgeGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#EA9100" }
        GradientStop { position: 1; color: "#EB231E" }
    }
}
