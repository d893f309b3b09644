import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Closes the sheet first, then acts.
T.AbstractButton {
    id: option
    property string glyph
    property string label
    property bool destructive: false
    property bool isFirst: false
    signal tap()
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    readonly property color rowColor: destructive ? "#E5484D" : AppColors.textPrimary
    width: parent ? parent.width : 360
    implicitHeight: 54
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: {
        const s = ZvKit.sheetOf(option)
        if (s) s.done(undefined)
        tap()
    }
    background: Rectangle {
        color: option.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
        Rectangle { visible: !option.isFirst; width: parent.width; height: 1; color: AppColors.borderLight }
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            implicitWidth: 34; implicitHeight: 34; radius: 10
            color: option.destructive ? "#1AE5484D" : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
            Text { anchors.centerIn: parent; text: option.glyph; font.family: "Material Icons Round"; font.pixelSize: 18; color: option.rowColor }
        }
        Text { Layout.fillWidth: true; text: option.label; elide: Text.ElideRight
               font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: option.rowColor }
    }

    ZvFocusRing { cornerRadius: 12 }
}
