import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// One notification in full over the centre: its category, picture, title,
// when it was sent, the class or course it is about, the message, and its
// action (or "Got it"). A modal route of the router while it is up.
T.Popup {
    id: dialog
    objectName: "appNotificationDetailsPopup"
    // What AppNotificationListState.openRow gave.
    property var notification: ({})
    signal action()
    property var _modalKey: 0
    property var _keysKept
    property bool _acted: false
    readonly property bool hasAction: (notification.action || "") !== ""
    readonly property var category: notification.category || ({})
    readonly property color accent: category.accent || "#2E6BCB"
    // The student's text size; icons keep theirs.
    readonly property real textScale: AppTheme.textScale

    modal: true
    focus: true
    // The second click of a double-click on a row lands on what the first
    // one opened (the shade, or a button of the dialog while it takes its
    // height): until that click is over, it neither closes nor acts.
    property bool _opening: false
    closePolicy: _opening ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    Timer { id: openingOver; interval: Qt.styleHints.mouseDoubleClickInterval; onTriggered: dialog._opening = false }
    parent: T.Overlay.overlay
    readonly property real room: parent ? parent.height : 640
    width: Math.min(480, (parent ? parent.width : 480) - 36)
    // The body's own height, up to 82 % of the window (24 px clear of its edges).
    height: Math.min(room * 0.82, room - 48, top.height + 12 + bodyColumn.implicitHeight + 12 + 50 + topPadding + bottomPadding)
    x: ((parent ? parent.width : width) - width) / 2
    y: ((parent ? parent.height : height) - height) / 2
    padding: 18
    T.Overlay.modal: Rectangle { color: Qt.rgba(0x0A / 255, 0x09 / 255, 0x08 / 255, 107 / 255) }
    background: Rectangle { objectName: "appNotificationDetailsFrame"; radius: 24; color: AppColors.dark ? "#1B1B20" : "#FFFFFF" }

    contentItem: Item {
        id: frame
        objectName: "appNotificationDetails"
        // Tab goes round the dialog's own buttons, never behind it.
        function keysTo(first) { ZvKit.keysRoundTo(frame, first, [headStop, tailStop]) }
        Item {
            id: headStop
            activeFocusOnTab: true
            onActiveFocusChanged: if (activeFocus) frame.keysTo(false)
        }
        Item {
            id: top
            width: parent.width
            height: Math.max(40, chip.height)
            Item {
                anchors.fill: parent
                Rectangle {
                    id: chip
                    objectName: "notificationDetailsCategory"
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipRow.implicitWidth + 20; height: Math.max(30, chipRow.implicitHeight + 8); radius: height / 2
                    color: AppColors.withOpacity(dialog.accent, AppColors.dark ? 0.22 : 0.12)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text { text: dialog.category.icon || ""; font.family: "Material Icons Round"; font.pixelSize: 16; color: dialog.accent; anchors.verticalCenter: parent.verticalCenter }
                        Text { textFormat: Text.PlainText; text: dialog.category.label || ""; font.family: "Poppins"; font.pixelSize: 12 * dialog.textScale; font.weight: Font.Bold; font.letterSpacing: 0.4; color: dialog.accent; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                ZvHeaderButton {
                    objectName: "notificationDetailsClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    semanticLabel: "Close"
                    onTap: dialog.close()
                    Rectangle {
                        anchors.centerIn: parent
                        width: 34; height: 34; radius: 17
                        color: AppColors.withOpacity(AppColors.textPrimary, 0.07)
                        Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
                    }
                }
            }
        }
        Flickable {
                id: scroller
                objectName: "notificationDetailsBody"
                y: top.height + 12
                width: parent.width
                height: Math.max(0, frame.height - y - 12 - footer.height)
                contentHeight: bodyColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                C.ScrollBar.vertical: C.ScrollBar {}
                Column {
                    id: bodyColumn
                    width: scroller.width
                    spacing: 12
                    Item {
                        objectName: "notificationDetailsBanner"
                        visible: (dialog.notification.image || "") !== ""
                        width: parent.width
                        height: visible ? width * 9 / 16 : 0
                        CachedNetworkImage {
                            id: banner
                            visible: false
                            url: dialog.notification.image || ""
                            boxWidth: parent.width; boxHeight: parent.height
                            decodeWidth: parent.width
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 16
                            visible: banner.status !== CachedNetworkImage.Ready
                            color: AppColors.withOpacity(AppColors.textPrimary, 0.05)
                            Image {
                                anchors.centerIn: parent
                                height: 60
                                fillMode: Image.PreserveAspectFit
                                source: Utils.appLogo(AppColors.dark)
                            }
                        }
                        ZvRoundedPicture {
                            anchors.fill: parent
                            radius: 16
                            visible: banner.status === CachedNetworkImage.Ready
                            source: banner
                        }
                    }
                    Text {
                        objectName: "notificationDetailsTitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: dialog.notification.title || ""
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 18 * dialog.textScale; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Row {
                        width: parent.width
                        spacing: 6
                        Text { id: stampIcon; text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 15; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "notificationDetailsStamp"
                            width: parent.width - stampIcon.width - parent.spacing
                            textFormat: Text.PlainText
                            text: dialog.notification.stamp || ""
                            wrapMode: Text.Wrap
                            font.family: "Poppins"; font.pixelSize: 13 * dialog.textScale
                            color: AppColors.textSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
                    Rectangle {
                        objectName: "notificationDetailsContext"
                        readonly property color tone: dialog.notification.contextColor || "#2E6BCB"
                        visible: (dialog.notification.contextTitle || "") !== ""
                        width: parent.width
                        height: visible ? contextRow.implicitHeight + 24 : 0
                        radius: 14
                        color: AppColors.withOpacity(tone, AppColors.dark ? 0.18 : 0.08)
                        Row {
                            id: contextRow
                            x: 12; y: 12
                            width: parent.width - 24
                            spacing: 10
                            Text { id: contextIcon; text: dialog.notification.contextIcon || ""; font.family: "Material Icons Round"; font.pixelSize: 22; color: parent.parent.tone }
                            Column {
                                width: parent.width - contextIcon.width - 10
                                spacing: 2
                                Text {
                                    width: parent.width
                                    textFormat: Text.PlainText
                                    text: dialog.notification.contextTitle || ""
                                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                    font.family: "Poppins"; font.pixelSize: 14 * dialog.textScale; font.weight: Font.DemiBold
                                    color: AppColors.textPrimary
                                }
                                Text {
                                    width: parent.width
                                    visible: text !== ""
                                    textFormat: Text.PlainText
                                    text: dialog.notification.contextSubtitle || ""
                                    maximumLineCount: 1; elide: Text.ElideRight
                                    font.family: "Poppins"; font.pixelSize: 12 * dialog.textScale
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                    }
                    TextEdit {
                        objectName: "notificationDetailsMessage"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnTab: false
                        textFormat: TextEdit.PlainText
                        text: dialog.notification.message || ""
                        wrapMode: TextEdit.Wrap
                        font.family: "Poppins"; font.pixelSize: 14 * dialog.textScale
                        color: AppColors.textPrimary
                        selectionColor: AppColors.withOpacity(AppColors.accentBlue, 0.35)
                        selectedTextColor: AppColors.textPrimary
                    }
                }
            }
        Row {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 10
            height: 50
            ZvPrimaryButton {
                id: actionButton
                objectName: "notificationDetailsAction"
                visible: dialog.hasAction
                width: parent.width - closeButton.width - parent.spacing
                brand: true
                label: dialog.notification.action || ""
                glyph: "arrow_forward"
                onTap: {
                    dialog._acted = true
                    dialog.close()
                }
            }
            ZvOutlinedButton {
                id: closeButton
                objectName: "notificationDetailsCloseButton"
                visible: dialog.hasAction
                width: 104
                label: "Close"
                onTap: dialog.close()
            }
            ZvPrimaryButton {
                id: gotIt
                objectName: "notificationDetailsGotIt"
                visible: !dialog.hasAction
                width: parent.width
                label: "Got it"
                onTap: dialog.close()
            }
        }
        MouseArea {
            objectName: "notificationDetailsOpeningShield"
            anchors.fill: parent
            z: 100
            visible: dialog._opening
            acceptedButtons: Qt.AllButtons
        }
        Item {
            id: tailStop
            activeFocusOnTab: true
            onActiveFocusChanged: if (activeFocus) frame.keysTo(true)
        }
    }

    // The main button takes the keyboard, so Enter answers at once and Tab
    // goes round the dialog's buttons.
    onOpened: (hasAction ? actionButton : gotIt).forceActiveFocus(Qt.OtherFocusReason)
    Component.onCompleted: _modalKey = AppRouter.pushModal("appNotificationDetails")
    onAboutToShow: {
        _keysKept = ZvKit.keepKeys(dialog, _keysKept)
        _opening = true
        openingOver.restart()
    }
    Connections {
        target: AppRouter
        function onModalClosed(key) { if (key === dialog._modalKey) { dialog._modalKey = 0; dialog.close() } }
    }
    onClosed: {
        if (_modalKey) AppRouter.popModal(_modalKey, null)
        ZvKit.giveKeysBack(dialog, _keysKept)
        // Once the dialog is off the router, so the page it opens goes on top.
        if (_acted) action()
        destroy()
    }
}
