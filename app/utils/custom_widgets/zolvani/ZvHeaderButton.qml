import QtQuick
import QtQuick.Templates as T
import Zolvani

// A 44 px touch target with its face centred (a larger one keeps its round press).
T.AbstractButton {
    id: button
    property string semanticLabel
    property real ringRadius: 12
    signal tap()
    default property alias face: holder.data
    width: 44
    height: 44
    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: semanticLabel
    onClicked: tap()
    background: Rectangle {
        radius: Math.min(button.width, button.height) / 2
        color: button.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
    }
    contentItem: Item { id: holder }

    ZvFocusRing { cornerRadius: button.ringRadius }
}
