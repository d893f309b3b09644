import QtQuick
import QtQuick.Templates as T
import Zolvani

// A card of the profile page: rounded, bordered, tappable when it has somewhere to go.
T.AbstractButton {
    id: card
    property color fill: AppColors.containerColor
    property color edge: AppColors.borderLight
    property real inset: 12
    property bool tappable: false
    default property alias content: body.data
    width: parent ? parent.width : 360
    implicitHeight: body.childrenRect.height + 2 * inset
    focusPolicy: tappable ? Qt.TabFocus : Qt.NoFocus
    enabled: true
    hoverEnabled: tappable
    TapKeys.onTapped: if (tappable) clicked()
    background: Rectangle {
        radius: 16
        color: card.tappable && card.pressed ? Qt.darker(card.fill, 1.04) : card.fill
        border.width: 1
        border.color: card.edge
        Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
    }
    contentItem: Item {
        Item {
            id: body
            x: card.inset; y: card.inset
            width: card.width - 2 * card.inset
            height: childrenRect.height
        }
    }
    ZvFocusRing { visible: card.tappable && card.activeFocus; cornerRadius: 16 }
}
