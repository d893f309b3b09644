import QtQuick
import QtQuick.Templates as T
import Zolvani

// The builder: exam, plan length, mains, content kinds and chapters, and
// the footer that creates the plan. Every choice goes to the holder.
Item {
    id: view
    property StudyPlannerScreenState holder
    signal examsTapped()
    readonly property real columnWidth: Math.min(width - 32, 720)
    readonly property real columnX: (width - columnWidth) / 2
    readonly property color amberText: PlannerLook.foreground("amber", AppColors.dark)

    Item {
        id: header
        objectName: "plannerHeader"
        width: parent.width
        height: 64
        ZvBackButton {
            objectName: "plannerBack"
            x: 12; anchors.verticalCenter: parent.verticalCenter
            onTap: AppRouter.maybePop()
        }
        Column {
            x: 62; anchors.verticalCenter: parent.verticalCenter
            width: pill.x - x - 8
            Row {
                spacing: 8
                width: parent.width
                Text {
                    id: title
                    width: Math.min(implicitWidth, parent.width - newTag.width - 8)
                    textFormat: Text.PlainText
                    text: "Build your own"
                    elide: Text.ElideRight; maximumLineCount: 1
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ZvTag { id: newTag; anchors.verticalCenter: title.verticalCenter; label: "NEW"; hasBackground: true; background: "#E5484D"; hasForeground: true; foreground: "white" }
            }
            Text {
                textFormat: Text.PlainText
                text: "Custom study plan"
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
                color: AppColors.textSecondary
            }
        }
        PlannerTap {
            id: pill
            objectName: "plannerExamPill"
            visible: view.holder.examName !== ""
            x: parent.width - width - 14
            anchors.verticalCenter: parent.verticalCenter
            height: 34
            width: visible ? pillRow.implicitWidth + 24 : 0
            ringRadius: 17
            semanticLabel: "Exam, " + view.holder.examName
            onTapped: view.examsTapped()
            Rectangle { anchors.fill: parent; radius: 17; color: AppColors.dark ? AppColors.softBg : "#F4F3F0" }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                Text {
                    width: Math.min(implicitWidth, 120)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: view.holder.examName
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }
        PlannerNote {
            objectName: "plannerError"
            visible: view.holder.status === "error"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            text: view.holder.errorMessage
        }
        ZvSpinner {
            anchors.centerIn: parent
            visible: view.holder.status === "initial" || view.holder.status === "loading"
            size: 24
        }
        // The keyboard's place stays in sight as Tab walks the settings and the chapters.
        ZvKeysInSight { flickable: list; margin: 8 }
        ListView {
            id: list
            objectName: "plannerList"
            anchors.fill: parent
            visible: view.holder.status === "ready"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 2000
            model: KeyedRowsModel { rows: view.holder.chapterRows; keyName: "key" }
            header: PlannerSettings { holder: view.holder; x: view.columnX; width: view.columnWidth }
            footer: Item {
                width: list.width
                height: view.holder.syllabusLoading || view.holder.syllabusEmpty ? 120 : 24
                ZvSpinner { anchors.centerIn: parent; visible: view.holder.syllabusLoading; size: 22 }
                PlannerNote {
                    objectName: "plannerNoChapters"
                    anchors.centerIn: parent
                    visible: !view.holder.syllabusLoading && view.holder.syllabusEmpty
                    text: "No chapters for this exam yet."
                }
            }
            delegate: PlannerChapterRow {
                required property var row
                required property int index
                entry: row
                holder: view.holder
                walkList: list
                walkIndex: index
                visible: !view.holder.syllabusLoading
                x: view.columnX
                width: view.columnWidth
                onKeysArrived: list.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }

    Rectangle {
        id: footer
        objectName: "plannerFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 76
        color: AppColors.card
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        Column {
            x: view.columnX
            anchors.verticalCenter: parent.verticalCenter
            width: view.columnWidth - create.width - 12
            Text {
                objectName: "plannerFooterTitle"
                width: parent.width
                textFormat: Text.PlainText
                text: view.holder.footerTitle
                elide: Text.ElideRight; maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "plannerEstimate"
                width: parent.width
                textFormat: Text.PlainText
                text: view.holder.estimate
                elide: Text.ElideRight; maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
        PlannerPillButton {
            id: create
            objectName: "plannerCreate"
            x: view.columnX + view.columnWidth - width
            anchors.verticalCenter: parent.verticalCenter
            label: "Create plan"
            busy: view.holder.creating
            active: view.holder.canCreate
            onTapped: view.holder.createPlan()
        }
    }
}
