import QtQuick
import QtQuick.Layouts
import Zolvani

// The page header: back button, title column, trailing actions.
Item {
    id: header
    property string title
    property string subtitle
    property Component belowTitle: null
    signal back()
    property list<Item> actions
    property bool subtitleUnderRow: false
    // A page that cannot be left at the moment shows no back button.
    property bool showBack: true

    readonly property bool wideSubtitle: ZvKit.headerWideSubtitle(subtitleUnderRow, belowTitle !== null, subtitle)

    implicitWidth: 360
    implicitHeight: 6 + row.height + (wideSubtitle ? under.height : 0) + 2
    height: implicitHeight

    RowLayout {
        id: row
        x: 12; y: 6
        width: header.width - 24
        spacing: 0
        ZvBackButton { objectName: "zvBackButton"; visible: header.showBack; onTap: header.back(); Layout.alignment: Qt.AlignVCenter }
        Item { implicitWidth: 6 }
        Column {
            objectName: "zvHeaderTitleColumn"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Text {
                objectName: "zvHeaderTitle"
                width: parent.width
                text: header.title
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold; font.letterSpacing: -0.27
                lineHeight: 1.2
                maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                color: AppColors.textPrimary
            }
            Loader { active: header.belowTitle !== null; sourceComponent: header.belowTitle; visible: active }
            Text {
                objectName: "zvHeaderSubtitle"
                width: parent.width
                visible: header.belowTitle === null && !header.wideSubtitle && header.subtitle !== ""
                text: header.subtitle
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
                maximumLineCount: 1; elide: Text.ElideRight
                color: AppColors.textSecondary
            }
        }
        Repeater {
            model: header.actions.length
            RowLayout {
                spacing: 0
                Item { implicitWidth: 4 }
                Item {
                    implicitWidth: header.actions[index].width; implicitHeight: header.actions[index].height
                    Component.onCompleted: header.actions[index].parent = this
                }
            }
        }
        Item { implicitWidth: 4; visible: header.actions.length === 0 }
    }
    Text {
        id: under
        objectName: "zvHeaderWideSubtitle"
        visible: header.wideSubtitle
        x: 50; y: row.y + row.height
        width: header.width - 50 - 4
        text: header.subtitle
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
        maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
        color: AppColors.textSecondary
    }
}
