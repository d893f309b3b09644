import QtQuick
import QtQuick.Templates as T
import Zolvani

// A row button: an outlined rectangle with a bold label; accent in amber.
T.AbstractButton {
    id: action
    property string label
    property bool accent: false
    property bool compact: false
    signal tap()
    implicitWidth: compact ? labelText.implicitWidth + 32 : 80
    implicitHeight: compact ? 34 : 36
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: tap()
    background: Rectangle {
        radius: 10
        color: action.AppColors.containerColor
        border.width: 1.5
        border.color: action.accent ? action.AppColors.accentAmber
                                    : (action.AppColors.dark ? "#33FFFFFF" : "#2616140F")
    }
    contentItem: Text {
        id: labelText
        leftPadding: action.compact ? 16 : 4
        rightPadding: action.compact ? 16 : 4
        text: action.label
        font.pixelSize: 14; font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideNone
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        color: action.accent ? action.AppColors.accentAmber : action.AppColors.textPrimary
    }
}
