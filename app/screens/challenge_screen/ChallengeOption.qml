import QtQuick
import Zolvani

// One answer tile: the letter disc and the option's HTML, coloured by its
// state; badges under it in review. Tappable only with a tap action.
Rectangle {
    ChallengeTones { id: tones }
    id: tile
    property string letter
    property string html
    // "idle", "selected", "correct", "wrong" or "opponent"
    property string state_: "idle"
    property var badges: []
    property bool tappable: false
    signal tapped()
    readonly property color edge: state_ === "selected" ? tones.accentGold
                                  : state_ === "correct" ? tones.green
                                  : state_ === "wrong" ? tones.red
                                  : state_ === "opponent" ? tones.opponent : tones.track
    readonly property color disc: state_ === "idle" ? tones.surface2 : edge
    readonly property color letterColor: state_ === "idle" ? AppColors.textPrimary
                                         : state_ === "selected" ? "#16140F" : tones.onTone
    width: parent ? parent.width : 320
    implicitHeight: column.implicitHeight + 24
    height: implicitHeight
    radius: 14
    border.width: state_ === "idle" ? 1 : 1.5
    border.color: tile.activeFocus ? AppColors.textPrimary : edge
    color: state_ === "selected" ? tones.goldTint
           : state_ === "correct" ? AppColors.tintGreen
           : state_ === "wrong" ? AppColors.tintRed
           : state_ === "opponent" ? AppColors.tintBlue : AppColors.containerColor
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: "Option " + letter + (badges.length ? ", " + badges.map(b => b.label).join(", ") : "")
    Accessible.selected: state_ === "selected"
    TapKeys.space: true
    TapKeys.onTapped: if (tappable) tile.tapped()

    Column {
        id: column
        x: 12; y: 12
        width: parent.width - 24
        spacing: 8
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 30; height: 30; radius: 15
                color: tile.disc
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
                Text {
                    anchors.centerIn: parent
                    text: tile.letter
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                    color: tile.letterColor
                }
            }
            HtmlQuestionContentView {
                objectName: "challengeOptionHtml"
                width: parent.width - 42
                html: tile.html
                isLight: !AppColors.dark
                fontSize: 14.5
                fontWeight: 500
                textColor: AppColors.textPrimary
            }
        }
        Item {
            visible: tile.badges.length > 0
            width: parent.width
            height: visible ? badgeRow.height : 0
            Row {
                id: badgeRow
                anchors.right: parent.right
                spacing: 10
                Repeater {
                    model: tile.badges
                    Row {
                        spacing: 4
                        readonly property color tone: tones.toneOf(modelData.tone)
                        Text {
                            visible: modelData.icon !== ""
                            text: modelData.icon
                            font.family: "Material Icons Round"; font.pixelSize: 14
                            color: parent.tone
                        }
                        Text {
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                            color: parent.tone
                        }
                    }
                }
            }
        }
    }
    TapHandler { enabled: tile.tappable; onTapped: tile.tapped() }
}
