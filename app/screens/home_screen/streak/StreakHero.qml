import QtQuick
import Zolvani

// The current streak: the flame emblem, the day count and its status chip.
Column {
    id: hero
    property var summary
    spacing: 6

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 112; height: 112
        Rectangle {
            anchors.centerIn: parent
            width: 112; height: 112; radius: 56
            color: Qt.rgba(0.918, 0.569, 0, 0.18)
        }
        Rectangle {
            anchors.centerIn: parent
            width: 92; height: 92; radius: 46
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#EA9100" }
                GradientStop { position: 0.5; color: "#EB231E" }
                GradientStop { position: 1; color: "#EA9100" }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 80; height: 80; radius: 40
                color: AppColors.surface
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "local_fire_department"
                    font.family: "Material Icons Round"; font.pixelSize: 44
                    color: "#EA9100"
                }
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: "streakDays"
        anchors.horizontalCenter: parent.horizontalCenter
        text: hero.summary ? String(hero.summary.currentStreakDays) : ""
        font.family: "Poppins"; font.pixelSize: 56; font.weight: Font.Black
        color: AppColors.textPrimary
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "DAY STREAK"
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; font.letterSpacing: 2.4
        color: AppColors.textSecondary
    }
    Item { width: 1; height: 4 }
    Rectangle {
        objectName: "streakStatusChip"
        anchors.horizontalCenter: parent.horizontalCenter
        height: 26
        width: chipRow.implicitWidth + 20
        radius: 13
        color: Qt.rgba(0.922, 0.137, 0.118, AppColors.dark ? 0.2 : 0.1)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "local_fire_department"
                font.family: "Material Icons Round"; font.pixelSize: 14
                color: "#EB231E"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: hero.summary ? hero.summary.statusLabel : ""
                font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                color: "#EB231E"
            }
        }
    }
}
