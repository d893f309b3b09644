import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One daily quiz: title, subject and exam tags, facts, the video lesson and
// the action its state allows (start, result time, solutions and analysis).
Rectangle {
    id: card
    property var quiz: ({})
    property bool fillHeight: false
    signal action()
    signal review(bool solutions)
    signal video()

    readonly property string kind: quiz.kind || ""
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)

    ColumnLayout {
        id: column
        x: 16; y: 16
        width: card.width - 32
        height: card.fillHeight ? card.height - 32 : implicitHeight
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: card.quiz.title || ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        // At a large text size a chip, a fact or a label wraps inside the
        // card rather than run past its edge.
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            spacing: 6
            visible: (card.quiz.subject || "") !== "" || (card.quiz.exam || "") !== ""
            Chip { maxWidth: column.width; visible: (card.quiz.subject || "") !== ""; label: card.quiz.subject || ""; fill: AppColors.sectionBand; ink: AppColors.textSecondary }
            Chip { maxWidth: column.width; visible: (card.quiz.exam || "") !== ""; label: card.quiz.exam || ""; fill: AppColors.withOpacity("#E8A500", 0.16); ink: AppColors.dark ? "#E8A500" : "#8A6420" }
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            spacing: 14
            Repeater {
                model: card.quiz.facts || []
                Row {
                    required property var modelData
                    spacing: 4
                    Text { text: modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { textFormat: Text.PlainText; objectName: "dailyQuizFact"; width: Math.min(implicitWidth, column.width - 20); wrapMode: Text.Wrap
                           text: modelData.text; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
        T.AbstractButton {
            id: videoButton
            objectName: "dailyQuizVideo"
            Layout.alignment: Qt.AlignHCenter
            visible: !!card.quiz.video
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Watch the video lesson"
            onClicked: card.video()
            Layout.maximumWidth: column.width
            implicitWidth: videoRow.implicitWidth + 12
            implicitHeight: Math.max(32, videoRow.implicitHeight + 8)
            contentItem: Row {
                id: videoRow
                spacing: 4
                Text { text: "play_circle"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                Text { width: Math.min(implicitWidth, column.width - 34); wrapMode: Text.Wrap
                       text: "Watch the video lesson"; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            }
            ZvFocusRing { cornerRadius: 8 }
        }
        Item { Layout.fillHeight: card.fillHeight; Layout.preferredHeight: 0 }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            visible: card.kind === "result"
            ReviewAction { objectName: "dailyQuizSolutions"; Layout.fillWidth: true; label: "Solutions"; onTap: card.review(true) }
            ReviewAction { objectName: "dailyQuizAnalysis"; Layout.fillWidth: true; label: "Analysis"; onTap: card.review(false) }
            AttemptPdfButton {
                testId: card.kind === "result" ? (card.quiz.id || "") : ""
                title: card.quiz.title || ""
                size: 46
                cornerRadius: 12
            }
        }
        T.AbstractButton {
            id: main
            objectName: "dailyQuizAction"
            Layout.fillWidth: true
            visible: card.kind !== "result"
            enabled: card.kind !== "soon"
            implicitHeight: Math.max(46, actionText.implicitHeight + 12)
            focusPolicy: card.kind === "soon" ? Qt.NoFocus : Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: card.kind === "soon" ? Accessible.StaticText : Accessible.Button
            Accessible.name: card.quiz.action || ""
            onClicked: card.action()
            readonly property color ink: card.kind === "waiting" ? (AppColors.dark ? "#4FD08A" : "#1E7A47")
                                       : card.kind === "soon" ? AppColors.textTertiary : "#16140F"
            background: Rectangle {
                radius: 12
                color: card.kind === "waiting" ? (AppColors.dark ? AppColors.withOpacity("#1E7A47", 0.22) : "#EAF6EE")
                     : card.kind === "soon" ? (AppColors.dark ? "#2A2A2E" : "#F4F3F0") : "#FFD400"
                border.width: card.kind === "waiting" ? 1 : 0
                border.color: AppColors.withOpacity("#1E7A47", 0.25)
            }
            // One line, scaled down to fit the button when the text is large.
            contentItem: Row {
                spacing: 6
                readonly property real room: main.width - 24 - (check.visible ? check.implicitWidth + 6 : 0)
                Item { width: Math.max(0, (main.width - actionText.width - (check.visible ? check.implicitWidth + 6 : 0)) / 2 - 6); height: 1 }
                Text { id: check; visible: card.kind === "waiting"; text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 18; color: main.ink; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    id: actionText
                    textFormat: Text.PlainText
                    objectName: "dailyQuizActionText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.room)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    text: card.quiz.action || ""
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                    color: main.ink
                }
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }

    component Chip: Rectangle {
        property string label
        property color fill
        property color ink
        property real maxWidth: implicitWidth
        width: Math.min(implicitWidth, maxWidth)
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.height + 8
        radius: Math.min(height / 2, 14)
        color: fill
        Text { id: chipText; objectName: "dailyQuizChip"; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 20)
               wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter; text: parent.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold; color: parent.ink }
    }

    component ReviewAction: T.AbstractButton {
        id: reviewButton
        property string label
        signal tap()
        implicitHeight: Math.max(46, 14 * AppTheme.textScale * 1.5 + 12)
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: tap()
        background: Rectangle {
            radius: 12
            color: reviewButton.pressed ? AppColors.sectionBand : "transparent"
            border.width: 1.5
            border.color: AppColors.textPrimary
        }
        contentItem: Text {
            textFormat: Text.PlainText
            text: reviewButton.label
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        ZvFocusRing { cornerRadius: 12 }
    }
}
