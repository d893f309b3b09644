import QtQuick
import QtQuick.Templates as T
import Zolvani

// One saved question: the question (clamped while folded) and where it came
// from; unfolded, the passage, the options with the right one marked, the
// solution and the pills: unsave, report and the full view.
Rectangle {
    id: card
    // {qid, number, subject, question, passage, options, correctIndex, solution, meta, expanded, busy}
    property var entry: ({})
    readonly property bool expanded: entry.expanded === true
    // Set on the card that had the focus before the list was rebuilt.
    property bool restoreFocus: false
    // Whether the host takes reports from this card.
    property bool reportable: false
    signal toggle()
    signal unsave()
    signal fullView()
    signal report()
    objectName: "walletCard_" + (entry.qid || "")
    height: column.implicitHeight + 28
    radius: 14
    color: AppColors.card
    border.width: expanded ? 1.5 : 1
    border.color: expanded ? "#FFD400" : AppColors.borderLight
    Behavior on border.width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 180 } }

    Column {
        id: column
        x: 14; y: 14
        width: card.width - 28
        spacing: 10

        T.AbstractButton {
            id: top
            objectName: "walletCardToggle"
            width: parent.width
            implicitHeight: topColumn.implicitHeight
            focusPolicy: Qt.StrongFocus
            TapKeys.onTapped: clicked()
            onClicked: card.toggle()
            Accessible.role: Accessible.Button
            Accessible.name: "Question " + card.entry.number
            Accessible.description: card.expanded ? "Expanded" : "Collapsed"
            ZvFocusRing { cornerRadius: 10 }
            // Once the rebuilt card is in the window.
            Component.onCompleted: if (card.restoreFocus) Qt.callLater(() => top.forceActiveFocus())
            contentItem: Column {
                id: topColumn
                spacing: 8
                Rectangle {
                    objectName: "walletCardSubject"
                    visible: !!card.entry.subject
                    width: subjectText.implicitWidth + 16
                    height: visible ? subjectText.implicitHeight + 6 : 0
                    radius: 6
                    color: AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.18) : "#FFF6D6"
                    Text {
                        id: subjectText
                        anchors.centerIn: parent
                        text: card.entry.subject || ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.4
                        color: AppColors.dark ? "#FFD400" : "#8A6420"
                    }
                }
                Item {
                    id: frame
                    objectName: "walletCardFrame"
                    width: top.width
                    // Folded, at most 200 px, fading out when the question is taller.
                    readonly property bool clamped: !card.expanded && questionView.height > 200
                    height: card.expanded ? questionView.height : Math.min(questionView.height, 200)
                    clip: true
                    HtmlQuestionContentView {
                        id: questionView
                        objectName: "walletCardQuestion"
                        width: parent.width
                        html: card.entry.question || ""
                        isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
                    }
                    Rectangle {
                        objectName: "walletCardFade"
                        visible: frame.clamped
                        anchors.bottom: parent.bottom
                        width: parent.width; height: parent.height * 0.28
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: card.color }
                        }
                    }
                }
                Text {
                    objectName: "walletCardMeta"
                    visible: text !== ""
                    width: top.width
                    text: card.entry.meta || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
        }

        Rectangle {
            visible: card.expanded && !!card.entry.passage
            width: parent.width
            height: visible ? passageView.height + 16 : 0
            radius: 10
            color: AppColors.softBg
            HtmlQuestionContentView {
                id: passageView
                x: 8; y: 8; width: parent.width - 16
                html: parent.visible ? card.entry.passage : ""
                isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
            }
        }

        ZvQuestionOptionList {
            objectName: "walletCardOptions"
            visible: card.expanded && count > 0
            width: parent.width
            count: card.expanded && card.entry.options ? card.entry.options.length : 0
            feedback: "review"
            correctIndex: card.entry.correctIndex >= 0 ? card.entry.correctIndex : null
            optionContent: Component {
                HtmlQuestionContentView {
                    property int optionIndex: 0
                    html: card.entry.options[optionIndex] || ""
                    inlineImages: true
                    isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
                }
            }
        }

        ZvExplanationBox {
            visible: card.expanded && !!card.entry.solution
            width: parent.width
            title: "Solution"
            HtmlQuestionContentView {
                width: parent ? parent.width : 0
                html: card.expanded ? (card.entry.solution || "") : ""
                isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
            }
        }

        Flow {
            visible: card.expanded
            width: parent.width
            spacing: 8
            ZvOutlinedPill {
                objectName: "walletCardUnsave"
                label: card.entry.busy ? "Removing…" : "Unsave"
                glyph: "star"
                iconColor: "#FFD400"
                enabled: !card.entry.busy
                onTap: card.unsave()
            }
            ZvOutlinedPill {
                objectName: "walletCardReport"
                visible: card.entry.canReport === true && card.reportable
                label: "Report"
                glyph: "outlined_flag"
                onTap: card.report()
            }
            ZvOutlinedPill {
                objectName: "walletCardFullView"
                label: "Full view"
                glyph: "open_in_full"
                onTap: card.fullView()
            }
        }
    }
}
