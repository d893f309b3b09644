import QtQuick
import QtQuick.Window
import Zolvani

// The Shorts tab: a full-window vertical feed, one short per page. A drag
// comes to rest by the feed's own rule; Up and Down move a page, Space
// pauses or plays the short in view.
Rectangle {
    id: root
    objectName: "shortsScreen"
    color: "black"
    focus: true
    // Given by a pushed route; the tab reads its link from the tab router.
    property string initialShortId
    readonly property alias screenState: screenState

    ShortsScreenState {
        id: screenState
        initialShortId: root.initialShortId
        onFeedReplaced: pager.jumpTo(0)
        // The keys reach the feed whenever it is on screen again.
        onPlayConditionsChanged: if (tabActive && !covered && !root.holdsFocus()) root.forceActiveFocus()
    }
    function holdsFocus() {
        for (let item = Window.activeFocusItem; item; item = item.parent)
            if (item === root) return true
        return false
    }
    Component.onCompleted: if (screenState.tabActive) forceActiveFocus()

    Keys.onUpPressed: pager.goTo(screenState.currentIndex - 1)
    Keys.onDownPressed: pager.goTo(screenState.currentIndex + 1)
    Keys.onSpacePressed: screenState.togglePlayPause()

    ListView {
        id: pager
        objectName: "shortsPager"
        anchors.fill: parent
        visible: !screenState.loading && !screenState.failed && count > 0
        model: screenState.feed
        orientation: ListView.Vertical
        interactive: count > 1 && !settle.running
        boundsBehavior: Flickable.StopAtBounds
        // The release rule below decides where a drag ends; no momentum of its own.
        maximumFlickVelocity: 0
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        reuseItems: false
        // The pages next to the one in view stay built.
        cacheBuffer: Math.max(1, height)
        clip: true
        readonly property real page: height > 0 ? (contentY - originY) / height : 0

        delegate: ShortItemPage {
            required property var model
            shortData: model.shortData
            pageKey: model.pageKey
            active: model.active
            loadPlayer: model.loadPlayer
            keepPlayer: model.keepPlayer
            width: pager.width
            height: pager.height
            feed: screenState
            bottomInset: 80
        }

        // Set while a new size is laid out: the offset then says nothing of the page in view.
        property bool resizing: false
        function jumpTo(index) {
            settle.stop()
            forceLayout()
            contentY = originY + index * height
        }
        function keepPage() {
            jumpTo(screenState.currentIndex)
            resizing = false
        }
        function goTo(index) {
            if (index < 0 || index >= count || height <= 0) return
            if (ThemeSettings.reduceMotion) {
                jumpTo(index)
                return
            }
            settle.stop()
            settle.to = originY + index * height
            settle.start()
        }

        onDragStarted: screenState.dragStarted(page)
        // From contentY itself: `page` may not have followed it yet here.
        onContentYChanged: {
            if (dragging) screenState.dragMoved(contentY - originY)
            if (height > 0 && !resizing) screenState.pageChanged(Math.round((contentY - originY) / height))
        }
        onDragEnded: goTo(screenState.releaseTarget(contentY - originY, height))
        // A resized window keeps the short in view.
        onHeightChanged: {
            resizing = true
            Qt.callLater(keepPage)
        }

        NumberAnimation {
            id: settle
            target: pager
            property: "contentY"
            duration: 260
            easing.type: Easing.OutCubic
        }

        // A wheel notch moves one page.
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => {
                const steps = screenState.wheelSteps(event.angleDelta.y)
                if (steps !== 0 && !settle.running) pager.goTo(screenState.currentIndex + steps)
            }
        }
    }

    Rectangle {
        objectName: "shortsCaughtUp"
        visible: screenState.showCaughtUp && pager.visible
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24; bottomMargin: 110 }
        height: caughtUpColumn.implicitHeight + 32
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.75)
        Column {
            id: caughtUpColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: screenState.caughtUpText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 15
            }
            ZvButtonBase {
                objectName: "shortsStartOver"
                anchors.horizontalCenter: parent.horizontalCenter
                compact: true
                label: "Start over"
                foreground: "#FFD400"
                onTap: screenState.restart()
            }
        }
    }

    ZvSpinner {
        anchors.centerIn: parent
        visible: screenState.loading
        size: 36
        color: "white"
    }

    Column {
        objectName: "shortsFailed"
        visible: screenState.failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "error_outline"
            font.family: "Material Icons Round"
            font.pixelSize: 44
            color: "white"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Failed to load shorts"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 17
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: screenState.failureText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 13
        }
        ZvButtonBase {
            objectName: "shortsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            compact: true
            label: "Retry"
            fillColor: "white"
            foreground: "black"
            onTap: screenState.retry()
        }
    }

    Text {
        objectName: "shortsEmpty"
        visible: !screenState.loading && !screenState.failed && pager.count === 0
        anchors.centerIn: parent
        text: "No shorts available"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 15
    }
}
