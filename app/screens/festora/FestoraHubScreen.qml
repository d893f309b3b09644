import QtQuick
import QtQuick.Controls as C
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// The ceremony hub: the announced ceremony's card with the student's answer
// and its countdown, then the past ceremonies, one column below 720 px and
// up to four from there, each card opening the ceremony's page.
Rectangle {
    id: screen
    objectName: "festoraHubScreen"
    property var zvRouteKey: 0
    color: AppColors.surface
    focus: true
    C.StackView.onActivated: screen.forceActiveFocus()

    // The page follows the keyboard: what Tab reaches is scrolled into sight.
    ZvKeysInSight { flickable: scroller; onMoved: scroller.keepsTop = scroller.atYBeginning }

    FestoraHubScreenState {
        id: page
        objectName: "festoraHubState"
        width: screen.width
        // The countdown ticks only while the page is in sight.
        shown: screen.C.StackView.status === C.StackView.Active && screen.Window.window !== null
               && screen.Window.window.visibility !== Window.Hidden
               && screen.Window.window.visibility !== Window.Minimized
    }

    readonly property color cardText: AppColors.dark ? "#F5F3EE" : "white"

    Item {
        id: header
        objectName: "festoraHubHeader"
        x: page.gutter - 4
        width: screen.width - 2 * x
        height: Math.max(56, titles.implicitHeight + 16)
        ZvBackButton {
            id: backButton
            objectName: "festoraHubBack"
            anchors.verticalCenter: parent.verticalCenter
            onTap: AppRouter.maybePop()
        }
        Column {
            id: titles
            anchors { left: backButton.right; leftMargin: 6; right: filterButton.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            Text {
                objectName: "festoraHubTitle"
                width: parent.width
                text: "Selection Festora"
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "festoraHubSubtitle"
                width: parent.width
                text: page.subtitle
                textFormat: Text.PlainText
                color: AppColors.textSecondary
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                elide: Text.ElideRight
            }
        }
        ZvIconButton {
            id: filterButton
            objectName: "festoraHubFilter"
            anchors { right: stageButton.left; verticalCenter: parent.verticalCenter }
            glyph: "tune"
            label: "Filter ceremonies"
            activeCount: page.filterCount
            highlighted: page.filterCount > 0
            onTap: screen.showFestoraFiltersSheet()
        }
        ZvPlusButton {
            id: stageButton
            objectName: "festoraHubBeOnStage"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            label: "Be on stage at Festora"
            onTap: screen.showBeOnStageSheet()
        }
    }

    // The be-on-stage choice leads to the selection or the photos sheet; a
    // dismissed sheet, or a page gone meanwhile, leads nowhere.
    function showBeOnStageSheet() {
        ZvSheets.show(screen, beOnStageSheet, {hub: page}, {}, function(choice) {
            if (!page) return
            if (choice === "sharePhotos") screen.showFestoraPhotosSheet()
            else if (choice === "submitSelection") screen.showFestoraSelectionSheet()
        })
    }
    function showFestoraSelectionSheet() { ZvSheets.show(screen, selectionSheet, {hub: page}, {}, null) }
    function showFestoraPhotosSheet() {
        if (page.canSharePhotos()) ZvSheets.show(screen, photosSheet, {hub: page}, {}, null)
    }
    function showFestoraFiltersSheet() { ZvSheets.show(screen, filterSheet, {hub: page}, {}, null) }
    Component { id: beOnStageSheet; FestoraBeOnStageSheet { } }
    Component { id: selectionSheet; FestoraSelectionSheet { } }
    Component { id: photosSheet; FestoraPhotosSheet { } }
    Component { id: filterSheet; FestoraFilterSheet { } }

    ZvSpinner {
        objectName: "festoraHubLoading"
        visible: page.phase === "loading"
        anchors.centerIn: parent
    }

    Column {
        objectName: "festoraHubMessage"
        visible: page.phase === "error" || page.phase === "empty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        Text {
            objectName: "festoraHubMessageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.phase === "empty" ? "No Festora yet. Check back soon." : page.errorMessage
            color: AppColors.textSecondary
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
        }
        ZvSoftButton {
            objectName: "festoraHubRetry"
            visible: page.phase === "error"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Retry"
            onTap: page.retry()
        }
    }

    // One scrolling grid: the announced ceremony's card and the label above
    // the rows of past ceremonies; only the cards in sight are built, so a
    // long history opens as fast as a short one.
    GridView {
        id: scroller
        objectName: "festoraHubBody"
        visible: page.phase === "ready"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        model: page.ceremonies
        // A cell per column over the whole width (whole pixels, so the view
        // counts exactly `ceremonyColumns`); the card sits in its column of
        // the content, 20 px from the next.
        cellWidth: Math.floor(width / page.ceremonyColumns)
        cellHeight: cardHeight + (page.wide ? 28 : 18)
        readonly property real cardWidth: (page.content - 20 * (page.ceremonyColumns - 1)) / page.ceremonyColumns
        // Under the picture: the title's line and two of the meta, at the text scale.
        readonly property real cardHeight: cardWidth * 9 / 16 + 12 + titleMetrics.height + 2 * metaMetrics.height
        FontMetrics { id: titleMetrics; font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold }
        FontMetrics { id: metaMetrics; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale }
        footer: Item { width: 1; height: 10 }
        property bool keepsTop: true
        onMovementStarted: keepsTop = false
        onMovementEnded: keepsTop = atYBeginning

        header: Item {
            width: scroller.width
            height: body.height
            // Tab goes through the card before the ceremonies, whichever the
            // view made first.
            Component.onCompleted: {
                const first = parent ? parent.children[0] : null
                if (first && first !== this) stackBefore(first)
            }
            // The view keeps its first row in place when the card grows
            // above it; a page still at its top stays at its top.
            onHeightChanged: if (scroller.keepsTop) scroller.positionViewAtBeginning()
        Column {
            id: body
            x: page.gutter
            width: page.content
            topPadding: 4
            bottomPadding: page.hasPast && page.ceremonyCount > 0 ? 20 : 0
            spacing: 20

            FestoraUpcomingCard {
                objectName: "festoraUpcomingCard"
                visible: page.hasUpcoming
                width: parent.width
                hub: page
                textColor: screen.cardText
            }

            Text {
                objectName: "festoraPastLabel"
                visible: page.hasPast
                text: "Past ceremonies"
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
            }

            Column {
                objectName: "festoraNoMatch"
                visible: page.hasPast && page.ceremonyCount === 0
                width: parent.width
                topPadding: 40; bottomPadding: 40
                spacing: 16
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "No ceremonies for this filter yet."
                    color: AppColors.textSecondary
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                }
                T.AbstractButton {
                    id: resetLink
                    objectName: "festoraResetFilters"
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: resetText.implicitWidth + 16
                    implicitHeight: 44
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Reset filters"
                    TapKeys.onTapped: clicked()
                    onClicked: page.resetFilters()
                    contentItem: Text {
                        id: resetText
                        text: "Reset filters"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: AppColors.dark ? "#FFD400" : "#8A6D00"
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                    }
                    ZvFocusRing { cornerRadius: 10 }
                }
            }
        }
        }

        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: scroller.cellWidth
            height: scroller.cellHeight
            readonly property int column: index % page.ceremonyColumns
            T.AbstractButton {
                id: card
                readonly property var modelData: cell.modelData
                objectName: "festoraCeremony" + modelData.index
                x: page.gutter + cell.column * (scroller.cardWidth + 20 - scroller.cellWidth)
                width: scroller.cardWidth
                height: scroller.cardHeight
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibleName
                TapKeys.onTapped: clicked()
                onClicked: page.openCeremony(modelData.index)
                contentItem: Column {
                    spacing: 6
                    ZvFestoraThumb {
                        objectName: "festoraCeremonyThumb"
                        width: card.width
                        height: card.width * 9 / 16
                        year: card.modelData.year
                        city: card.modelData.city
                        imageUrl: card.modelData.bannerUrl
                        caption: card.modelData.caption
                        hasPlay: card.modelData.hasPlay
                        onPlay: page.openCeremony(card.modelData.index)
                    }
                    Text {
                        width: card.width
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        color: AppColors.textPrimary
                        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "festoraCeremonyMeta"
                        width: card.width
                        text: card.modelData.meta
                        textFormat: Text.PlainText
                        color: AppColors.textSecondary
                        font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
                ZvFocusRing { cornerRadius: 12 }
            }
        }
    }
}
