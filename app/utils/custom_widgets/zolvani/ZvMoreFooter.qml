import QtQuick
import QtQuick.Templates as T
import Zolvani

// The end of a paged list: a spinner while the next page loads, the error
// view with "Try again" when it failed. "Try again" hides while the page
// loads; a student who pressed it from the keyboard keeps the focus in the
// footer meanwhile, and then finds it on the first row the page brought (or
// back on "Try again" when the page failed again), never lost.
//
// A screen with words of its own says the failure as one button
// (`retryText`); a list paged by a button rather than by scrolling names it
// (`moreText`, shown while `hasMore`); a list that has shown everything may
// say so (`endText`, while `ended`).
FocusScope {
    id: footer
    property bool loadingMore
    property bool failed
    // The list or grid whose footer this is.
    property Item view
    property var error
    // Room kept below the footer's content.
    property real bottomPadding: 0
    property string retryText: ""
    property string moreText: ""
    property bool hasMore: false
    property string endText: ""
    property bool ended: false
    property color spinnerColor: AppColors.textPrimary
    // The colour of the one text button's words.
    property color accent: AppColors.accentBlue
    property real spinnerSize: 17
    signal retry()
    signal more()
    readonly property bool showsFailure: failed && !loadingMore
    readonly property bool showsButton: !loadingMore && (failed ? retryText !== "" : moreText !== "" && hasMore)
    readonly property bool showsEnd: !loadingMore && !failed && ended && endText !== ""
    // The control that asks: the one button, else the error view's "Try
    // again". A list paged by its button gives the button's failure words too.
    readonly property Item retryControl: moreText !== "" ? outlinedButton : retryText !== "" ? textButton : moreError.retryControl
    // "Try again" was pressed from the keyboard (a mouse user sees no ring),
    // asking for the page whose first row is `firstNew`.
    property bool keyboardRetry: false
    property int firstNew: -1

    // While the page loads the footer itself is the Tab stop "Try again"
    // was: a student tabbing down the rows scrolls the view on, which asks
    // the failed page again and hides the button just as Tab comes to it.
    // Tab then lands here and the keyboard goes on as from "Try again".
    activeFocusOnTab: loadingMore
    onActiveFocusChanged: {
        if (!activeFocus || !loadingMore || keyboardRetry) return
        keyboardRetry = true
        firstNew = view ? view.count : -1
    }

    width: view ? view.width : implicitWidth
    implicitWidth: Math.max(moreError.implicitWidth, retryControl.implicitWidth + 32)
    implicitHeight: bottomPadding + (loadingMore ? 48 : 0) + (showsFailure && !showsButton ? moreError.implicitHeight : 0)
                    + (showsButton ? retryControl.implicitHeight + 16 : 0) + (showsEnd ? 48 : 0)

    ZvSpinner {
        id: spinner
        objectName: "zvMoreSpinner"
        x: (footer.width - width) / 2; y: 24 - height / 2
        visible: footer.loadingMore
        color: footer.spinnerColor
        size: footer.spinnerSize
    }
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
        visible: footer.showsFailure && !footer.showsButton
        error: footer.error
        onRetry: footer.ask(moreError.retryControl)
    }
    T.AbstractButton {
        id: textButton
        objectName: footer.objectName !== "" ? footer.objectName + "Button" : "zvMoreButton"
        x: (footer.width - width) / 2; y: 8
        visible: footer.showsButton && footer.retryControl === textButton
        text: footer.retryText
        implicitWidth: textLabel.implicitWidth + 24; implicitHeight: 40
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: textLabel.text
        TapKeys.onTapped: clicked()
        onClicked: footer.ask(textButton)
        background: Rectangle { radius: 20; color: textButton.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
        contentItem: Text { id: textLabel; text: textButton.text; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: footer.accent }
        ZvFocusRing { cornerRadius: 20 }
    }
    ZvOutlinedButton {
        id: outlinedButton
        objectName: footer.objectName !== "" ? footer.objectName + "Button" : "zvMoreButton"
        x: (footer.width - width) / 2; y: 8
        visible: footer.showsButton && footer.retryControl === outlinedButton
        label: footer.failed ? footer.retryText : footer.moreText
        onTap: footer.ask(outlinedButton)
    }
    Text {
        objectName: "zvMoreEnd"
        x: (footer.width - width) / 2; y: 24 - height / 2
        visible: footer.showsEnd
        text: footer.endText
        font.family: "Poppins"; font.pixelSize: 12
        color: AppColors.textSecondary
    }

    function ask(control) {
        keyboardRetry = control.visualFocus
        firstNew = view ? view.count : -1
        if (failed) retry()
        else more()
    }
    onShowsFailureChanged: {
        if (showsFailure && activeFocus && keyboardRetry) retryControl.forceActiveFocus(Qt.TabFocusReason)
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
        // Without a view to look the new rows up in, a "Load more" still
        // shown keeps the focus for the next page.
        if (!view && showsButton && activeFocus) {
            retryControl.forceActiveFocus(Qt.TabFocusReason)
            return
        }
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
