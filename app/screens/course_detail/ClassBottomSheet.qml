import QtQuick
import QtQuick.Layouts
import Zolvani

// The frame of the small sheets about one class (its tests, its PDFs): a
// drag handle, the heading, the class title and the cards, which scroll when
// they do not fit. As tall as its content, at most `maxHeight`.
// While open it holds the keyboard: Escape asks to close it, Tab goes round
// its own chips, and the keys go back to what held them when it closes.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: frame
    property string heading
    property string classTitle
    property alias classTitleName: classTitleText.objectName
    property real maxHeight: 600
    // The cards, one under the other.
    default property alias cards: cardColumn.data
    // The scroll view of the cards, for a list that makes them as they come.
    readonly property Flickable scroller: cardScroll
    property bool open: false
    signal closeRequested()
    visible: open
    color: AppColors.surface
    radius: 20
    height: Math.min(maxHeight, content.implicitHeight + 24)

    // What held the keyboard when the sheet opened (the chip, by keyboard),
    // for the keys to go back to when it closes.
    property var keysKept
    // The sheet is built by its first opening, so that one counts as well.
    function takeKeys() { frame.keysKept = ZvKit.takeKeys(frame, frame.keysKept) }
    function giveKeysBack() {
        ZvKit.giveKeysBack(frame, frame.keysKept)
        frame.keysKept = undefined
    }
    onOpenChanged: if (open) takeKeys(); else giveKeysBack()
    Component.onCompleted: if (open) takeKeys()

    // Tab and Shift+Tab go round the sheet's own chips, also over a topic
    // sheet that keeps its own round: a chip reached by Tab moves the
    // keyboard itself, so the way out is closed by a stop at each end.
    function keysTo(first) { ZvKit.keysRoundTo(frame, first, [headStop, tailStop]) }
    Item {
        id: headStop
        activeFocusOnTab: frame.open
        onActiveFocusChanged: if (activeFocus) frame.keysTo(false)
    }
    // The sheet itself holds the keyboard when it opens.
    Keys.onTabPressed: (event) => {
        event.accepted = frame.open
        if (frame.open) keysTo(true)
    }
    Keys.onBacktabPressed: (event) => {
        event.accepted = frame.open
        if (frame.open) keysTo(false)
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        frame.closeRequested()
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        spacing: 10
        Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
        Text { text: frame.heading; textFormat: Text.PlainText; font.pixelSize: 17; font.weight: Font.Bold; color: frame.cd.ink }
        Text {
            id: classTitleText
            Layout.fillWidth: true
            text: frame.classTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Flickable {
            id: cardScroll
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(cardColumn.implicitHeight, frame.maxHeight - 110)
            contentHeight: cardColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The chip that takes the keyboard is scrolled into sight.
            ZvKeysInSight { flickable: cardScroll; margin: 8 }
            Column {
                id: cardColumn
                width: parent.width
                spacing: 10
            }
        }
    }
    Item {
        id: tailStop
        activeFocusOnTab: frame.open
        onActiveFocusChanged: if (activeFocus) frame.keysTo(true)
    }
}
