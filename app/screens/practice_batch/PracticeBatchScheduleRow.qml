import QtQuick
import QtQuick.Templates as T
import Zolvani

// One class, PDF or test of a schedule: its number or picture, title, meta
// line and description, its action, and the actions of a finished test.
Rectangle {
    id: root
    property var row: ({})
    property bool nested: false
    signal act(string rowId, string action)
    objectName: "practiceBatchRow_" + (row.id || "")
    radius: 16
    color: nested ? (AppColors.dark ? "#1C1C1F" : "#FAFAF8") : AppColors.containerColor
    border.width: 1
    border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
    height: body.height + 24
    readonly property var trailing: row.trailing || ({ kind: "none" })
    readonly property var finished: row.finishedActions || []

    Column {
        id: body
        x: 12; y: 12
        width: parent.width - 24
        spacing: 12
        Row {
            width: parent.width
            spacing: 0
            Item {
                width: 36; height: 28
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (root.row.image || "") === "" || picture.status === Image.Error
                    text: root.row.number || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 14
                    color: AppColors.textTertiary
                }
                Image {
                    id: picture
                    width: 28; height: 28
                    visible: (root.row.image || "") !== "" && status !== Image.Error
                    source: (root.row.image || "") === "" ? "" : (root.row.image.indexOf("https") >= 0 ? root.row.image : "qrc:/" + root.row.image)
                    sourceSize: Qt.size(28, 28)
                    fillMode: Image.PreserveAspectCrop
                }
            }
            Column {
                width: parent.width - 36 - 8 - trailingBox.width
                spacing: 4
                Text {
                    width: parent.width
                    text: root.row.title || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Medium
                    lineHeight: 1.25
                    wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Row {
                    width: parent.width
                    spacing: 6
                    visible: (root.row.dayText || "") !== "" || (root.row.meta || "") !== "" || root.row.completed === true || root.row.live === true
                    ZvLiveBadge { visible: root.row.live === true; fontSize: 11.5; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "practiceBatchRowMeta_" + (root.row.id || "")
                        width: parent.width - (root.row.live === true ? 60 : 0)
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                        text: {
                            var parts = []
                            if ((root.row.dayText || "") !== "")
                                parts.push("<font color='" + (AppColors.dark ? "#E8A500" : "#8A6420") + "'><b>" + root.row.dayText + "</b></font>")
                            if ((root.row.meta || "") !== "") parts.push(root.row.meta)
                            if (root.row.completed === true) parts.push("<font color='" + AppColors.accentGreen + "'><b>Completed</b></font>")
                            return parts.join(" · ")
                        }
                    }
                }
                Text {
                    width: parent.width
                    visible: (root.row.description || "") !== ""
                    text: root.row.description || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 13
                    lineHeight: 1.35
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    color: AppColors.textSecondary
                }
            }
            Item { width: 8; height: 1 }
            Item {
                id: trailingBox
                width: root.trailing.kind === "none" ? 0 : Math.min(128, root.trailing.kind === "opens" ? opens.implicitWidth : trailingAction.implicitWidth)
                height: 34
                PracticeBatchRowAction {
                    id: trailingAction
                    objectName: "practiceBatchRowAction_" + (root.row.id || "")
                    visible: root.trailing.kind === "action"
                    width: parent.width
                    trailing: true
                    label: root.trailing.label || ""
                    emphasised: root.trailing.emphasised === true
                    onTap: root.act(root.row.id, root.trailing.action)
                }
                Row {
                    id: opens
                    objectName: "practiceBatchRowOpens_" + (root.row.id || "")
                    visible: root.trailing.kind === "opens"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.trailing.accessible || ""
                    Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 15; color: AppColors.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: root.trailing.label || ""; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textTertiary }
                }
            }
        }
        Row {
            x: 36
            width: parent.width - 36
            spacing: 8
            visible: root.finished.length > 0
            Repeater {
                model: root.finished
                delegate: PracticeBatchRowAction {
                    required property var modelData
                    objectName: "practiceBatchRow_" + modelData.action + "_" + (root.row.id || "")
                    width: (parent.width - 8 * (root.finished.length - 1)) / root.finished.length
                    label: modelData.label
                    emphasised: modelData.emphasised
                    onTap: root.act(root.row.id, modelData.action)
                }
            }
        }
    }
}
