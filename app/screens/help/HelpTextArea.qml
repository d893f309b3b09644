import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A field of several lines (between minimumLines and maximumLines high,
// scrolling beyond) that keeps at most `limit` characters. Tab leaves it.
Rectangle {
    id: box
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property int minimumLines: 1
    property int maximumLines: 4
    property int limit: 1000
    readonly property alias field: area
    readonly property real lineHeight: metrics.height
    implicitHeight: Math.min(Math.max(area.contentHeight, minimumLines * lineHeight), maximumLines * lineHeight) + 24
    radius: 12
    color: AppColors.softBg
    border.width: area.activeFocus ? 2 : 1
    border.color: area.activeFocus ? AppColors.accentBlue : AppColors.borderLight
    function forceActiveFocus() { area.forceActiveFocus() }
    FontMetrics { id: metrics; font: area.font }
    Flickable {
        id: scroll
        anchors { fill: parent; margins: 12 }
        contentHeight: area.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.TextArea {
            id: area
            objectName: box.objectName + "Input"
            width: scroll.width
            padding: 0
            background: null
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
            placeholderTextColor: AppColors.textTertiary
            Accessible.name: placeholderText
            activeFocusOnTab: true
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            onTextChanged: if (length > box.limit) remove(box.limit, length)
            onCursorRectangleChanged: {
                if (cursorRectangle.y < scroll.contentY) scroll.contentY = cursorRectangle.y
                else if (cursorRectangle.y + cursorRectangle.height > scroll.contentY + scroll.height)
                    scroll.contentY = cursorRectangle.y + cursorRectangle.height - scroll.height
            }
        }
    }
}
