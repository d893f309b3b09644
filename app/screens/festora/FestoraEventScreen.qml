import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// The page of one past ceremony: its highlights, the full recording, the
// numbers, the photos and the toppers, each topper's row opening the full
// recording at their moment on stage. One column below 720 px; from 720
// the photos stand beside a lead column and the toppers fill two cards.
Rectangle {
    id: screen
    objectName: "festoraEventScreen"
    property string eventId: ""
    property var event
    property var zvRouteKey: 0
    color: AppColors.surface
    focus: true

    FestoraEventScreenState {
        id: page
        objectName: "festoraEventState"
        eventId: screen.eventId
        event: screen.event
        width: screen.width
    }

    component SectionRow: Item {
        property string title
        property string note
        property real noteSize: 12
        width: parent ? parent.width : 0
        implicitHeight: Math.max(titleText.implicitHeight, noteText.implicitHeight)
        Text {
            id: titleText
            anchors.bottom: parent.bottom
            width: parent.width - (noteText.visible ? noteText.implicitWidth + 12 : 0)
            text: parent.title
            color: AppColors.textPrimary
            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            id: noteText
            objectName: "festoraSectionNote"
            visible: parent.note !== ""
            anchors { right: parent.right; bottom: parent.bottom }
            text: parent.note
            color: AppColors.textSecondary
            font.family: "Poppins"; font.pixelSize: Math.round(parent.noteSize)
        }
    }

    component StatBox: Rectangle {
        property string value
        property string label
        height: 72
        radius: 16
        color: AppColors.dark ? Qt.rgba(1, 0.831, 0, 0.14) : "#FFF6D8"
        Accessible.role: Accessible.StaticText
        Accessible.name: value + " " + label
        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 2
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: parent.parent.value
                textFormat: Text.PlainText
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Black
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: parent.parent.label
                color: AppColors.dark ? "#FFD400" : "#8A6420"
                font.family: "Poppins"; font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
    }

    // Highlights, the full ceremony and the numbers.
    component Lead: Column {
        spacing: 14
        Item {
            objectName: "festoraHighlights"
            width: parent.width
            height: width * 9 / 16
            Accessible.role: Accessible.Button
            Accessible.name: page.highlightsLabel
            ZvFestoraThumb {
                id: thumb
                anchors.fill: parent
                year: page.year
                city: page.city
                imageUrl: page.bannerUrl
                caption: page.highlightsCaption
                hasPlay: true
                onPlay: page.playHighlights()
            }
            MouseArea {
                anchors.fill: parent
                z: -1
                cursorShape: Qt.PointingHandCursor
                onClicked: page.playHighlights()
            }
        }
        T.AbstractButton {
            id: fullCard
            objectName: "festoraFullCeremony"
            visible: page.hasFull
            width: parent.width
            height: visible ? 74 : 0
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Watch the full ceremony, " + page.fullDetail
            onClicked: page.playFull()
            background: Rectangle {
                radius: 16
                color: AppColors.containerColor
                border.color: AppColors.borderLight
            }
            contentItem: Item {
                Rectangle {
                    id: playTile
                    x: 14; anchors.verticalCenter: parent.verticalCenter
                    width: 46; height: 46; radius: 12
                    color: AppColors.withOpacity("#E5484D", 0.14)
                    Text {
                        anchors.centerIn: parent
                        text: "play_arrow"
                        font.family: "Material Icons Round"; font.pixelSize: 26
                        color: "#E5484D"
                    }
                }
                Column {
                    anchors { left: playTile.right; leftMargin: 12; right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: parent.width
                        text: "Watch the full ceremony"
                        color: AppColors.textPrimary
                        font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "festoraFullDetail"
                        width: parent.width
                        text: page.fullDetail
                        textFormat: Text.PlainText
                        color: AppColors.textSecondary
                        font.family: "Poppins"; font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
            }
            ZvFocusRing { cornerRadius: 16 }
        }
        Row {
            id: stats
            objectName: "festoraStats"
            width: parent.width
            spacing: 10
            readonly property int tiles: page.stats.length
            readonly property real tile: (width - (tiles - 1) * spacing) / Math.max(1, tiles)
            StatBox { width: stats.tile; value: page.stats.length > 0 ? page.stats[0].value : ""; label: "felicitated" }
            StatBox { width: stats.tile; value: page.stats.length > 1 ? page.stats[1].value : ""; label: "venue" }
            StatBox { visible: stats.tiles > 2; width: stats.tile; value: stats.tiles > 2 ? page.stats[2].value : ""; label: "ceremony" }
        }
    }

    component PhotoGrid: GridView {
        id: grid
        property int columns: 3
        objectName: "festoraPhotoGrid"
        interactive: false
        // The cells' 8 px spacing runs past the right edge, where nothing shows.
        width: parent ? parent.width + 8 : 0
        cellWidth: width / columns
        cellHeight: cellWidth
        height: Math.ceil(count / columns) * cellHeight - (count > 0 ? 8 : 0)
        model: KeyedRowsModel { rows: page.photos }
        delegate: Item {
            required property var row
            width: grid.cellWidth - 8
            height: width
            Accessible.role: Accessible.Graphic
            Accessible.name: row.accessibleName
            Rectangle { anchors.fill: parent; radius: 14; color: AppColors.softBg }
            CachedNetworkImage {
                id: photo
                anchors.fill: parent
                visible: false
                url: row.url
                fit: CachedNetworkImage.Cover
                decodeWidth: Math.max(1, Math.round(Screen.width / 3))
            }
            // Painted into the rounded corners: a plain clip is square.
            ZvRoundedPicture {
                objectName: "festoraPhotoPicture"
                anchors.fill: parent
                visible: photo.status === CachedNetworkImage.Ready
                source: photo
                radius: 14
            }
            Rectangle {
                visible: row.caption !== ""
                x: 6; y: parent.height - height - 6
                width: Math.min(parent.width - 12, caption.implicitWidth + 12)
                height: caption.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.55)
                Text {
                    id: caption
                    x: 6; anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 12
                    text: row.caption
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                    elide: Text.ElideRight
                }
            }
        }
    }

    component TopperCard: Rectangle {
        id: card
        property var rows: []
        radius: 16
        color: AppColors.containerColor
        border.color: AppColors.borderLight
        visible: rows.length > 0
        height: visible ? list.height + 8 : 0
        ListView {
            id: list
            objectName: "festoraTopperList"
            x: 0; y: 4
            width: parent.width
            height: contentHeight
            interactive: false
            model: KeyedRowsModel { rows: card.rows }
            delegate: T.AbstractButton {
                id: topperRow
                required property var row
                required property int index
                objectName: "festoraTopper" + row.index
                width: list.width
                height: Math.max(56, body.implicitHeight + 20)
                enabled: row.tappable
                focusPolicy: row.tappable ? Qt.TabFocus : Qt.NoFocus
                TapKeys.onTapped: clicked()
                Accessible.role: row.tappable ? Accessible.Button : Accessible.StaticText
                Accessible.name: row.accessibleName
                onClicked: page.playTopper(row.index)
                background: Rectangle {
                    radius: 12
                    color: topperRow.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.05) : "transparent"
                }
                contentItem: Item {
                    Rectangle {
                        id: avatar
                        x: 14; anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 18
                        color: topperRow.row.avatarColor
                        Text {
                            anchors.centerIn: parent
                            visible: topperRow.row.photoUrl === ""
                            text: topperRow.row.initials !== "" ? topperRow.row.initials : "person"
                            font.family: topperRow.row.initials !== "" ? "Poppins" : "Material Icons Round"
                            font.pixelSize: topperRow.row.initials !== "" ? 13 : 20
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        Loader {
                            anchors.fill: parent
                            active: topperRow.row.photoUrl !== ""
                            sourceComponent: Item {
                                CachedNetworkImage {
                                    id: face
                                    anchors.fill: parent
                                    visible: false
                                    url: topperRow.row.photoUrl
                                    fit: CachedNetworkImage.Cover
                                    decodeWidth: 36
                                }
                                ZvRoundedPicture {
                                    anchors.fill: parent
                                    visible: face.status === CachedNetworkImage.Ready
                                    source: face
                                }
                            }
                        }
                    }
                    Column {
                        id: body
                        anchors { left: avatar.right; leftMargin: 12; right: rank.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text {
                            width: parent.width
                            text: topperRow.row.name
                            textFormat: Text.PlainText
                            color: AppColors.textPrimary
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "festoraTopperDetail"
                            visible: text !== ""
                            width: parent.width
                            text: topperRow.row.detail
                            textFormat: Text.PlainText
                            color: AppColors.textTertiary
                            font.family: "Poppins"; font.pixelSize: 12
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        }
                    }
                    ZvTag {
                        id: rank
                        visible: topperRow.row.rankLabel !== ""
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        width: visible ? implicitWidth : 0
                        label: topperRow.row.rankLabel
                        hasBackground: true; background: "#FFD400"
                        hasForeground: true; foreground: "#16140F"
                    }
                    Rectangle {
                        visible: topperRow.index < list.count - 1
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 14; rightMargin: 14 }
                        height: 1
                        color: AppColors.borderLight
                    }
                }
                ZvFocusRing { cornerRadius: 12 }
            }
        }
    }

    // The header: back, the title and the city with the date.
    Item {
        id: header
        objectName: "festoraEventHeader"
        x: page.gutter - 4
        width: screen.width - x - page.gutter
        height: Math.max(56, titles.implicitHeight + 16)
        ZvBackButton {
            id: backButton
            objectName: "festoraEventBack"
            anchors.verticalCenter: parent.verticalCenter
            onTap: AppRouter.maybePop()
        }
        Column {
            id: titles
            anchors { left: backButton.right; leftMargin: 6; right: parent.right; verticalCenter: parent.verticalCenter }
            Text {
                objectName: "festoraEventTitle"
                width: parent.width
                text: page.title
                textFormat: Text.PlainText
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            }
            Text {
                objectName: "festoraEventSubtitle"
                visible: text !== ""
                width: parent.width
                text: page.subtitle
                textFormat: Text.PlainText
                color: AppColors.textSecondary
                font.family: "Poppins"; font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
    }

    ZvSpinner {
        objectName: "festoraEventLoading"
        visible: page.phase === "loading"
        anchors.centerIn: parent
    }

    Column {
        objectName: "festoraEventError"
        visible: page.phase === "error" || page.phase === "missing"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        Text {
            objectName: "festoraEventErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.phase === "missing" ? "This ceremony is not available." : page.errorMessage
            color: AppColors.textSecondary
            font.family: "Poppins"; font.pixelSize: 14
        }
        ZvSoftButton {
            objectName: "festoraEventRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Retry"
            focusPolicy: Qt.TabFocus
            onTap: page.retry()
        }
    }

    Flickable {
        id: scroller
        objectName: "festoraEventBody"
        visible: page.phase === "ready"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: body.height + 28
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: body
            objectName: "festoraEventLayout"
            x: page.gutter
            y: 4
            width: page.content
            active: page.phase === "ready"
            sourceComponent: page.wide ? wideBody : narrowBody
        }
    }

    Component {
        id: narrowBody
        Column {
            objectName: "festoraNarrowBody"
            width: body.width
            Lead { width: parent.width }
            Item { width: 1; height: page.photos.length > 0 ? 22 : 0 }
            SectionRow { visible: page.photos.length > 0; title: "Photos"; note: page.photoCount; noteSize: 12.5 }
            Item { width: 1; height: page.photos.length > 0 ? 10 : 0 }
            PhotoGrid { visible: page.photos.length > 0; columns: 3 }
            Item { width: 1; height: page.toppers.length > 0 ? 22 : 0 }
            SectionRow { visible: page.toppers.length > 0; title: "Toppers felicitated"; note: page.toppersNote; noteSize: 11.5 }
            Item { width: 1; height: page.toppers.length > 0 ? 10 : 0 }
            TopperCard { objectName: "festoraTopperCardAll"; width: parent.width; rows: page.toppers }
        }
    }

    Component {
        id: wideBody
        Column {
            objectName: "festoraWideBody"
            width: body.width
            Item {
                width: parent.width
                height: Math.max(lead.height, side.height)
                Lead {
                    id: lead
                    objectName: "festoraLead"
                    width: page.photos.length > 0 ? page.leadWidth : Math.min(parent.width, 720)
                    x: page.photos.length > 0 ? 0 : (parent.width - width) / 2
                }
                Column {
                    id: side
                    objectName: "festoraSidePhotos"
                    visible: page.photos.length > 0
                    x: page.leadWidth + 28
                    width: parent.width - x
                    spacing: 10
                    SectionRow { title: "Photos"; note: page.photoCount; noteSize: 12.5 }
                    PhotoGrid { columns: page.sidePhotoColumns }
                }
            }
            Item { width: 1; height: page.toppers.length > 0 ? 32 : 0 }
            SectionRow { visible: page.toppers.length > 0; title: "Toppers felicitated"; note: page.toppersNote; noteSize: 11.5 }
            Item { width: 1; height: page.toppers.length > 0 ? 12 : 0 }
            Item {
                visible: page.toppers.length > 0
                width: parent.width
                height: Math.max(firstCard.height, secondCard.height)
                TopperCard {
                    id: firstCard
                    objectName: "festoraTopperCardFirst"
                    width: (parent.width - 20) / 2
                    rows: page.toppers.slice(0, page.topperSplit)
                }
                TopperCard {
                    id: secondCard
                    objectName: "festoraTopperCardSecond"
                    x: firstCard.width + 20
                    width: firstCard.width
                    rows: page.toppers.slice(page.topperSplit)
                }
            }
        }
    }
}
