import QtQuick
import QtQuick.Templates as T
import Zolvani

// One pinned message at a time over the top of the list: a tap jumps to it
// and shows the next pin. The list button opens all pins.
T.AbstractButton {
    id: bar
    objectName: "pinnedMessagesBar"
    property var pins: []
    property int currentIndex: 0
    signal jump(string messageId)
    signal openList()
    readonly property int count: pins.length
    readonly property var shown: count > 0 ? pins[Math.min(currentIndex, count - 1)] : ({})
    readonly property color accent: AppColors.dark ? "#60A5FA" : "#0066EB"
    readonly property var strip: ChannelFormat.pinIndicator(count, Math.min(currentIndex, Math.max(count - 1, 0)))
    onPinsChanged: if (currentIndex >= count) currentIndex = 0
    visible: count > 0
    implicitHeight: 56
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: title.text
    function handleTap() {
        if (count === 0) return
        bar.jump(shown.id)
        if (count > 1) currentIndex = (currentIndex + 1) % count
    }
    TapKeys.onTapped: handleTap()
    onClicked: handleTap()
    background: Rectangle { radius: 14; color: Qt.alpha(AppColors.card, 0.97); border.width: 0.6; border.color: AppColors.incomingBorder }
    contentItem: Row {
        spacing: 10
        leftPadding: 12
        Item {
            width: 2.5; height: 36
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: bar.strip.segmented ? bar.count : 0
                delegate: Rectangle {
                    required property int index
                    width: 2.5; height: bar.strip.segmentHeight
                    y: index * (bar.strip.segmentHeight + 2)
                    color: index === bar.currentIndex ? bar.accent : Qt.alpha(bar.accent, AppColors.dark ? 0.28 : 0.22)
                }
            }
            Rectangle { visible: !bar.strip.segmented; anchors.fill: parent; color: Qt.alpha(bar.accent, AppColors.dark ? 0.28 : 0.22) }
            Rectangle { visible: !bar.strip.segmented; width: 2.5; y: bar.strip.thumbTop; height: bar.strip.thumbHeight; color: bar.accent }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: bar.width - 12 - 2.5 - 10 - 48
            Text {
                id: title
                objectName: "pinnedTitle"
                text: ChannelFormat.pinnedBarTitle(bar.count, bar.currentIndex)
                font.pixelSize: 13; font.weight: Font.DemiBold; color: bar.accent
            }
            Text {
                objectName: "pinnedPreview"
                width: parent.width
                text: bar.shown.pinnedPreview || ""
                textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1
                font.pixelSize: 13; color: AppColors.chatTextPrimary
            }
        }
    }
    T.AbstractButton {
        id: listButton
        objectName: "allPinsButton"
        anchors.right: parent.right; anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 36; height: 36
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: "All pinned messages"
        T.ToolTip.text: "All pinned messages"
        T.ToolTip.visible: hovered
        TapKeys.onTapped: bar.openList()
        onClicked: bar.openList()
        contentItem: Text { text: "☰"; font.pixelSize: 18; color: bar.accent; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        ZvFocusRing { cornerRadius: 18 }
    }
    ZvFocusRing { cornerRadius: 14 }
}
