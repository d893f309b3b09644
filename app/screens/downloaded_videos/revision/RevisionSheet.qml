import QtQuick
import Zolvani

// The revision sheet's body: the "tag it?" question, then the exam picker.
// The sheet closes with the toast's text after a save, undefined otherwise.
Column {
    id: body
    objectName: "revisionSheet"
    property RevisionSheetState sheetState: null
    width: parent ? parent.width : 360
    spacing: 0

    function close(value) { const s = ZvKit.sheetOf(body); if (s) s.done(value) }
    property bool pickerFocused: false
    Connections {
        target: body.sheetState
        function onSaved(toast) { body.close(toast) }
        function onDropped() { body.close(undefined) }
        // Keyboard users land on the first exam once the list is there.
        function onChanged() {
            if (body.pickerFocused || body.sheetState.asking || body.sheetState.status === "loading") return
            body.pickerFocused = true
            Qt.callLater(picker.focusFirst)
        }
    }
    Component.onCompleted: {
        if (sheetState && !sheetState.asking) {
            sheetState.pickExams()
            if (sheetState.status !== "loading") { pickerFocused = true; Qt.callLater(picker.focusFirst) }
        }
        Qt.callLater(function() { if (body.sheetState && body.sheetState.asking) yesButton.forceActiveFocus(Qt.TabFocusReason) })
    }

    // ---- the question --------------------------------------------------------
    Column {
        width: parent.width
        visible: !!body.sheetState && body.sheetState.asking
        spacing: 14
        ZvSheetHeader { width: parent.width; title: "Save for revision?"; subtitle: body.sheetState ? body.sheetState.title : ""; showClose: true }
        Text {
            objectName: "revisionQuestion"
            width: parent.width
            wrapMode: Text.Wrap
            text: body.sheetState ? body.sheetState.question : ""
            font.pixelSize: 14 * AppTheme.textScale
            color: AppColors.textSecondary
        }
        Row {
            width: parent.width
            spacing: 10
            ZvOutlinedButton {
                objectName: "revisionNotNow"
                width: (parent.width - 10) / 2
                label: "Not now"
                onTap: body.close(undefined)
            }
            ZvPrimaryButton {
                id: yesButton
                objectName: "revisionYes"
                width: (parent.width - 10) / 2
                label: "Yes, tag it"
                onTap: body.sheetState.pickExams()
            }
        }
        Item { width: 1; height: 6 }
    }

    // ---- the picker ----------------------------------------------------------
    Column {
        id: picker
        width: parent.width
        visible: !!body.sheetState && !body.sheetState.asking
        spacing: 0
        function focusFirst() {
            const first = picker.findFirstRow()
            if (first) first.forceActiveFocus(Qt.TabFocusReason)
            else saveButton.forceActiveFocus(Qt.TabFocusReason)
        }
        function findFirstRow() {
            for (let i = 0; i < groupsRepeater.count; ++i) {
                const g = groupsRepeater.itemAt(i)
                if (g && g.firstRow) return g.firstRow
            }
            return null
        }
        ZvSheetHeader { width: parent.width; title: "Choose exams"; subtitle: "Pick one or more: it shows under each in Revision"; showClose: true }
        Item { width: 1; height: 6 }
        ZvSpinner {
            objectName: "revisionLoading"
            visible: !!body.sheetState && body.sheetState.status === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 26
            color: "#E8A500"
        }
        Text {
            objectName: "revisionFailed"
            visible: !!body.sheetState && body.sheetState.status === "failed"
            width: parent.width
            topPadding: 24; bottomPadding: 24
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Couldn't load the exams. Try again later."
            font.pixelSize: 14 * AppTheme.textScale
            color: AppColors.textSecondary
        }
        Flickable {
            id: list
            visible: !!body.sheetState && body.sheetState.status === "loaded"
            width: parent.width
            height: Math.min(contentHeight, (body.Window.window ? body.Window.window.height : 800) * 0.55)
            contentWidth: width
            contentHeight: groupsColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: groupsColumn
                width: list.width
                Repeater {
                    id: groupsRepeater
                    model: body.sheetState ? body.sheetState.groups : []
                    delegate: Column {
                        id: group
                        required property var modelData
                        property Item firstRow: rowsRepeater.count > 0 ? rowsRepeater.itemAt(0) : null
                        width: groupsColumn.width
                        Row {
                            topPadding: 12; bottomPadding: 4
                            spacing: 10
                            ZvMainCategoryMark { size: 22; category: ({ id: group.modelData.id, name: group.modelData.name, image: group.modelData.image }) }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: group.modelData.name
                                textFormat: Text.PlainText
                                font.pixelSize: 13 * AppTheme.textScale
                                font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                        }
                        Repeater {
                            id: rowsRepeater
                            model: group.modelData.rows
                            delegate: RevisionOptionRow {
                                required property var modelData
                                objectName: "revisionExam_" + modelData.id
                                width: group.width
                                label: modelData.name
                                selected: !!body.sheetState && body.sheetState.selectedIds.indexOf(modelData.id) >= 0
                                multiple: true
                                onTap: body.sheetState.toggle(modelData.id)
                                onActiveFocusChanged: if (activeFocus) list.contentY = Math.max(0, Math.min(
                                    mapToItem(groupsColumn, 0, 0).y - list.height / 2, list.contentHeight - list.height))
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 12 }
        ZvPrimaryButton {
            id: saveButton
            objectName: "revisionSave"
            visible: !!body.sheetState && body.sheetState.status === "loaded"
            width: parent.width
            brand: true
            label: body.sheetState ? body.sheetState.saveLabel : ""
            opacity: body.sheetState && body.sheetState.selectedCount > 0 ? 1 : 0.4
            onTap: body.sheetState.save()
        }
        Item { width: 1; height: 6 }
    }
}
