import QtQuick
import QtQuick.Templates as T
import Zolvani

// One half of the tests-mode switch.
T.AbstractButton {
    id: segment
    property string label
    property bool selected: false
    signal tap()
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label + " tests"
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: tap()
    leftPadding: 12
    rightPadding: 12
    implicitWidth: labelText.implicitWidth + leftPadding + rightPadding
    implicitHeight: 26

    readonly property color selectedFill: AppColors.dark ? "#FFFFFF" : "#16140F"
    background: Rectangle {
        radius: 13
        color: segment.selected ? segment.selectedFill : AppColors.withOpacity(segment.selectedFill, 0)
        Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 160 } }
    }
    contentItem: Text {
        id: labelText
        objectName: "zvTestsModeSegmentLabel"
        text: segment.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
        color: segment.selected ? (AppColors.dark ? "#16140F" : "#FFFFFF") : AppColors.textSecondary
    }

    ZvFocusRing { cornerRadius: 13 }
}
