import QtQuick
import QtQuick.Templates as T
import Zolvani

// A 44 px touch target with its face centred.
T.AbstractButton {
    id: button
    property string semanticLabel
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
        radius: 22
        color: button.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
    }
    contentItem: Item { id: holder }

    ZvFocusRing { cornerRadius: 12 }
}
