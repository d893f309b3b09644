import QtQuick
import QtQuick.Templates as T
import Zolvani

T.AbstractButton {
    id: cancel
    objectName: "zvSheetCancel"
    width: parent ? parent.width : 360
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: "Cancel"
    onClicked: { const s = ZvKit.sheetOf(cancel); if (s) s.done(undefined) }
    background: Rectangle { radius: 12; color: cancel.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
    contentItem: Text {
        text: "Cancel"
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold
        color: AppColors.textSecondary
    }
}
