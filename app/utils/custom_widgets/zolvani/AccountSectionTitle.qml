import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A section heading of an account page, with an optional action link.
Item {
    id: section
    property string title
    property string actionLabel
    // The link shows only with a caption and an action.
    property bool hasAction: false
    signal action()

    readonly property bool linkShown: ZvAccountKit.sectionLinkShown(actionLabel, hasAction)
    readonly property color linkColor: AppColors.dark ? "#FFD400" : "#8A6420"

    implicitWidth: 360
    implicitHeight: 26 + row.implicitHeight + 12
    height: implicitHeight

    RowLayout {
        id: row
        y: 26
        width: section.width
        spacing: 8
        Text {
            objectName: "zvAccountSectionTitle"
            Layout.fillWidth: true
            text: section.title
            Accessible.role: Accessible.Heading
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.ExtraBold
            elide: Text.ElideRight
            color: AppColors.textPrimary
        }
        T.AbstractButton {
            id: link
            objectName: "zvAccountSectionLink"
            visible: section.linkShown
            implicitWidth: Math.max(44, linkRow.implicitWidth + 8)
            implicitHeight: Math.max(32, linkRow.implicitHeight)
            focusPolicy: Qt.TabFocus
            // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: section.actionLabel
            onClicked: section.action()
            background: Rectangle {
                radius: 8
                color: link.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
            }
            contentItem: Item {
                Row {
                    id: linkRow
                    anchors.centerIn: parent
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.actionLabel
                        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
                        color: section.linkColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "chevron_right"
                        font.family: "Material Icons Round"; font.pixelSize: 16
                        color: section.linkColor
                    }
                }
            }
            ZvFocusRing { cornerRadius: 8 }
        }
    }
}
