import QtQuick
import QtQuick.Templates as T
import Zolvani

// The declaration of fair conduct: a tick box and its text as one checkable
// row; with `showError`, the reminder to tick it below.
Column {
    id: declaration
    property bool ticked: false
    property string text
    property real textSize: 12
    property real iconSize: 22
    property bool showError: false
    signal tapped()
    spacing: 4

    T.AbstractButton {
        id: row
        objectName: "declarationTick"
        width: parent.width
        height: Math.max(44, content.implicitHeight + 8)
        checkable: true
        checked: declaration.ticked
        Accessible.role: Accessible.CheckBox
        Accessible.name: declaration.text
        Accessible.checked: declaration.ticked
        onClicked: declaration.tapped()
        background: Rectangle { radius: 8; color: row.hovered ? declaration.AppColors.softBg : "transparent" }
        contentItem: Row {
            id: content
            spacing: 10
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: declaration.ticked ? "check_box" : "check_box_outline_blank"
                font.family: "Material Icons Round"; font.pixelSize: declaration.iconSize
                color: declaration.ticked ? declaration.AppColors.accentAmber : declaration.AppColors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - declaration.iconSize - 10
                text: declaration.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignJustify
                font.pixelSize: declaration.textSize
                color: declaration.AppColors.textPrimary
            }
        }
    }
    Text {
        objectName: "declarationError"
        visible: declaration.showError
        leftPadding: declaration.iconSize + 10
        text: "Please tick the declaration to continue."
        color: "#E53935"
        font.pixelSize: 13; font.weight: Font.DemiBold
    }
}
