import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Continue where you left": courses to resume or whose demo to watch, one
// card each, made as they scroll into view and all as tall as the tallest a
// card can be (a title of two lines), so no card is measured against the
// others; the error with "Try again" when the strip failed to load; nothing
// at all without any.
Column {
    id: root
    objectName: "homeContinueSection"
    HomeContinueSectionState { id: section }
    readonly property var holder: section
    readonly property bool failed: section.errorText !== ""
    visible: section.count > 0 || failed
    height: visible ? implicitHeight : 0

    Row {
        x: 20
        topPadding: 20; bottomPadding: 12
        width: root.width - 40
        spacing: 8
        Text { id: historyIcon; text: "history"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "#E8A500"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "homeContinueTitle"
            width: parent.width - historyIcon.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            font.family: "Poppins"; font.pixelSize: 17; font.bold: true; lineHeight: 1.25
            elide: Text.ElideRight; maximumLineCount: 1
            color: AppColors.textPrimary
        }
    }
    ZvLoadError {
        objectName: "homeContinueError"
        visible: root.failed
        width: root.width
        height: visible ? implicitHeight : 0
        error: section.errorText
        onRetry: section.retry()
    }
    // The tallest a card can be, from one card that is never shown.
    ContinueCard {
        id: tallest
        objectName: "homeContinueTallest"
        position: -1
        visible: false
        item: ({ title: "\n", action: "resume", pill: "Resume" })
    }
    ListView {
        id: strip
        objectName: "homeContinueStrip"
        visible: !root.failed
        x: 16
        width: root.width - 32
        height: visible ? tallest.naturalHeight : 0
        orientation: ListView.Horizontal
        spacing: 12
        boundsBehavior: Flickable.StopAtBounds
        clip: false
        // Keeps Tab walking on past the cards in view.
        keyNavigationEnabled: false
        model: section.count
        delegate: ContinueCard {
            required property int index
            item: (section.count, section.itemAt(index))
            position: index
            height: strip.height
            onOpenCourse: section.openCourse(index)
            onRunAction: section.runAction(index)
            onHoldsKeysChanged: if (holdsKeys) strip.positionViewAtIndex(index, ListView.Contain)
        }
    }
    Item { width: 1; height: 6 }

    component ContinueCard: T.AbstractButton {
        id: card
        property var item: ({})
        property int position
        signal openCourse()
        signal runAction()
        // Everything but the flexible gap above the last line.
        readonly property real fixedHeight: pictureArea.height + 10 + titleText.height + lastLine.height + 12
        readonly property real naturalHeight: fixedHeight + 10
        // The card or its pill has the keys: the strip shows the whole card.
        readonly property bool holdsKeys: activeFocus || pill.activeFocus
        objectName: "homeContinueCard" + position
        width: 232
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: item.title || ""
        TapKeys.onTapped: openCourse()
        onClicked: openCourse()
        background: Rectangle {
            radius: 14
            color: AppColors.containerColor
            border.width: 1; border.color: AppColors.borderLight
        }
        Column {
            id: content
            width: card.width
            // Rounded at the top only: the rounded box reaches 14 below the
            // clip, so its lower corners are cut off square.
            Item {
                id: pictureArea
                width: parent.width; height: width * 9 / 16
                clip: true
                Rectangle { width: parent.width; height: parent.height + 14; radius: 14; color: "#FFD400" }
                CachedNetworkImage {
                    id: picture
                    visible: false
                    url: card.item.picture || ""
                    fit: CachedNetworkImage.Cover
                    boxWidth: pictureArea.width; boxHeight: pictureArea.height + 14
                    decodeWidth: 232
                }
                ZvRoundedPicture {
                    objectName: "homeContinuePicture" + card.position
                    width: parent.width; height: parent.height + 14
                    radius: 14
                    visible: (card.item.picture || "") !== "" && picture.status === CachedNetworkImage.Ready
                    source: picture
                }
            }
            Item { width: 1; height: 10 }
            Text {
                id: titleText
                x: 12; width: parent.width - 24
                text: card.item.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold; lineHeight: 1.3
                color: AppColors.textPrimary
            }
            Item { width: 1; height: Math.max(10, card.height - card.fixedHeight) }
            Row {
                id: lastLine
                x: 12; width: parent.width - 24
                height: pill.height
                spacing: 10
                Item {
                    width: parent.width - pill.width - 10; height: parent.height
                    Row {
                        visible: card.item.action === "resume"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        spacing: 8
                        Rectangle {
                            id: track
                            width: parent.width - percent.width - 8; height: 5; radius: 3
                            anchors.verticalCenter: parent.verticalCenter
                            color: AppColors.progressBg
                            Rectangle { width: parent.width * (card.item.progress || 0) / 100; height: parent.height; radius: 3; color: "#E8A500" }
                        }
                        Text {
                            id: percent
                            objectName: "homeContinueProgress" + card.position
                            text: (card.item.progress || 0) + "%"
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                    }
                }
                T.AbstractButton {
                    id: pill
                    objectName: "homeContinuePill" + card.position
                    readonly property bool resume: card.item.action === "resume"
                    focusPolicy: Qt.TabFocus
                    padding: 0
                    implicitWidth: pillRow.implicitWidth + 24
                    implicitHeight: pillRow.implicitHeight + 16
                    Accessible.role: Accessible.Button
                    Accessible.name: card.item.pill || ""
                    TapKeys.onTapped: card.runAction()
                    onClicked: card.runAction()
                    background: Rectangle {
                        radius: 20
                        color: pill.resume ? "#FFD400" : "transparent"
                        border.width: pill.resume ? 0 : 1
                        border.color: AppColors.withOpacity(AppColors.textPrimary, 0.35)
                    }
                    contentItem: Item {
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 3
                            Text { text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 16; color: pill.resume ? "#16140F" : AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: card.item.pill || ""; textFormat: Text.PlainText; Accessible.ignored: true; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.bold: true; color: pill.resume ? "#16140F" : AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    ZvFocusRing { cornerRadius: 20 }
                }
            }
            Item { width: 1; height: 12 }
        }
        ZvFocusRing { cornerRadius: 14 }
    }
}
