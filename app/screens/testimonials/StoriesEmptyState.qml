import QtQuick
import QtQuick.Templates as T
import Zolvani

// A centred message with, when given, one action under it.
Column {
    id: empty
    property string message
    property string actionLabel
    // What takes the keys when the action hides while holding them (its
    // work done: the stories came, the filters went).
    property Item keysAfter: null
    signal action()
    spacing: 8
    Text {
        objectName: "storiesEmptyMessage"
        width: empty.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.message
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
    }
    T.AbstractButton {
        id: button
        objectName: "storiesEmptyAction"
        visible: empty.actionLabel !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: Math.max(44, label.implicitWidth + 24)
        implicitHeight: Math.max(44, label.implicitHeight + 8)
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: empty.actionLabel
        TapKeys.onTapped: clicked()
        onClicked: empty.action()
        onVisibleChanged: if (!visible && activeFocus && empty.keysAfter) empty.keysAfter.forceActiveFocus(Qt.OtherFocusReason)
        contentItem: Text {
            id: label
            text: empty.actionLabel
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            color: AppColors.dark ? "#FFD400" : "#8A6420"
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
        }
        ZvFocusRing { cornerRadius: 10 }
    }
}
