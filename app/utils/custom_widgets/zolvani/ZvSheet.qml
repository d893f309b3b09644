import QtQuick
import QtQuick.Templates as T
import Zolvani

// The one frame of every sheet: rounded top, at most 85 % of the window,
// container colour, 20/16/20/20 insets. Opened through ZvSheets.show; it is a
// modal route of the router while it is up.
//
// A sheet is as tall as its content's implicit height and the insets, up to
// its cap. A content that does not scroll in the frame is given the height
// that leaves, which is its implicit height unless the cap cut it; so its
// implicit height must not follow its own height (a Column whose part is
// sized from the Column's height would chase it without end): such a
// content is a layout whose shrinking part fills what it is given.
T.Popup {
    id: sheet
    objectName: "zvSheet"

    property Component content
    property var contentProperties: ({})
    property bool dismissible: true
    property bool fullWidth: false
    property bool scroll: true
    // The surface colour (the sign-in sheets take their palette's).
    property color surfaceColor: AppColors.containerColor
    // Above 0: the sheet takes this share of the window's height whatever
    // its content (a list that fills it).
    property real fillFraction: 0
    // Above 0: the sheet is at most this tall, besides the share of the window.
    property real maxHeight: 0
    // Above 0: the sheet is at most this share of the window as it is now,
    // when that is less than 85 %.
    property real maxFraction: 0
    // Called once with the result (undefined when closed without a value).
    property var finishedCallback
    readonly property Item body: loader.item

    // Where the keyboard was when the sheet came up, for it to go back to
    // when the sheet closes.
    property var keysKept

    property var _result
    property bool _done: false
    property var _modalKey: 0
    // How far a drag has pushed the sheet below its place.
    property real dragOffset: 0
    // A downward fling faster than this, or a drag past half the sheet's
    // height, closes a dismissible sheet; anything else slides it back.
    readonly property real closeVelocity: 700

    // The end of a drag (velocity in px/s, downward positive).
    function _dragEnded(velocity) {
        if (dismissible && (velocity > closeVelocity || dragOffset > height / 2)) {
            done(undefined)
            return
        }
        settleAnimation.restart()
    }
    NumberAnimation {
        id: settleAnimation
        target: sheet
        property: "dragOffset"
        to: 0
        duration: ThemeSettings.reduceMotion ? 0 : 180
        easing.type: Easing.OutCubic
    }

    // Closes the sheet with a result; without one for the scrim, the close
    // and cancel parts and plain pops.
    function done(result) {
        if (_done) return
        _done = true
        _result = result
        if (_modalKey) AppRouter.popModal(_modalKey, result === undefined ? null : result)
        close()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard while up, so Escape reaches the close policy.
    focus: true
    closePolicy: dismissible ? T.Popup.CloseOnEscape : T.Popup.NoAutoClose
    x: 0
    width: parent ? parent.width : 400
    readonly property real cap: Math.min((parent ? parent.height : 700) * (maxFraction > 0 ? Math.min(0.85, maxFraction) : 0.85),
                                         maxHeight > 0 ? maxHeight : Infinity)
    readonly property real insets: 16 + 20
    height: fillFraction > 0 ? (parent ? parent.height : 700) * fillFraction
                             : Math.min(cap, (loader.item ? loader.item.implicitHeight : 0) + insets)
    y: (parent ? parent.height : 700) - height + dragOffset
    padding: 0
    T.Overlay.modal: Rectangle { objectName: "zvSheetScrim"; color: "#8A000000" }
    // A click on the scrim closes a dismissible sheet; the second press of a
    // double click on what opened the sheet lands there too, and keeps it.
    ZvScrimPress {
        area: flick.parent
        enabled: sheet.dismissible
        onClicked: sheet.done(undefined)
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 24
            color: sheet.surfaceColor
            // What waits beneath the sheet (a picture's loading ring) is not seen.
            OnScreen.covers: true
        }
    }

    contentItem: Flickable {
        id: flick
        objectName: "zvSheetFrame"
        readonly property QtObject owner: sheet
        clip: true
        focus: true
        // Enter not taken by a focused field or button runs the content's
        // primary action, when it has one.
        // A held Enter runs it once.
        TapKeys.enabled: true
        Keys.onReturnPressed: (event) => flick.accept(event)
        Keys.onEnterPressed: (event) => flick.accept(event)
        function accept(event) {
            const item = loader.item
            event.accepted = !!item && typeof item.acceptAction === "function"
            if (event.accepted) item.acceptAction()
        }
        interactive: sheet.scroll && contentHeight > height
        contentHeight: sheet.scroll ? loader.implicitHeight + sheet.insets : height

        // Dragging the sheet: the content scrolls while it can, and what is
        // left of a downward drag at its top pushes the sheet down.
        DragHandler {
            id: sheetDrag
            objectName: "zvSheetDrag"
            target: null
            xAxis.enabled: false
            property real startContentY: 0
            property real lastVelocity: 0
            property bool cancelled: false
            onActiveChanged: {
                if (active) {
                    settleAnimation.stop()
                    startContentY = flick.contentY
                    lastVelocity = 0
                    cancelled = false
                } else {
                    // Decided once the grab's end is known, in whichever
                    // order the two arrive: a cancelled drag has settled.
                    Qt.callLater(() => { if (!sheetDrag.cancelled) sheet._dragEnded(sheetDrag.lastVelocity) })
                }
            }
            property bool released: false
            // A release ungrabs first; a cancel (a touch the system took
            // back, a grab taken by another window) takes the grab away
            // without one. A popup's overlay also cancels after a release.
            onGrabChanged: (transition, point) => {
                if (transition === PointerDevice.GrabExclusive) released = false
                else if (transition === PointerDevice.UngrabExclusive) released = true
                else if (transition === PointerDevice.CancelGrabExclusive && !released) {
                    cancelled = true
                    // After the pointer event is done with: an animation
                    // started inside its cancellation does not run.
                    Qt.callLater(() => settleAnimation.restart())
                }
            }
            onTranslationChanged: {
                const wanted = startContentY - translation.y
                const bottom = Math.max(0, flick.contentHeight - flick.height)
                flick.contentY = Math.max(0, Math.min(bottom, wanted))
                sheet.dragOffset = sheet.dismissible ? Math.max(0, -wanted) : 0
                // The centroid is reset on release: keep the last velocity seen.
                lastVelocity = centroid.velocity.y
            }
        }
        Loader {
            id: loader
            focus: true
            x: 20; y: 16
            width: flick.width - 40
            height: sheet.scroll ? implicitHeight : flick.height - sheet.insets
            sourceComponent: sheet.content
            onLoaded: {
                for (const k in sheet.contentProperties) item[k] = sheet.contentProperties[k]
                if ("sheet" in item) item.sheet = sheet
            }
        }
    }

    // The opener is taken before the sheet takes the keyboard.
    Component.onCompleted: {
        keysKept = ZvKit.keepKeys(sheet, keysKept)
        _modalKey = AppRouter.pushModal("zvSheet")
    }

    function _inSheet(item) {
        for (let p = item; p; p = p.parent) if (p === flick) return true
        return false
    }
    // The first stop of the sheet's own tab chain. The close part is
    // skipped: Escape does what it does, and Enter should choose the first
    // row, not throw the sheet away.
    function _firstStop() {
        const first = flick.nextItemInFocusChain(true)
        for (let item = first, i = 0; item && i < 64; ++i) {
            if (!_inSheet(item)) return null
            if (item.closesSheet !== true) return item
            item = item.nextItemInFocusChain(true)
            if (item === first) return null
        }
        return null
    }
    // The keyboard lands on the first row rather than on the frame, so
    // Enter chooses it at once; a field or row the content focused itself
    // keeps it. Shown with its ring: the student has to see where it is.
    // Content with a primary action keeps Enter for it (a confirmation's
    // filled button), so the frame keeps the keyboard there.
    onOpened: {
        const body = loader.item
        if (body && typeof body.acceptAction === "function" && body.hasAcceptAction !== false) return
        const win = flick.Window.window
        const current = win ? win.activeFocusItem : null
        if (current && current !== flick && current !== loader && current !== loader.item && _inSheet(current)
                && (current.activeFocusOnTab || current.focusPolicy !== undefined))
            return
        const stop = _firstStop()
        if (stop) stop.forceActiveFocus(Qt.TabFocusReason)
    }

    // A scrolling sheet keeps what the keyboard is on in view: as the keys
    // move, and as the window shrinks under it.
    ZvKeysInSight { flickable: flick; margin: 8; enabled: sheet.scroll }

    Connections {
        target: AppRouter
        // Popped from outside (the back action): closed without a value.
        function onModalClosed(key) {
            if (key === sheet._modalKey && !sheet._done) { sheet._modalKey = 0; sheet.done(undefined) }
        }
    }
    onClosed: {
        if (!_done) done(undefined)
        // Before the result is handed on: what it opens next (another
        // sheet, a page) takes the keyboard from here.
        ZvKit.giveKeysBack(sheet, keysKept)
        const finished = finishedCallback
        const result = _result
        destroy()
        if (typeof finished === "function") finished(result)
    }
}
