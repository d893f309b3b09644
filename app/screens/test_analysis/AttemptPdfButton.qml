import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// The control of a test's analysis and solutions PDF: its state at a glance,
// and a tap that opens, re-asks for or orders the PDF.
T.AbstractButton {
    ZvFocusRing { cornerRadius: button.cornerRadius }
    id: button
    property alias testId: pdfState.testId
    property alias attempt: pdfState.attempt
    property alias attemptCount: pdfState.attemptCount
    property alias languageCode: pdfState.languageCode
    property alias title: pdfState.title
    property real size: 32
    property real cornerRadius: 16
    property bool showLabel: false
    objectName: "attemptPdfButton"

    AttemptPdfButtonState {
        id: pdfState
        onShowReadyRequested: ZvSheets.show(button, readySheet, {pdfState: pdfState}, {})
        onPickerRequested: (preselected, regenerate) => ZvSheets.show(button, pickerSheet,
            {preselected: preselected, regenerate: regenerate, pdfState: pdfState}, {}, function(result) {
                if (result !== undefined && result !== null) pdfState.picked(result, regenerate)
            })
    }
    readonly property var pdf: pdfState.pdf
    readonly property bool dark: AppColors.dark
    readonly property color accent: pdf && pdf.ready ? (dark ? "#4FD08A" : "#15803D")
                                  : pdf && pdf.pending ? (dark ? "#FFD400" : "#8A6420")
                                  : (dark ? Qt.rgba(0.96, 0.19, 0.0, 0.95) : "#F53101")
    readonly property color fill: pdf && pdf.ready ? (dark ? Qt.rgba(0.118, 0.478, 0.278, 0.22) : "#DCFCE7")
                                                  : AppColors.containerColor
    readonly property color edge: pdf && pdf.ready ? (dark ? Qt.rgba(0.31, 0.816, 0.541, 0.45) : Qt.rgba(0.082, 0.502, 0.239, 0.35))
                                                  : (dark ? Qt.rgba(1, 1, 1, 0.18) : "#DDD6CA")

    implicitHeight: size
    implicitWidth: showLabel ? row.implicitWidth + 20 : size
    Accessible.role: Accessible.Button
    Accessible.name: pdf ? pdf.longLabel : ""
    ToolTip.visible: hovered
    ToolTip.text: pdf ? pdf.longLabel : ""
    hoverEnabled: true
    onClicked: pdfState.tap()

    background: Rectangle {
        radius: button.cornerRadius
        color: button.fill
        border.width: 1.5
        border.color: button.edge
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Item {
                width: 22; height: 22
                anchors.verticalCenter: parent.verticalCenter
                ZvSpinner {
                    anchors.centerIn: parent
                    visible: button.pdf && (button.pdf.busy || (button.pdf.pending && button.pdf.watching))
                    size: button.pdf && button.pdf.busy ? 16 : 22
                    color: button.accent
                }
                Text {
                    anchors.centerIn: parent
                    visible: !(button.pdf && button.pdf.busy)
                    text: button.pdf && button.pdf.pending ? "hourglass_top" : "picture_as_pdf"
                    font.family: "Material Icons Round"
                    font.pixelSize: button.pdf && button.pdf.pending ? (button.pdf.watching ? 12 : 18) : 19
                    color: button.accent
                }
                Rectangle {
                    objectName: "attemptPdfReadyBadge"
                    visible: button.pdf && button.pdf.ready && !button.pdf.busy
                    width: 12; height: 12; radius: 6
                    x: parent.width - 9; y: parent.height - 10
                    color: button.accent
                    border.width: 1.5; border.color: button.fill
                    Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 8; color: button.fill }
                }
            }
            Text {
                visible: button.showLabel
                anchors.verticalCenter: parent.verticalCenter
                text: button.pdf ? button.pdf.shortLabel : ""
                font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                color: button.accent
            }
        }
    }

    Component {
        id: readySheet
        Column {
            id: ready
            property var sheet
            property var pdfState
            readonly property var texts: pdfState ? pdfState.readySheet() : ({})
            objectName: "yourPdfSheet"
            width: parent ? parent.width : 360
            spacing: 14
            ZvSheetHeader { title: "Your PDF"; subtitle: ready.texts.subtitle || ""; showClose: true }
            Text {
                width: parent.width
                text: ready.texts.contents || ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width
                visible: (ready.texts.hint || "") !== ""
                text: ready.texts.hint || ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: AppColors.dark ? "#FFD400" : "#8A6420"
            }
            Row {
                width: parent.width
                spacing: 10
                ZvPrimaryButton {
                    objectName: "viewPdfButton"
                    width: (parent.width - 10) / 2
                    label: "View PDF"; glyph: "visibility"
                    onTap: { const s = ready.pdfState; ready.sheet.done(undefined); s.openFile() }
                }
                ZvOutlinedButton {
                    objectName: "regeneratePdfButton"
                    width: (parent.width - 10) / 2
                    label: "Regenerate"; glyph: "refresh"
                    onTap: { const s = ready.pdfState; ready.sheet.done(undefined); s.regenerate() }
                }
            }
        }
    }

    Component {
        id: pickerSheet
        Column {
            id: picker
            property var sheet
            property var preselected: []
            property bool regenerate: false
            property var picked: preselected.slice()
            property string queueMessage: ""
            property AttemptPdfButtonState pdfState: null
            objectName: "pdfQuestionPicker"
            Connections {
                target: picker.pdfState
                function onQueueMessageArrived(message) { picker.queueMessage = message }
            }
            // The sheet hands its properties over after the content is made.
            onPdfStateChanged: if (pdfState) pdfState.loadQueueMessage()
            width: parent ? parent.width : 360
            spacing: 10
            readonly property var groups: [
                {key: "incorrect", title: "Incorrect", text: "Questions you got wrong"},
                {key: "skipped", title: "Skipped", text: "Opened but not answered"},
                {key: "notvisited", title: "Not visited", text: "Never opened"},
                {key: "correct", title: "Correct", text: "Questions you got right"}]
            function toggle(key) {
                const next = picked.slice()
                const at = next.indexOf(key)
                if (at >= 0) next.splice(at, 1); else next.push(key)
                picked = next
            }
            ZvSheetHeader {
                title: picker.regenerate ? "Regenerate PDF" : "Download PDF"
                subtitle: "Pick the questions to include, with their solutions."
                showClose: true
            }
            Repeater {
                model: picker.groups
                T.AbstractButton {
                    required property var modelData
                    objectName: "pdfGroup_" + modelData.key
                    readonly property bool ticked: picker.picked.indexOf(modelData.key) >= 0
                    width: picker.width
                    implicitHeight: groupRow.implicitHeight + 12
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: modelData.title + ". " + modelData.text
                    Accessible.checked: ticked
                    onClicked: picker.toggle(modelData.key)
                    ZvFocusRing { cornerRadius: 8 }
                    contentItem: Row {
                        id: groupRow
                        spacing: 12
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.parent.ticked ? "check_box" : "check_box_outline_blank"
                            font.family: "Material Icons Round"; font.pixelSize: 22
                            color: parent.parent.ticked ? (AppColors.dark ? "#FFD400" : "#8A6420") : AppColors.textTertiary
                        }
                        Column {
                            Text { text: modelData.title; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Text { text: modelData.text; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                        }
                    }
                }
            }
            Text {
                width: parent.width; wrapMode: Text.Wrap
                text: "The performance summary and topic-wise report are always included."
                font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
            }
            Text {
                width: parent.width; wrapMode: Text.Wrap
                visible: picker.regenerate
                text: "Your current PDF will be discarded and deleted."
                font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
            }
            Row {
                visible: picker.queueMessage !== ""
                spacing: 6
                Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.textSecondary }
                Text { textFormat: Text.PlainText; text: picker.queueMessage; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary; wrapMode: Text.Wrap; width: picker.width - 30 }
            }
            Row {
                width: parent.width
                spacing: 10
                ZvOutlinedButton {
                    width: (parent.width - 10) / 2
                    label: picker.regenerate ? "Back" : "Cancel"
                    onTap: picker.sheet.done(undefined)
                }
                ZvPrimaryButton {
                    objectName: "pdfPickerConfirm"
                    width: (parent.width - 10) / 2
                    label: picker.regenerate ? "Generate new PDF" : "Confirm"
                    enabled: picker.picked.length > 0
                    opacity: enabled ? 1 : 0.45
                    onTap: {
                        const ordered = picker.groups.map(g => g.key).filter(k => picker.picked.indexOf(k) >= 0)
                        picker.sheet.done(ordered)
                    }
                }
            }
        }
    }
}
