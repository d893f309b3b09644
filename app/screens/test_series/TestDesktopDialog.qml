import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The frame of the exam screen's reading dialogs: rounded, kept a little
// inside the window, at most `maximumWidth` wide and 85 % of the window
// high (and that high at least when `fill` is set); a title row with a
// close button. A tap outside does not close it. It opens with the close
// button focused, so Enter (a fresh press) or Escape closes it from the
// keyboard.
T.Popup {
    id: frame
    property string title
    property real maximumWidth: 680
    property bool fill: false
    default property alias body: bodyHolder.data

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    readonly property real windowHeight: parent ? parent.height : 600
    width: Math.min(maximumWidth, (parent ? parent.width : 400) - 32)
    height: fill ? windowHeight * 0.85 : Math.min(windowHeight * 0.85, implicitContentHeight + topPadding + bottomPadding)
    modal: true
    dim: true
    closePolicy: T.Popup.CloseOnEscape
    focus: true
    onOpened: closeButton.forceActiveFocus(Qt.TabFocusReason)
    padding: 16
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    enter: Transition { NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: ThemeSettings.reduceMotion ? 0 : 100; easing.type: Easing.OutCubic } }

    background: Rectangle { radius: 12; color: AppTheme.data.dialogBackground }

    contentItem: Column {
        spacing: 8
        Keys.onEscapePressed: frame.close()
        Item {
            width: parent.width
            height: 40
            Text {
                objectName: "dialogHeaderTitle"
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: frame.title
                font.bold: true; font.pixelSize: 18
                color: AppTheme.data.ink
                elide: Text.ElideRight
            }
            T.ToolButton {
                id: closeButton
                objectName: "dialogCloseButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                focusPolicy: Qt.TabFocus
                // The held key that opened the dialog does not close it.
                TapKeys.onTapped: clicked()
                Accessible.name: "Close"
                onClicked: frame.close()
                ZvFocusRing { cornerRadius: 15 }
                contentItem: Text {
                    text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppTheme.data.ink
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Item {}
                C.ToolTip.visible: hovered
                C.ToolTip.text: "Close"
            }
        }
        Rectangle { width: parent.width; height: 1; color: "#9E9E9E" }
        Item {
            id: bodyHolder
            width: parent.width
            implicitHeight: childrenRect.height
            height: frame.fill || frame.implicitBodyHeight > frame.windowHeight * 0.85 - 90
                    ? frame.height - frame.topPadding - frame.bottomPadding - 57 : implicitHeight
        }
    }
    readonly property real implicitBodyHeight: bodyHolder.childrenRect.height
}
