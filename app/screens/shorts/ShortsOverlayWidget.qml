import QtQuick
import QtQuick.Layouts
import Zolvani

// Everything over a short's video: the title bar with Back and the sound,
// the column of actions, the short's texts with "Read full story ›", and
// the progress line. It keeps no state; every tap goes to its page.
Item {
    id: overlay
    objectName: "shortsOverlay"
    required property ShortItemPageState page
    property real bottomInset: 80
    readonly property real fraction: ShortsOverlayLook.fraction(page.progress)

    // Title bar.
    RowLayout {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8
        ShortsGlassButton {
            objectName: "shortsBack"
            glyph: "chevron_left"
            label: "Back"
            onTap: overlay.page.back()
        }
        Text {
            text: "Vozod"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Black
            style: Text.Raised
            styleColor: "#55000000"
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: "60-second current affairs"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: 12
            style: Text.Raised
            styleColor: "#55000000"
        }
        ShortsGlassButton {
            objectName: "shortsMute"
            glyph: overlay.page.muted ? "volume_off" : "volume_up"
            label: overlay.page.muted ? "Unmute" : "Mute"
            onTap: overlay.page.toggleMute()
        }
    }

    // Action column.
    Column {
        id: actions
        anchors { right: parent.right; rightMargin: 10; bottom: texts.bottom }
        spacing: 14
        ShortsActionButton {
            id: likeButton
            objectName: "shortsLike"
            glyph: overlay.page.liked ? "favorite" : "favorite_border"
            ink: overlay.page.liked ? "#E5484D" : "white"
            caption: ShortsOverlayLook.likeCount(overlay.page.likeCount)
            label: overlay.page.liked ? "Unlike" : "Like"
            // Read from the page: the count has already changed when the caption does.
            onCaptionChanged: if (overlay.page.likeCount < 1000) slideCaption()
            onTap: overlay.page.toggleLike()
        }
        ShortsActionButton {
            objectName: "shortsShare"
            glyph: "north_east"
            caption: "Share"
            label: "Share"
            onTap: overlay.page.share()
        }
        ShortsActionButton {
            objectName: "shortsSave"
            visible: overlay.page.hasStory
            glyph: overlay.page.storySaved ? "bookmark" : "bookmark_border"
            ink: overlay.page.storySaved ? "#FFD400" : "white"
            caption: overlay.page.storySaved ? "Saved" : "Save"
            label: overlay.page.storySaved ? "Remove from bookmarks" : "Save"
            onTap: overlay.page.toggleStorySaved()
        }
    }

    // The short's texts.
    Column {
        id: texts
        anchors { left: parent.left; leftMargin: 16; right: actions.left; rightMargin: 12
                  bottom: parent.bottom; bottomMargin: overlay.bottomInset + 16 }
        spacing: 8
        Rectangle {
            visible: overlay.page.chipText !== ""
            width: chip.implicitWidth + 20
            height: chip.implicitHeight + 8
            radius: height / 2
            color: overlay.page.chipColor
            Text {
                id: chip
                anchors.centerIn: parent
                text: overlay.page.chipText
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.bold: true
            }
        }
        Text {
            objectName: "shortsTitle"
            width: parent.width
            text: overlay.page.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Black
            style: Text.Raised
            styleColor: "#55000000"
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: overlay.page.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Qt.rgba(1, 1, 1, 0.8)
            font.pixelSize: 14
            style: Text.Raised
            styleColor: "#55000000"
        }
        Row {
            visible: overlay.page.teacherName !== ""
            width: parent.width
            spacing: 8
            Rectangle {
                width: 24; height: 24; radius: 12
                color: "white"
                Image {
                    anchors.fill: parent
                    anchors.margins: 3
                    source: "qrc:/assets/images/logo_transparent.png"
                    sourceSize: Qt.size(36, 36)
                    fillMode: Image.PreserveAspectFit
                    Accessible.name: "Zolvani"
                }
            }
            Text {
                id: brand
                anchors.verticalCenter: parent.verticalCenter
                text: "Zolvani · "
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
                style: Text.Raised
                styleColor: "#55000000"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - brand.width
                text: overlay.page.teacherName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.pixelSize: 13
                font.bold: true
                style: Text.Raised
                styleColor: "#55000000"
            }
        }
        ZvButtonBase {
            id: readButton
            objectName: "shortsReadStory"
            visible: overlay.page.hasStory
            compact: true
            label: "Read full story ›"
            Accessible.name: "Read full story"
            fillColor: "#FFD400"
            foreground: "#16140F"
            onTap: overlay.page.readFullStory()
        }
    }

    // Progress.
    Item {
        objectName: "shortsProgress"
        visible: overlay.fraction >= 0
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: overlay.bottomInset }
        height: timeText.implicitHeight + 8
        Text {
            id: timeText
            anchors { right: parent.right; rightMargin: 12; top: parent.top }
            text: visible ? ShortsOverlayLook.time(overlay.page.progress[1]) + " / <b>"
                            + ShortsOverlayLook.time(overlay.page.progress[0]) + "</b>" : ""
            textFormat: Text.StyledText
            color: "white"
            font.pixelSize: 11
            style: Text.Raised
            styleColor: "#55000000"
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 3
            color: Qt.rgba(1, 1, 1, 0.25)
            Rectangle {
                width: parent.width * Math.max(0, overlay.fraction)
                height: parent.height
                color: "#FFD400"
            }
        }
    }
}
