import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A centred one-line number field of the set-up screens, labelled by its
// placeholder; it reports each edit and leaves checking to its holder.
C.TextField {
    id: field
    property string label
    property string value
    property bool digitsOnly: true
    signal edited(string text)
    text: value
    horizontalAlignment: TextInput.AlignHCenter
    inputMethodHints: Qt.ImhDigitsOnly
    validator: digitsOnly ? digits : null
    placeholderText: label
    Accessible.name: label
    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold
    color: AppColors.textPrimary
    placeholderTextColor: AppColors.textTertiary
    selectByMouse: true
    onTextEdited: edited(text)
    RegularExpressionValidator { id: digits; regularExpression: /[0-9]*/ }
    background: Rectangle {
        implicitHeight: 44
        radius: 10
        color: AppColors.softBg
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppColors.accentBlue : AppColors.containerBorderColor
    }
}
