import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Zolvani

// One past round: the accuracy ring, level and date, the score, the counts
// and the time, and its answers when opened.
Rectangle {
    id: cardItem
    objectName: "historyCard"
    property var card: ({})
    property bool open: false
    signal toggle()
    readonly property color red: WorkoutColors.red
    readonly property color accent: card.green ? AppColors.green : red
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"
    implicitHeight: column.implicitHeight + 28
    height: implicitHeight
    radius: 16
    color: AppColors.card
    border.color: AppColors.borderLight

    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 12
        Item {
            width: parent.width
            height: 52
            Item {
                id: ringItem
                objectName: "historyAccuracyRing"
                width: 52; height: 52
                Accessible.role: Accessible.StaticText
                Accessible.name: "Accuracy " + cardItem.card.accuracyText
                Rectangle { anchors.fill: parent; radius: 26; color: Qt.rgba(cardItem.accent.r, cardItem.accent.g, cardItem.accent.b, 0.14) }
                Shape {
                    anchors.fill: parent
                    layer.enabled: true
                    layer.samples: 4
                    ShapePath {
                        strokeColor: cardItem.accent
                        strokeWidth: 3
                        capStyle: ShapePath.RoundCap
                        fillColor: "transparent"
                        PathAngleArc { centerX: 26; centerY: 26; radiusX: 24; radiusY: 24; startAngle: -90; sweepAngle: 3.6 * (cardItem.card.accuracyValue || 0) }
                    }
                }
                Text {
                    objectName: "historyAccuracyText"
                    anchors.centerIn: parent
                    text: cardItem.card.accuracyText || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                    color: cardItem.accent
                }
            }
            Column {
                anchors { left: ringItem.right; leftMargin: 12; right: scoreColumn.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text { width: parent.width; text: cardItem.card.difficulty || ""; textFormat: Text.PlainText; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                Text { width: parent.width; text: cardItem.card.dateText || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
            }
            Column {
                id: scoreColumn
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                Text { anchors.right: parent.right; text: cardItem.card.score || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                Text { anchors.right: parent.right; text: "Score"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
            }
        }
        Flow {
            width: parent.width
            spacing: 14
            Repeater {
                model: [{ glyph: "check_circle", text: cardItem.card.correctText, ink: AppColors.green },
                        { glyph: "cancel", text: cardItem.card.wrongText, ink: cardItem.red },
                        { glyph: "remove_circle_outline", text: cardItem.card.skippedText, ink: AppColors.textSecondary },
                        { glyph: "timer", text: cardItem.card.timeText, ink: AppColors.textSecondary }]
                Row {
                    required property var modelData
                    spacing: 4
                    height: 22
                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.glyph; font.family: "Material Icons Round"; font.pixelSize: 14; color: modelData.ink }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.text || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
        T.AbstractButton {
            id: toggleButton
            objectName: "historyToggleAnswers"
            width: parent.width
            height: 44
            Accessible.role: Accessible.Button
            Accessible.name: cardItem.open ? "Hide answers" : "View answers"
            onClicked: cardItem.toggle()
            TapKeys.onTapped: cardItem.toggle()
            contentItem: Row {
                spacing: 4
                Text { anchors.verticalCenter: parent.verticalCenter; text: cardItem.open ? "Hide answers" : "View answers"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: cardItem.gold }
                Text { anchors.verticalCenter: parent.verticalCenter; text: cardItem.open ? "expand_less" : "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 20; color: cardItem.gold }
            }
            ZvFocusRing { cornerRadius: 8 }
        }
        WorkoutAnswerList {
            objectName: "historyAnswers"
            visible: cardItem.open
            width: parent.width
            rows: cardItem.open ? (cardItem.card.answers || []) : []
            numbered: true
        }
    }
}
