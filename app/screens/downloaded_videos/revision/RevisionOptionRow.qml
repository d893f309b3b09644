import QtQuick
import QtQuick.Templates as T
import Zolvani

// One choice of the revision sheets: a check box row when `multiple`, a
// radio row otherwise. A disabled row ignores taps.
T.AbstractButton {
    id: row
    property string label
    property string trailing
    property bool selected: false
    property bool multiple: false
    signal tap()
    width: parent ? parent.width : 360
    height: 50
    focusPolicy: Qt.StrongFocus
    TapKeys.onTapped: clicked()
    onClicked: if (enabled) tap()
    Accessible.role: multiple ? Accessible.CheckBox : Accessible.Button
    Accessible.name: label
    Accessible.checkable: multiple
    Accessible.checked: selected
    Accessible.selected: !multiple && selected
    readonly property color accent: "#E8A500"
    readonly property color ink: enabled ? AppColors.textPrimary : AppColors.withOpacity(AppColors.textPrimary, 0.38)

    background: Rectangle {
        color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }
    ZvFocusRing { cornerRadius: 10 }

    Text {
        anchors { left: parent.left; leftMargin: 4; right: trailingText.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 14.5 * AppTheme.textScale
        font.weight: row.selected ? Font.Bold : Font.Medium
        color: row.ink
    }
    Text {
        id: trailingText
        anchors { right: indicator.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: row.trailing
        textFormat: Text.PlainText
        visible: row.trailing !== ""
        font.pixelSize: 13 * AppTheme.textScale
        color: row.enabled ? AppColors.textSecondary : AppColors.withOpacity(AppColors.textSecondary, 0.5)
    }
    Rectangle {
        id: indicator
        objectName: "revisionIndicator"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        width: 22; height: 22
        radius: row.multiple ? 6 : 11
        color: row.multiple && row.selected ? row.accent : "transparent"
        border.width: row.selected ? (row.multiple ? 0 : 6) : 1.5
        border.color: row.selected ? row.accent : AppColors.withOpacity(AppColors.textSecondary, row.enabled ? 0.7 : 0.35)
        Text {
            visible: row.multiple && row.selected
            anchors.centerIn: parent
            text: "check"
            font.family: "Material Icons Round"
            font.pixelSize: 17
            color: "#1A1A1A"
        }
    }
}
