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
    onClicked: { const s = ZvSheets.sheetOf(cancel); if (s) s.done(undefined) }
    background: Rectangle { radius: 12; color: cancel.pressed ? cancel.AppColors.withOpacity(cancel.AppColors.textPrimary, 0.06) : "transparent" }
    contentItem: Text {
        text: "Cancel"
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13.5; font.weight: Font.Bold
        color: cancel.AppColors.textSecondary
    }
}
