import QtQuick
import QtQuick.Templates as T
import Zolvani

// One of the two buttons under the channel's header: an icon over a label.
// While busy it is dimmed and takes no taps.
T.AbstractButton {
    id: action
    property string glyph
    property string label
    property color tint
    property bool busy: false
    signal activated()
    implicitHeight: 68
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: if (!busy) activated()
    onClicked: if (!busy) activated()
    background: Rectangle { radius: 12; color: AppColors.card; border.width: 1; border.color: AppColors.borderLight }
    contentItem: Column {
        opacity: action.busy ? 0.45 : 1
        topPadding: 10
        spacing: 4
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: action.glyph; font.family: "Material Icons Round"; font.pixelSize: 24; color: action.tint }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: action.label; font.pixelSize: 14; font.weight: Font.DemiBold; color: action.tint }
    }
    ZvFocusRing { cornerRadius: 12 }
}
