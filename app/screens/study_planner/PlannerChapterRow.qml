import QtQuick
import Zolvani

// One row of the subject cards: a subject's head line, a chapter, the empty
// note or the show-more link. Rows of one subject draw one card together.
Item {
    id: row
    property var entry
    property StudyPlannerScreenState holder
    // The keyboard came to this row: the list keeps it in sight.
    signal keysArrived()
    // The list this row is in and its place there: the arrows walk the rows.
    property ListView walkList: null
    property int walkIndex: -1
    readonly property Item keyTarget: kind === "subject" ? head : kind === "chapter" ? chapter : kind === "link" ? reveal : null
    readonly property string kind: entry.kind
    readonly property real gap: entry.first ? 12 : 0
    readonly property color amberText: PlannerLook.foreground("amber", AppColors.dark)
    height: gap + (kind === "subject" ? 72 : kind === "chapter" ? chapter.implicitHeight : 44)

    // One rounded card across the subject's rows: each row shows its slice.
    Item {
        y: row.gap
        width: parent.width
        height: parent.height - row.gap
        clip: true
        PlannerCard {
            y: row.entry.first ? 0 : -40
            width: parent.width
            height: parent.height + (row.entry.first ? 0 : 40) + (row.entry.last ? 0 : 40)
        }
    }

    PlannerTap {
        id: head
        objectName: "plannerSubject_" + (row.entry.subjectId || "")
        visible: row.kind === "subject"
        y: row.gap
        width: parent.width; height: 72
        semanticLabel: row.entry.name || ""
        onTapped: row.holder.toggleExpanded(row.entry.subjectId)
        onActiveFocusChanged: if (activeFocus) row.keysArrived()
        walkList: row.walkList
        walkIndex: row.walkIndex
        PlannerIconTile { x: 14; anchors.verticalCenter: parent.verticalCenter; icon: row.entry.icon || ""; outlined: row.entry.outlined || false; family: row.entry.family || "amber" }
        Column {
            x: 66; anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 56
            Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.entry.name || ""; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
            Text { objectName: "plannerSubjectCaption"; width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.entry.caption || ""; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        Rectangle {
            anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
            width: 28; height: 28; radius: 14
            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
            Text { anchors.centerIn: parent; text: row.entry.expanded ? "expand_less" : "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
        }
        Rectangle { visible: row.entry.expanded === true; anchors.bottom: parent.bottom; x: 14; width: parent.width - 28; height: 1; color: AppColors.borderLight }
    }

    PlannerTap {
        id: chapter
        objectName: "plannerChapter_" + (row.entry.chapterId || "")
        visible: row.kind === "chapter"
        width: parent.width
        implicitHeight: Math.max(52, lines.implicitHeight + 16)
        height: implicitHeight
        semanticLabel: row.entry.name || ""
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: row.entry.selected === true
        onTapped: row.holder.toggleChapter(row.entry.chapterId)
        onActiveFocusChanged: if (activeFocus) row.keysArrived()
        walkList: row.walkList
        walkIndex: row.walkIndex
        Rectangle {
            objectName: "plannerCheck"
            x: 16; y: 14
            width: 22; height: 22; radius: 6
            color: row.entry.selected ? AppColors.textPrimary : "transparent"
            border.width: row.entry.selected ? 0 : 1.5
            border.color: AppColors.textSecondary
            Text { anchors.centerIn: parent; visible: row.entry.selected === true; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.surface }
        }
        Column {
            id: lines
            x: 50; y: 10
            width: parent.width - x - 16
            spacing: 2
            Row {
                width: parent.width
                spacing: 6
                Text {
                    id: chapterName
                    width: Math.min(implicitWidth, parent.width - (mainsTag.visible ? mainsTag.width + 6 : 0))
                    textFormat: Text.PlainText
                    text: row.entry.name || ""
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: row.entry.selected ? AppColors.textPrimary : AppColors.textSecondary
                }
                ZvTag {
                    id: mainsTag
                    visible: row.entry.mains === true
                    label: "MAINS"
                    hasBackground: true; background: PlannerLook.tile("violet", AppColors.dark)
                    hasForeground: true; foreground: PlannerLook.foreground("violet", AppColors.dark)
                }
            }
            Text {
                visible: text !== ""
                width: parent.width
                textFormat: Text.PlainText
                text: row.entry.counts || ""
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
            }
        }
    }

    PlannerNote {
        visible: row.kind === "empty"
        width: parent.width; height: 44
        verticalAlignment: Text.AlignVCenter
        text: row.kind === "empty" ? row.entry.name : ""
    }

    PlannerTap {
        id: reveal
        objectName: "plannerReveal_" + (row.entry.subjectId || "")
        visible: row.kind === "link"
        x: 16; width: linkText.implicitWidth + 8; height: 44
        semanticLabel: linkText.text
        onTapped: row.holder.toggleRevealed(row.entry.subjectId)
        onActiveFocusChanged: if (activeFocus) row.keysArrived()
        walkList: row.walkList
        walkIndex: row.walkIndex
        Text {
            id: linkText
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: row.kind === "link" ? row.entry.name : ""
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
            color: row.amberText
        }
    }
}
