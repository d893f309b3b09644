import QtQuick
import Zolvani

// The end of a paged list: a spinner while the next page loads, the error
// view with "Try again" when it failed. "Try again" hides while the page
// loads; a student who pressed it from the keyboard keeps the focus in the
// footer meanwhile, and then finds it on the first row the page brought (or
// back on "Try again" when the page failed again), never lost.
FocusScope {
    id: footer
    property bool loadingMore
    property bool failed
    // The list or grid whose footer this is.
    property Item view
    property var error
    // Room kept below the footer's content.
    property real bottomPadding: 0
    signal retry()
    readonly property bool showsFailure: failed && !loadingMore
    // "Try again" was pressed from the keyboard (a mouse user sees no ring),
    // asking for the page whose first row is `firstNew`.
    property bool keyboardRetry: false
    property int firstNew: -1

    width: view ? view.width : implicitWidth
    implicitWidth: moreError.implicitWidth
    implicitHeight: bottomPadding + (loadingMore ? 48 : 0) + (showsFailure ? moreError.implicitHeight : 0)

    ZvSpinner { id: spinner; objectName: "zvMoreSpinner"; x: (footer.width - width) / 2; y: 24 - height / 2; visible: footer.loadingMore }
    Rectangle {
        objectName: "zvMoreFocus"
        anchors.centerIn: spinner
        width: 40; height: 40; radius: 20
        color: "transparent"
        border.width: 2
        border.color: AppColors.accentBlue
        visible: footer.loadingMore && footer.activeFocus && footer.keyboardRetry
    }
    ZvLoadError {
        id: moreError
        width: parent.width
        height: implicitHeight
        visible: footer.showsFailure
        error: footer.error
        onRetry: {
            footer.keyboardRetry = moreError.retryControl.visualFocus
            footer.firstNew = footer.view ? footer.view.count : -1
            footer.retry()
        }
    }

    onShowsFailureChanged: {
        if (showsFailure && activeFocus && keyboardRetry) moreError.retryControl.forceActiveFocus(Qt.TabFocusReason)
    }
    onLoadingMoreChanged: if (!loadingMore && !failed && keyboardRetry) Qt.callLater(footer.focusFirstNew)

    function tabStopIn(item) {
        if (!item || !item.visible || !item.enabled) return null
        if (item.activeFocusOnTab) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = tabStopIn(item.children[i])
            if (found) return found
        }
        return null
    }
    function focusFirstNew() {
        // Failed again meanwhile: "Try again" has the focus back.
        if (loadingMore || failed) return
        const from = firstNew
        keyboardRetry = false
        // The view may have handed the focus to its current row as the
        // page came in; focus the student took out of the list stays put.
        if (!view || !view.activeFocus || from < 0) return
        view.forceLayout()
        for (let i = from; i < view.count; ++i) {
            view.positionViewAtIndex(i, ListView.Contain)
            const stop = tabStopIn(view.itemAtIndex(i))
            if (stop) {
                stop.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }
}
