import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One attempted package of the practice history, with its action tag.
T.AbstractButton {
    id: row
    property string glyph
    property string title
    property string meta
    property color accent: "#4338CA"
    property string actionLabel
    signal tap()

    readonly property bool dark: AppColors.dark
    readonly property color iconColor: ZvRowsKit.practiceIconColor(accent, dark)
    readonly property color tagColor: ZvRowsKit.practiceTagColor(dark)

    implicitWidth: 360
    implicitHeight: layout.implicitHeight + 24
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: tap()

    background: Rectangle {
        radius: 16
        color: AppColors.containerColor
        border.width: 1
        border.color: AppColors.containerBorderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
            visible: row.pressed
        }
    }

    contentItem: Item {
        RowLayout {
            id: layout
            x: 12; y: 12
            width: row.width - 24
            spacing: 0
            Rectangle {
                objectName: "zvPracticeIconBox"
                implicitWidth: 40; implicitHeight: 40
                radius: 12
                color: AppColors.withOpacity(row.iconColor, row.dark ? 0.18 : 0.10)
                border.width: row.dark ? 1 : 0
                border.color: AppColors.withOpacity(row.iconColor, 0.25)
                Text {
                    objectName: "zvPracticeIcon"
                    anchors.centerIn: parent
                    text: row.glyph
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: row.iconColor
                }
            }
            Item { implicitWidth: 12 }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.ExtraBold
                    maximumLineCount: 1; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Text {
                    width: parent.width
                    text: row.meta
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                    maximumLineCount: 1; elide: Text.ElideRight
                    color: AppColors.textSecondary
                }
            }
            Item { implicitWidth: 8 }
            Rectangle {
                objectName: "zvPracticeTag"
                implicitWidth: tagText.implicitWidth + 16
                implicitHeight: tagText.implicitHeight + 4
                radius: height / 2
                color: AppColors.withOpacity(row.tagColor, row.dark ? 0.18 : 0.10)
                border.width: row.dark ? 1 : 0
                border.color: AppColors.withOpacity(row.tagColor, 0.35)
                Text {
                    id: tagText
                    anchors.centerIn: parent
                    text: row.actionLabel
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 9 * AppTheme.textScale; font.weight: Font.Bold; font.letterSpacing: 1.2
                    color: row.tagColor
                }
            }
        }
    }

    ZvFocusRing { cornerRadius: 16 }
}
