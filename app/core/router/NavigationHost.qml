import QtQuick
import QtQuick.Templates as T
import Zolvani

// Shows the root router's pages. Two pages fade (the shell and the
// phone-number screen, 280 ms each way, no curve); every other page slides.
// Under reduce-motion every page comes and goes at once.
Item {
    id: host
    objectName: "navigationHost"

    property bool fadeNext: false
    readonly property bool still: ThemeSettings.reduceMotion
    readonly property alias depth: stack.depth
    readonly property alias busy: stack.busy
    readonly property alias currentPage: stack.currentItem

    // The stack sizes a page only once when it arrives, so a page pushed before
    // the window was resized would keep its old size; bind it instead.
    function fit(page) {
        page.width = Qt.binding(() => stack.width)
        page.height = Qt.binding(() => stack.height)
    }

    NavigationHostController {
        id: controller
        keySink: keySink
        stack: stack
        onFitRequested: page => host.fit(page)
        onPushRequested: (page, fade) => { host.fadeNext = fade; host.fit(page); stack.push(page) }
        onPopRequested: fade => { host.fadeNext = fade; stack.pop() }
        onReplaceRequested: (page, fade) => { host.fadeNext = fade; host.fit(page); stack.replace(page) }
        onResetRequested: (pages, fade) => {
            host.fadeNext = fade
            for (const page of pages) host.fit(page)
            if (stack.depth === 0) stack.push(pages)
            else stack.replace(null, pages)
        }
    }

    Transition {
        id: fadeIn
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 280 }
    }
    Transition {
        id: fadeOut
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 280 }
    }
    // A page that comes into view is whole, even when the fade that brought
    // it in was cut short by the next page (a link opened over the shell).
    Transition {
        id: stay
        PauseAnimation { duration: 280 }
        PropertyAction { property: "opacity"; value: 1 }
    }
    // Whole: a page a fade left faint comes back whole when reduce-motion
    // was turned on meanwhile (the stack puts it in place itself).
    Transition {
        id: atOnce
        PropertyAction { property: "opacity"; value: 1 }
    }
    Transition {
        id: slideIn
        XAnimator { from: stack.width; to: 0; duration: 250; easing.type: Easing.OutCubic }
        PropertyAction { property: "opacity"; value: 1 }
    }
    Transition {
        id: slideAway
        XAnimator { from: 0; to: -stack.width / 3; duration: 250; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideBack
        XAnimator { from: -stack.width / 3; to: 0; duration: 250; easing.type: Easing.OutCubic }
        PropertyAction { property: "opacity"; value: 1 }
    }
    Transition {
        id: slideOut
        XAnimator { from: 0; to: stack.width; duration: 250; easing.type: Easing.OutCubic }
    }

    // Every transition is set here, so the bare stack is the styled one
    // without the controls' style modules loaded before the first page.
    T.StackView {
        id: stack
        anchors.fill: parent
        pushEnter: host.still ? atOnce : host.fadeNext ? fadeIn : slideIn
        pushExit: host.still ? atOnce : host.fadeNext ? stay : slideAway
        popEnter: host.still ? atOnce : host.fadeNext ? stay : slideBack
        popExit: host.still ? atOnce : host.fadeNext ? fadeOut : slideOut
        replaceEnter: host.still ? atOnce : host.fadeNext ? fadeIn : slideIn
        replaceExit: host.still ? atOnce : host.fadeNext ? stay : slideAway
        onBusyChanged: if (!busy) controller.collect()
        // Every page goes back on Escape unless one of its elements (a field
        // with text, an open menu, a test that asks first) took the key.
        Keys.onEscapePressed: event => event.accepted = controller.escape(event.isAutoRepeat)
    }

    // While a page waits for its answers the page beneath is still seen
    // but takes no taps, wheel or keys.
    MouseArea {
        objectName: "navigationHold"
        anchors.fill: parent
        z: 1
        visible: controller.holding
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }
    Item {
        id: keySink
        Keys.onPressed: event => event.accepted = true
        Keys.onReleased: event => event.accepted = true
    }
}
