import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The notification centre: the student's in-app notifications, all or the
// unread ones; a row opens its details, its pill its target; a swipe (or
// Delete) removes one; the header marks all read or clears the list.
Rectangle {
    id: screen
    objectName: "appNotificationListScreen"
    // A RouteCallback of the opener, told whether anything is still unread.
    property var onUnread
    readonly property alias listState: holder
    color: AppColors.surface
    focus: true

    // A page that comes back gives the keyboard to the control that had it
    // when a target was opened from here.
    property Item keyboardAt: null
    property bool keyboardRing: false
    readonly property Item focusedNow: Window.activeFocusItem
    onFocusedNowChanged: {
        if (!focusedNow || focusedNow === screen || !ZvKit.holdsKeys(screen)) return
        keyboardAt = focusedNow
        keyboardRing = focusedNow.visualFocus === true
    }
    T.StackView.onActivated: {
        if (keyboardAt && keyboardAt.visible) keyboardAt.forceActiveFocus(keyboardRing ? Qt.TabFocusReason : Qt.OtherFocusReason)
        else if (!ZvKit.holdsKeys(screen)) screen.forceActiveFocus()
    }

    AppNotificationListState {
        id: holder
        objectName: "appNotificationListState"
        unreadCallback: screen.onUnread
    }

    function openDetails(key) {
        const details = holder.openRow(key)
        if (!details.key) return
        const dialog = detailsDialog.createObject(screen, {notification: details})
        dialog.action.connect(function() { holder.execute(key) })
        dialog.open()
    }
    function openAction(key) { if (!holder.openAction(key)) openDetails(key) }
    function askToDelete(key) {
        ZvSheets.confirm(screen, "Delete this notification?", "", "Delete", "Cancel", {destructive: true}, function(yes) {
            if (yes) holder.removeNotification(key)
        })
    }
    function askToClear() {
        ZvSheets.confirm(screen, "Clear all notifications?", "Every notification is removed from this list.",
                         "Clear all", "Cancel", {destructive: true}, function(yes) {
            if (yes) holder.clearAllNotifications()
        })
    }
    Component { id: detailsDialog; AppNotificationDetailsScreen { } }

    ZvAppHeader {
        id: header
        objectName: "appNotificationListHeader"
        width: parent.width
        title: "Notifications"
        subtitle: holder.subtitle
        onBack: AppRouter.maybePop()
        actions: [
            ZvIconButton {
                objectName: "notificationsMarkAllRead"
                visible: holder.unreadCount > 0
                glyph: "done_all"
                label: "Mark all as read"
                onTap: holder.markAllAsRead()
            },
            ZvIconButton {
                objectName: "notificationsClearAll"
                visible: holder.totalCount > 0
                glyph: "cleaning_services"
                label: "Clear all notifications"
                onTap: screen.askToClear()
            }
        ]
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        readonly property real side: width >= 760 ? Math.max(24, (width - 720) / 2) : 16

        ZvSpinner { objectName: "notificationsLoader"; anchors.centerIn: parent; size: 28; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "notificationsError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.refresh()
        }

        Row {
            id: filters
            objectName: "notificationsFilters"
            x: body.side; y: 8
            spacing: 8
            visible: holder.phase === "list" || holder.phase === "caughtUp"
            ZvChoiceChip {
                objectName: "notificationsFilterAll"
                label: "All"
                count: holder.totalCount
                selected: holder.filter === 0
                onTap: holder.filter = 0
            }
            ZvChoiceChip {
                objectName: "notificationsFilterUnread"
                label: "Unread"
                count: holder.unreadCount
                selected: holder.filter === 1
                onTap: holder.filter = 1
            }
        }

        // The empty views: nothing at all, or nothing unread; pulled down they load again.
        Flickable {
            id: emptyView
            objectName: "notificationsEmptyView"
            anchors { left: parent.left; right: parent.right }
            y: filters.visible ? filters.y + filters.height + 8 : 0
            height: body.height - y
            readonly property bool caughtUp: holder.phase === "caughtUp"
            visible: holder.phase === "empty" || caughtUp
            contentHeight: height
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -70) holder.refresh()
            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 10
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: emptyView.caughtUp ? "mark_email_read" : "notifications_none"
                    font.family: "Material Icons Round"; font.pixelSize: 44
                    color: AppColors.textSecondary
                }
                Text {
                    objectName: "notificationsEmptyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: emptyView.caughtUp ? "All caught up" : "No notifications yet"
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: emptyView.caughtUp ? "You've read every notification."
                                             : "Announcements, course updates and live class alerts will show up here."
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                    color: AppColors.textSecondary
                }
                Item { width: 1; height: 6 }
                ZvOutlinedButton {
                    objectName: emptyView.caughtUp ? "notificationsViewAll" : "notificationsRefresh"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: emptyView.caughtUp ? "View all" : "Refresh"
                    glyph: emptyView.caughtUp ? "" : "refresh"
                    onTap: emptyView.caughtUp ? (holder.filter = 0) : holder.refresh()
                }
            }
        }

        // One row per notification, each made as it scrolls into view.
        ListView {
            id: list
            objectName: "notificationsList"
            anchors { left: parent.left; right: parent.right }
            y: filters.y + filters.height + 8
            height: body.height - y
            visible: holder.phase === "list"
            clip: true
            model: holder.rows
            bottomMargin: 24
            // Always draggable, so that it can be pulled down to refresh.
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY - originY < -70) holder.refresh()
            C.ScrollBar.vertical: C.ScrollBar {}
            // The row that takes the keyboard is brought into sight, which
            // also builds the rows after it, so Tab goes on down the list.
            ZvKeysInSight { flickable: list; rows: true }
            delegate: AppNotificationRow {
                required property var model
                x: body.side
                width: list.width - 2 * body.side
                key: model.key
                title: model.title
                message: model.message
                image: model.image
                unread: model.unread
                categoryLabel: model.categoryLabel
                categoryIcon: model.categoryIcon
                categoryAccent: model.categoryAccent
                relativeTime: model.relativeTime
                actionText: model.actionText
                onOpened: screen.openDetails(key)
                onActionTapped: screen.openAction(key)
                onDeleteAsked: screen.askToDelete(key)
            }
        }
    }
}
