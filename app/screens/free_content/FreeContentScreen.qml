import QtQuick
import Zolvani

// Everything a student can use without paying: the free courses, then the
// free tools of the other parts of the program.
Rectangle {
    id: screen
    objectName: "freeContentScreen"
    color: AppColors.dark ? AppColors.surface : "#FFF8EC"

    FreeContentState { id: hub }
    readonly property var hues: ({
        amber: ["#FEF3C7", "#B45309", "#FBBF24"], blue: ["#DBEAFE", "#1D4ED8", "#60A5FA"],
        green: ["#DCFCE7", "#15803D", "#4ADE80"], indigo: ["#E0E7FF", "#4338CA", "#818CF8"],
        orange: ["#FFEDD5", "#C2410C", "#FB923C"], pink: ["#FCE7F3", "#BE185D", "#F472B6"],
        purple: ["#F3E8FF", "#7E22CE", "#C084FC"], red: ["#FEE2E2", "#B91C1C", "#F87171"],
        slate: ["#E2E8F0", "#334155", "#94A3B8"], teal: ["#CCFBF1", "#0F766E", "#2DD4BF"] })
    function ink(hue) { return hues[hue][AppColors.dark ? 2 : 1] }
    function fill(hue) { return AppColors.dark ? "#1F" + hues[hue][2].substring(1) : hues[hue][0] }

    ZvBackButton {
        id: back
        objectName: "freeContentBack"
        x: 16; y: 12
        onTap: AppRouter.maybePop()
    }
    Text {
        anchors { left: back.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: back.verticalCenter }
        text: "Free Content"
        font.pixelSize: 20; font.weight: Font.DemiBold
        elide: Text.ElideRight
        color: AppColors.textPrimary
    }

    Flickable {
        id: list
        readonly property real side: width >= 720 ? 24 : 18
        readonly property int columns: hub.columnsFor(width)
        anchors { left: parent.left; right: parent.right; top: back.bottom; topMargin: 12; bottom: parent.bottom }
        contentHeight: column.height + 28
        clip: true
        Column {
            id: column
            x: list.side
            width: list.width - 2 * list.side
            spacing: 12
            Rectangle {
                objectName: "freeCoursesCard"
                width: parent.width
                height: 120
                radius: 22
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#16A34A" }
                    GradientStop { position: 1; color: "#0F766E" }
                }
                Column {
                    anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text { text: "Free Courses"; font.pixelSize: 20; font.weight: Font.Bold; color: "white" }
                    Text { text: "Full courses at no cost"; font.pixelSize: 13; color: "#E6FFFFFF" }
                }
                Rectangle {
                    anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                    width: 40; height: 40; radius: 20
                    color: "white"
                    Text { anchors.centerIn: parent; text: "\u2192"; font.pixelSize: 20; color: "#0F766E" }
                }
                TapHandler { onTapped: hub.openFreeCourses() }
                Accessible.role: Accessible.Button
                Accessible.name: "Free Courses"
            }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: hub.rows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "freeToolRow" + index
                        width: (column.width - (list.columns - 1) * 10) / list.columns
                        height: 80
                        radius: 20
                        color: screen.fill(modelData.hue)
                        opacity: modelData.available ? 1 : 0.55
                        scale: tap.pressed ? 0.98 : 1
                        Behavior on scale { NumberAnimation { duration: 150 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Rectangle {
                            id: tile
                            x: 14; anchors.verticalCenter: parent.verticalCenter
                            width: 52; height: 52; radius: 15
                            color: AppColors.dark ? "#2A2A2E" : "white"
                            Text { anchors.centerIn: parent; text: row.modelData.label.charAt(0); font.pixelSize: 22; font.weight: Font.Bold; color: screen.ink(row.modelData.hue) }
                        }
                        Text {
                            anchors { left: tile.right; leftMargin: 14; right: pill.visible ? pill.left : chevron.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            text: row.modelData.label
                            font.pixelSize: 16; font.weight: Font.DemiBold
                            elide: Text.ElideRight
                            color: AppColors.dark ? AppColors.textPrimary : "#16161A"
                        }
                        Rectangle {
                            id: pill
                            visible: row.modelData.trailing === "mostUsed"
                            anchors { right: chevron.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            width: pillText.implicitWidth + 20; height: pillText.implicitHeight + 8; radius: height / 2
                            color: AppColors.dark ? "#2A2A2E" : "white"
                            Text { id: pillText; anchors.centerIn: parent; text: "Most used"; font.pixelSize: 11; font.weight: Font.DemiBold; color: screen.ink("purple") }
                        }
                        Text {
                            id: chevron
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            text: "\u203A"; font.pixelSize: 24
                            color: AppColors.dark ? "white" : "#16161A"
                            opacity: 0.35
                        }
                        TapHandler { id: tap; onTapped: hub.openRow(row.index) }
                    }
                }
            }
        }
    }
}
