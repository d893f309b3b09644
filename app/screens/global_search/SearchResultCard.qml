import QtQuick
import QtQuick.Templates as T
import Zolvani

// One hit: its picture or the kind's icon, the title and subtitle with the
// query marked, and for a class the course that holds it. A test hit shows
// its size, its attempt state and its own actions instead.
T.AbstractButton {
    id: card
    required property var row
    required property int rowIndex
    required property GlobalSearchScreenState holder
    readonly property bool isTest: row.kind === "test"
    readonly property color typeColor: row.typeColor
    readonly property color typeText: AppColors.accentText(typeColor)
    readonly property color typeSoft: gs.isDark ? AppColors.accentTint(typeColor) : Qt.alpha(typeColor, 0x1A / 255)
    GlobalSearchTheme { id: gs; isDark: card.AppColors.dark }
    objectName: "searchResultCard_" + row.id
    implicitHeight: Math.max(72, content.implicitHeight + 24)
    focusPolicy: Qt.StrongFocus
    ZvFocusRing { cornerRadius: 16 }
    Accessible.role: Accessible.Button
    Accessible.name: row.title
    TapKeys.onTapped: clicked()
    onClicked: holder.openResult(rowIndex)

    function glyphOf(type) {
        return type === "course" ? "play_circle_outline" : type === "class" ? "ondemand_video"
             : type === "test" ? "quiz" : type === "book" ? "menu_book" : type === "ebook" ? "picture_as_pdf" : "search"
    }

    background: Rectangle {
        radius: 16
        color: card.pressed ? Qt.tint(gs.surface, Qt.alpha(card.typeColor, 0.08)) : gs.surface
        border.width: 1
        border.color: gs.border
    }

    contentItem: Item {
        Row {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            spacing: 12

            Text {
                visible: card.isTest
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.positionText ?? ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.Bold
                color: gs.textTertiary
            }
            Rectangle {
                id: leading
                visible: !card.isTest
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48; radius: 12
                color: card.typeSoft
                clip: true
                Text {
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    text: card.glyphOf(card.row.typeValue)
                    font.family: "Material Icons Round"; font.pixelSize: 22
                    color: card.typeText
                }
                ExtendedNetworkImage {
                    id: picture
                    anchors.fill: parent
                    visible: card.row.imageUrl !== ""
                    url: card.row.imageUrl
                    fit: Image.PreserveAspectCrop
                    decodeWidth: 96; decodeHeight: 96
                }
            }
            Column {
                id: texts
                width: content.width - (card.isTest ? 36 : 48) - trailing.width - 2 * content.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    visible: !card.isTest && card.row.tag !== ""
                    text: card.row.tag ?? ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold
                    color: card.typeText
                }
                Text {
                    objectName: "searchResultTitle"
                    width: parent.width
                    textFormat: Text.RichText
                    text: card.holder.highlighted(card.row.title, card.typeSoft, gs.textPrimary)
                    wrapMode: Text.Wrap
                    maximumLineCount: card.isTest ? 2 : 100
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                    color: gs.textPrimary
                }
                Text {
                    visible: !card.isTest && card.row.hasSubtitle
                    width: parent.width
                    textFormat: Text.RichText
                    text: card.holder.highlighted(card.row.subtitle, card.typeSoft, gs.textPrimary)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 12
                    color: gs.textSecondary
                }
                Row {
                    visible: !card.isTest && card.row.courseName !== ""
                    spacing: 4
                    width: parent.width
                    Text { text: "school"; font.family: "Material Icons Round"; font.pixelSize: 14; color: card.typeText }
                    Text {
                        width: Math.min(implicitWidth, parent.width - 18 - more.implicitWidth - 8)
                        text: card.row.courseName ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 12
                        color: gs.textSecondary
                    }
                    Text { id: more; text: card.row.moreCourses ?? ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; color: gs.textTertiary }
                }
                Text {
                    visible: card.isTest
                    text: card.row.sizeLine ?? ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12
                    color: gs.textTertiary
                }
                Row {
                    visible: card.isTest && card.row.attempted
                    spacing: 6
                    SearchCardAction {
                        visible: card.row.actionInRow === true
                        objectName: "searchTestAction"
                        label: card.row.actionLabel ?? ""
                        onTap: card.holder.testAction(card.rowIndex, "action")
                    }
                    Text { visible: card.row.actionInRow === true; text: "·"; color: gs.textTertiary; font.pixelSize: 13 }
                    SearchCardAction {
                        objectName: "searchTestSolution"
                        label: "Solution"
                        onTap: card.holder.testAction(card.rowIndex, "solution")
                    }
                    Text { text: "·"; color: gs.textTertiary; font.pixelSize: 13 }
                    SearchCardAction {
                        objectName: "searchTestAnalysis"
                        label: "Analysis"
                        onTap: card.holder.testAction(card.rowIndex, "analysis")
                    }
                }
            }
            Item {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                width: card.isTest && !card.row.attempted ? startAction.width : 18
                height: 24
                Text {
                    visible: !card.isTest
                    anchors.centerIn: parent
                    text: "chevron_right"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: gs.textTertiary
                }
                SearchCardAction {
                    id: startAction
                    objectName: "searchTestStart"
                    visible: card.isTest && !card.row.attempted
                    anchors.verticalCenter: parent.verticalCenter
                    label: (card.row.actionLabel ?? "") + " →"
                    onTap: card.holder.testAction(card.rowIndex, "action")
                }
            }
        }
    }
}
