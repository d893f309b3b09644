import QtQuick
import QtQuick.Templates as T
import Zolvani

// One story at full size over the page: the photo with its rank, the
// arrows and the counter while there is more than one story, and the name,
// exam, ceremony strip, quote and interview button beside or under it.
// It is part of its page, so a page opened from it (an interview) covers it
// and it is there again on the way back. A tap on the barrier, Escape or
// the close button closes it.
FocusScope {
    id: dialog
    objectName: "topperDialog"
    property TopperDialogState dialogState
    signal closed()
    readonly property var story: dialogState ? dialogState.story : ({})
    readonly property real windowWidth: width
    readonly property real windowHeight: height
    readonly property bool wide: windowWidth >= 720
    readonly property real side: wide ? Math.max(320, Math.min(520, windowHeight - 80)) : Math.min(340, windowWidth - 40)
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"

    anchors.fill: parent
    z: 1000
    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: story.name || ""

    function open() {
        visible = true
        if (parent && parent.topperDialog !== undefined) parent.topperDialog = dialog
        dialog.forceActiveFocus()
    }
    function close() {
        if (!visible) return
        visible = false
        if (parent && parent.topperDialog === dialog) parent.topperDialog = null
        if (parent) parent.forceActiveFocus()
        closed()
    }

    Keys.onEscapePressed: dialog.close()
    // Tab goes round the dialog's own controls, never to the page under it.
    function keysTo(first) { ZvKit.keysRoundTo(dialog, first, [headStop, tailStop]) }
    Keys.onTabPressed: (event) => { event.accepted = true; keysTo(true) }
    Keys.onBacktabPressed: (event) => { event.accepted = true; keysTo(false) }
    Item {
        id: headStop
        activeFocusOnTab: dialog.visible
        onActiveFocusChanged: if (activeFocus) dialog.keysTo(false)
    }
    Keys.onPressed: (event) => { if (dialog.dialogState && dialog.dialogState.key(event.key)) event.accepted = true }

    Rectangle {
        objectName: "topperBarrier"
        anchors.fill: parent
        color: "#B80C0C0E"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: dialog.close()
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: frame
        objectName: "topperBody"
        width: dialog.wide ? dialog.side + 400 : dialog.side
        height: dialog.wide ? dialog.side : Math.min(dialog.windowHeight - 40, narrowColumn.implicitHeight)
        anchors.centerIn: parent
        radius: 22
        color: AppColors.containerColor
        clip: true
        // Presses on the body stay on it.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => { wheel.accepted = false } }
        FocusScope {
            id: body
            anchors.fill: parent
            focus: true

        // Wide: the photo on the left, the details scrolling beside it.
        Row {
            visible: dialog.wide
            anchors.fill: parent
            Loader { width: dialog.side; height: dialog.side; active: dialog.wide; sourceComponent: photoPart }
            Flickable {
                width: 400; height: dialog.side
                contentHeight: wideDetails.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Loader { id: wideDetails; x: 24; y: 24; width: 352; active: dialog.wide; sourceComponent: detailsPart }
            }
        }
        // Narrow: one column, the photo on top.
        Flickable {
            visible: !dialog.wide
            anchors.fill: parent
            contentHeight: narrowColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: narrowColumn
                width: dialog.side
                Loader { width: dialog.side; height: dialog.side; active: !dialog.wide; sourceComponent: photoPart }
                Item { width: 1; height: 16 }
                Loader { x: 18; width: dialog.side - 36; active: !dialog.wide; sourceComponent: detailsPart }
                Item { width: 1; height: 18 }
            }
        }
    }

    }

    Item {
        id: tailStop
        activeFocusOnTab: dialog.visible
        onActiveFocusChanged: if (activeFocus) dialog.keysTo(true)
    }

    Component {
        id: photoPart
        Item {
            clip: true
            StoryPhoto {
                objectName: "topperPhoto"
                anchors.fill: parent
                story: dialog.story
                seed: dialog.dialogState ? dialog.dialogState.index : 0
                fallbackWidth: 700
                Accessible.role: Accessible.Graphic
                Accessible.name: dialog.story.name || ""
            }
            DragHandler {
                id: swipe
                objectName: "topperSwipe"
                target: null
                enabled: dialog.dialogState && dialog.dialogState.navigable
                yAxis.enabled: false
                property real lastVelocity: 0
                onCentroidChanged: if (active) lastVelocity = centroid.velocity.x
                onActiveChanged: {
                    if (!active && dialog.dialogState) dialog.dialogState.swipe(lastVelocity)
                    lastVelocity = 0
                }
            }
            RoundIcon {
                objectName: "topperClose"
                anchors { top: parent.top; right: parent.right; topMargin: 5; rightMargin: 5 }
                glyph: "close"; label: "Close"; dark: true
                onTap: dialog.close()
            }
            RankTag {
                objectName: "topperRankTag"
                visible: text !== ""
                text: dialog.story.airTag || ""
                size: 12
                anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
            }
            RoundIcon {
                objectName: "topperPrevious"
                visible: dialog.dialogState && dialog.dialogState.navigable
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 4 }
                glyph: "chevron_left"; label: "Previous"
                onTap: dialog.dialogState.go(-1)
            }
            RoundIcon {
                objectName: "topperNext"
                visible: dialog.dialogState && dialog.dialogState.navigable && !dialog.dialogState.loadingMore
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
                glyph: "chevron_right"; label: "Next"
                onTap: dialog.dialogState.go(1)
            }
            ZvSpinner {
                objectName: "topperLoadingMore"
                visible: dialog.dialogState && dialog.dialogState.loadingMore
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 9 }
                size: 34
                color: "white"
            }
            Rectangle {
                objectName: "topperCounter"
                visible: dialog.dialogState && dialog.dialogState.navigable
                anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
                width: counterText.implicitWidth + 16; height: counterText.implicitHeight + 6; radius: height / 2
                color: "#A6000000"
                Text {
                    id: counterText
                    objectName: "topperCounterText"
                    anchors.centerIn: parent
                    text: dialog.dialogState ? dialog.dialogState.counter : ""
                    color: "white"
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                }
            }
        }
    }

    Component {
        id: detailsPart
        Column {
            spacing: 12
            Text {
                objectName: "topperName"
                width: parent.width
                text: dialog.story.name || ""
                textFormat: Text.PlainText
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: (dialog.wide ? 22 : 17) * AppTheme.textScale; font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "topperDetailLine"
                visible: text !== ""
                width: parent.width
                text: dialog.story.detailLine || ""
                textFormat: Text.PlainText
                color: dialog.gold
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            FestoraStrip {
                objectName: "topperFestora"
                visible: dialog.story.hasFestora === true
                width: parent.width
                story: dialog.story
                onTap: dialog.dialogState.watchMoment()
            }
            Item {
                visible: (dialog.story.quote || "") !== ""
                width: parent.width
                height: quoteText.implicitHeight
                Rectangle { width: 3; height: parent.height; radius: 1.5; color: dialog.gold }
                Text {
                    id: quoteText
                    objectName: "topperQuote"
                    x: 13; width: parent.width - 13
                    text: dialog.story.quote || ""
                    textFormat: Text.PlainText
                    color: AppColors.textSecondary
                    font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
                    lineHeight: 1.55
                    wrapMode: Text.Wrap
                }
            }
            ZvPrimaryButton {
                objectName: "topperWatchInterview"
                visible: dialog.story.hasInterview === true
                width: parent.width
                implicitHeight: 44
                glyph: "play_arrow"
                label: dialog.story.watchLabel || ""
                onTap: dialog.dialogState.watchInterview()
            }
        }
    }
}
