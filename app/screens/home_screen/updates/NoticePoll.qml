import QtQuick
import QtQuick.Templates as T
import Zolvani

// A notice's poll: the question, the lettered options (one vote), then each
// option's share with its bar, and whether the pick was right.
Rectangle {
    id: poll
    objectName: "noticePoll"
    property string noticeId
    width: parent ? parent.width : 0
    height: content.height + 24
    radius: 12
    color: "transparent"
    border.color: AppColors.borderLight

    readonly property color rightColour: AppColors.dark ? "#43C07A" : "#16A34A"
    readonly property color wrongColour: AppColors.dark ? "#FF6B6B" : "#EB231E"
    readonly property color accentColour: AppColors.dark ? "#7C3AED" : "#151F42"
    function toneColour(tone) {
        return tone === "right" ? rightColour : tone === "wrong" ? wrongColour : tone === "mine" ? accentColour : AppColors.progressBg
    }

    NoticePollState { id: state_; objectName: "noticePollState"; noticeId: poll.noticeId; dark: AppColors.dark }

    Column {
        id: content
        x: 12; y: 12
        width: parent.width - 24
        spacing: 8
        Row {
            spacing: 8
            width: parent.width
            Rectangle { width: 20; height: 20; radius: 6; color: poll.accentColour; Text { anchors.centerIn: parent; text: "Q"; color: "white"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold } }
            Text { width: parent.width - 28; text: state_.question; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; wrapMode: Text.Wrap }
        }
        ListView {
            id: options
            objectName: "noticePollOptions"
            width: parent.width
            height: contentHeight
            interactive: false
            spacing: 6
            model: KeyedRowsModel { rows: state_.rows }
            delegate: T.AbstractButton {
                id: option
                required property var row
                objectName: "noticePollOption_" + row.id
                width: options.width
                height: 40
                enabled: !state_.voted && !state_.submitting
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: row.letter + ") " + row.text + (state_.voted ? ", " + row.percent + "%" : "")
                onClicked: state_.vote(row.id)
                readonly property color tone: poll.toneColour(row.tone)
                background: Rectangle {
                    radius: 10
                    color: option.row.tone === "plain" ? AppColors.surface : AppColors.withOpacity(option.tone, 0.08)
                    border.color: option.row.tone === "plain" ? AppColors.borderLight : option.tone
                    Rectangle {
                        objectName: "noticePollBar"
                        visible: state_.voted
                        height: parent.height; radius: 10
                        width: parent.width * option.row.percent / 100
                        color: AppColors.withOpacity(option.tone, option.row.tone === "plain" ? 0.5 : 0.18)
                        Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 700; easing.type: Easing.OutCubic } }
                    }
                }
                contentItem: Item {
                    Rectangle {
                        id: letter
                        x: 8; anchors.verticalCenter: parent.verticalCenter
                        width: 24; height: 24; radius: 12
                        color: option.row.tone === "plain" ? AppColors.chipBg : option.tone
                        Text { anchors.centerIn: parent; text: option.row.letter; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: option.row.tone === "plain" ? AppColors.textPrimary : "white" }
                    }
                    Text { anchors { left: letter.right; leftMargin: 8; right: percentRow.left; rightMargin: 8; verticalCenter: parent.verticalCenter } text: option.row.text; textFormat: Text.PlainText; color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 13; elide: Text.ElideRight }
                    Row {
                        id: percentRow
                        visible: state_.voted
                        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Text { visible: option.row.mark !== ""; text: option.row.mark; font.family: "Material Icons Round"; font.pixelSize: 16; color: option.tone; anchors.verticalCenter: parent.verticalCenter }
                        Text { objectName: "noticePollPercent"; text: option.row.percent + "%"; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                ZvFocusRing { cornerRadius: 10 }
            }
        }
        Row {
            width: parent.width
            spacing: 4
            Text { text: "people"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.textTertiary; anchors.verticalCenter: parent.verticalCenter }
            Text { objectName: "noticePollTotal"; text: state_.total; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: AppColors.textSecondary }
            Text { text: "votes  ·"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textTertiary }
            Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.textTertiary; anchors.verticalCenter: parent.verticalCenter }
            Text { width: parent.width - 160; text: state_.closes; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textTertiary; elide: Text.ElideRight }
        }
        Text {
            objectName: "noticePollVerdict"
            visible: state_.verdict !== ""
            text: state_.verdict
            color: state_.verdictRight ? poll.rightColour : poll.wrongColour
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
        }
    }
}
