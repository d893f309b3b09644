import QtQuick
import Zolvani

// One task: the kind's tile, its word, the title and the task's details.
Item {
    id: card
    property var task
    // A done task is struck through (the plan's day list).
    property bool strike: false
    // The plan's day list: the video icon in the orange family and a
    // done task on the dark tile with a check.
    property bool dayList: false
    readonly property bool showsDone: dayList && task.done === true
    implicitHeight: Math.max(44, lines.implicitHeight)
    height: implicitHeight
    PlannerIconTile {
        size: 44
        radius: 12
        Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 160 } }
        icon: card.showsDone ? "check" : card.task.icon
        outlined: card.showsDone ? false : card.task.outlined
        family: card.task.family
        color: card.showsDone ? (AppColors.dark ? "#F5F3EE" : "#16140F")
             : PlannerLook.tile(family, AppColors.dark)
        iconColor: card.showsDone ? (AppColors.dark ? "#16140F" : "#FFD400")
                 : card.task.kind === "video" ? (AppColors.dark ? "#FFD400" : card.dayList ? "#C2552A" : "#E8A500")
                 : PlannerLook.foreground(family, AppColors.dark)
    }
    Column {
        id: lines
        x: 56
        width: parent.width - x
        spacing: 1
        Text {
            textFormat: Text.PlainText
            text: card.task.word
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 1.0
            color: card.task.kind === "pdf" ? (AppColors.dark ? "#FF7A7E" : "#C2272D")
                 : PlannerLook.foreground(card.task.kind === "test" ? "blue" : "orange", AppColors.dark)
        }
        Text {
            objectName: "plannerTaskTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: card.task.title
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
            font.strikeout: card.strike && card.task.done === true
            color: card.strike && card.task.done === true ? AppColors.textSecondary : AppColors.textPrimary
        }
        Text {
            visible: text !== ""
            width: parent.width
            textFormat: Text.PlainText
            text: card.task.meta
            elide: Text.ElideRight; maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
    }
}
