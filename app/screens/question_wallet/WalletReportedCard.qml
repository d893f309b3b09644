import QtQuick
import Zolvani

// One reported question: the report's state, where the question came from,
// the question (always clamped), what the student wrote, then the staff's
// reply or a note on the report's state.
Rectangle {
    id: card
    // {qid, number, key, question, status, statusTone, meta, reason, comment, reply, note, noteTone}
    property var entry: ({})
    signal viewQuestion()
    objectName: "walletReported_" + (entry.key || "")
    height: column.implicitHeight + 28
    radius: 14
    color: AppColors.card
    border.width: 1
    border.color: AppColors.borderLight

    function toneFill(tone, tag) {
        if (tone === "review") return AppColors.dark ? (tag ? Qt.rgba(1, 0.83, 0, 0.18) : "#2A2312") : (tag ? "#FFF6D6" : "#FFFBEA")
        if (tone === "fixed") return AppColors.dark ? Qt.rgba(0x1E / 255, 0x7A / 255, 0x47 / 255, tag ? 0.22 : 0.18) : "#E3F4EA"
        return AppColors.softBg
    }
    function toneText(tone) {
        if (tone === "review") return AppColors.dark ? "#FFD400" : "#8A6420"
        if (tone === "fixed") return AppColors.dark ? "#1E9E5A" : "#1E7A47"
        return AppColors.textSecondary
    }

    Column {
        id: column
        x: 14; y: 14
        width: card.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(tag.height, view.height)
            Rectangle {
                id: tag
                objectName: "walletReportedStatus"
                property string label: card.entry.status || ""
                anchors.verticalCenter: parent.verticalCenter
                width: tagText.implicitWidth + 16
                height: tagText.implicitHeight + 6
                radius: 6
                color: card.toneFill(card.entry.statusTone, true)
                Text {
                    id: tagText
                    anchors.centerIn: parent
                    text: tag.label
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                    color: card.toneText(card.entry.statusTone)
                }
            }
            ZvOutlinedPill {
                id: view
                objectName: "walletReportedView"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                compact: true
                label: "View question"
                glyph: "open_in_full"
                onTap: card.viewQuestion()
            }
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: card.entry.meta || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
        Item {
            id: frame
            objectName: "walletReportedFrame"
            width: parent.width
            readonly property bool clamped: questionView.height > 200
            height: Math.min(questionView.height, 200)
            clip: true
            HtmlQuestionContentView {
                id: questionView
                width: parent.width
                html: card.entry.question || ""
                isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
            }
            Rectangle {
                visible: frame.clamped
                anchors.bottom: parent.bottom
                width: parent.width; height: parent.height * 0.28
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: card.color }
                }
            }
        }
        Flow {
            objectName: "walletReportedReason"
            visible: !!card.entry.reason
            width: parent.width
            Text {
                text: "Your report: "
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            Text {
                width: Math.min(implicitWidth, parent.width)
                text: card.entry.reason || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        Text {
            visible: !!card.entry.comment
            width: parent.width
            text: "\u201C" + (card.entry.comment || "") + "\u201D"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13; font.italic: true
            color: AppColors.textSecondary
        }
        Rectangle {
            objectName: "walletReportedReply"
            visible: !!card.entry.reply
            width: parent.width
            height: visible ? replyColumn.implicitHeight + 20 : 0
            radius: 10
            color: AppColors.softBg
            Column {
                id: replyColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: 6
                Row {
                    spacing: 8
                    Image {
                        width: 22; height: 22
                        sourceSize: Qt.size(44, 44)
                        source: AppColors.dark ? "qrc:/assets/images/logo_transparent_color_replace.png"
                                               : "qrc:/assets/images/logo_transparent.png"
                        fillMode: Image.PreserveAspectFit
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Zolvani team"
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                }
                Text {
                    width: parent.width
                    text: card.entry.reply || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textPrimary
                }
            }
        }
        Rectangle {
            objectName: "walletReportedNote"
            property string text: card.entry.note || ""
            visible: text !== ""
            width: parent.width
            height: visible ? noteText.implicitHeight + 20 : 0
            radius: 10
            color: card.toneFill(card.entry.noteTone, false)
            Text {
                id: noteText
                x: 10; y: 10
                width: parent.width - 20
                text: parent.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 13
                color: card.toneText(card.entry.noteTone)
            }
        }
    }
}
