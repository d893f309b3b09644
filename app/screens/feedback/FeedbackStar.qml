import QtQuick
import QtQuick.Templates as T
import Zolvani

// One star of the feedback sheet.
T.AbstractButton {
    id: star
    property bool filled: false
    property string label
    property color fillColor: AppColors.backgroundColor
    property bool tappable: true
    signal tap()

    implicitWidth: 48
    implicitHeight: 48
    enabled: tappable
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: filled
    focusPolicy: Qt.TabFocus
    onClicked: tap()
    background: Rectangle {
        radius: 12
        color: star.filled ? (AppColors.dark ? Qt.rgba(1, 0.831, 0, 0.18) : "#FFF6D8") : star.fillColor
    }
    contentItem: Text {
        text: star.filled ? "star" : "star_border"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Material Icons Round"; font.pixelSize: 28
        color: star.filled ? "#E8A500" : AppColors.textTertiary
    }
}
