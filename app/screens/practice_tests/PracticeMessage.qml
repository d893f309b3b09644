import QtQuick
import Zolvani

Text {
    objectName: "practiceMessage"
    padding: 40
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    font.family: "Poppins"; font.pixelSize: 13
    lineHeight: 1.5
    color: AppColors.textSecondary
}
