import QtQuick
import QtQuick.Templates as T
import Zolvani

// The updates page: "Exam Related" (the exam news) and "Notice Board" (the
// service's notices) as two pills; a tab is built at its first opening and
// kept, so switching back shows it as it was.
Rectangle {
    id: screen
    objectName: "updatesScreen"
    property var zvRouteKey: 0
    color: AppColors.surface
    focus: true

    UpdatesScreenState { id: tabs; objectName: "updatesTabs" }

    component Pill: T.AbstractButton {
        id: pill
        property string key
        property string glyph
        property string label
        readonly property bool selected: tabs.tab === key
        height: 40
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.PageTab
        Accessible.name: label
        Accessible.checked: selected
        onClicked: tabs.select(key)
        background: Rectangle {
            radius: 20
            color: pill.selected ? (AppColors.dark ? "#7C3AED" : "white") : "transparent"
            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 6
                Text { text: pill.glyph; font.family: "Material Icons Round"; font.pixelSize: 16; color: pill.selected ? AppColors.textPrimary : AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text { text: pill.label; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: pill.selected ? AppColors.textPrimary : AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        ZvFocusRing { cornerRadius: 20 }
    }

    ZvAppHeader {
        id: header
        objectName: "updatesHeader"
        width: parent.width
        title: "Updates"
        onBack: AppRouter.maybePop()
    }
    Rectangle {
        id: pills
        x: 16; y: header.height + 4
        width: parent.width - 32; height: 48
        radius: 24
        color: AppColors.softBg
        Row {
            x: 4; y: 4
            spacing: 4
            Pill { objectName: "updatesPillExam"; key: "exam"; glyph: "school"; label: "Exam Related"; width: (pills.width - 12) / 2 }
            Pill { objectName: "updatesPillNotice"; key: "notice"; glyph: "push_pin"; label: "Notice Board"; width: (pills.width - 12) / 2 }
        }
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: pills.bottom; topMargin: 8; bottom: parent.bottom; bottomMargin: 24 }
        ExamRelatedSection {
            objectName: "examRelatedSection"
            anchors.fill: parent
            visible: tabs.tab === "exam"
        }
        Loader {
            objectName: "noticeBoardSlot"
            anchors.fill: parent
            active: tabs.noticeOpened
            visible: tabs.tab === "notice"
            sourceComponent: NoticeBoardSection {}
        }
    }
}
