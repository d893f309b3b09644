import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

Item {
    id: section
    property string title
    property string actionLabel
    signal action()
    property var insets: ({left: 0, top: 0, right: 0, bottom: 0})
    implicitWidth: 360
    implicitHeight: row.implicitHeight + insets.top + insets.bottom
    height: implicitHeight
    RowLayout {
        id: row
        x: section.insets.left; y: section.insets.top
        width: section.width - section.insets.left - section.insets.right
        Text {
            Layout.fillWidth: true
            text: section.title
            Accessible.role: Accessible.Heading
            font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; font.letterSpacing: -0.17
            lineHeight: 1.25
            elide: Text.ElideRight
            color: AppColors.textPrimary
        }
        T.AbstractButton {
            objectName: "zvSectionAction"
            visible: section.actionLabel !== ""
            padding: 4
            implicitWidth: link.implicitWidth + 8; implicitHeight: link.implicitHeight + 8
            Accessible.name: link.text
            // Enter and Return act like a tap, as on every button of the kit.
            TapKeys.onTapped: clicked()
            onClicked: section.action()
            ZvFocusRing { cornerRadius: 8 }
            background: Rectangle { radius: 8; color: parent.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
            contentItem: Text {
                id: link
                objectName: "zvSectionActionText"
                text: ZvKit.sectionActionText(section.actionLabel)
                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.dark ? "#FFD400" : "#8A6420"
            }
        }
    }
}
