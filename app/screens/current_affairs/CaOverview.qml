import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// Page 0 of the reader: the day or the library, then the day's headlines,
// a row of cards at a time as they scroll into view: a day may bring a
// thousand stories.
ListView {
    id: overview
    objectName: "caOverview"
    property CurrentAffairsScreenState holder
    property real topInset: 76
    readonly property bool wide: CaLook.isWide(width)
    readonly property real side: wide ? 24 : 16
    readonly property var content: holder.dayContent
    readonly property real columnWidth: Math.min(width - 2 * side, 1200)
    readonly property int columns: DesktopColumns.count(5, columnWidth, 360)
    property real lastOvershoot: 0
    clip: true
    spacing: 10
    boundsBehavior: Flickable.DragOverBounds
    boundsMovement: Flickable.StopAtBounds
    C.ScrollBar.vertical: C.ScrollBar {}
    onDraggingChanged: if (dragging) { lastOvershoot = 0; holder.overviewDragStarted(atYEnd) }
    onVerticalOvershootChanged: {
        if (dragging) holder.overviewOverscroll(verticalOvershoot - lastOvershoot)
        lastOvershoot = verticalOvershoot
    }

    header: Item {
        width: overview.width
        height: column.y + column.implicitHeight + (headlinesTitle.visible ? column.spacing : 0)
        Column {
            id: column
            width: overview.columnWidth
            x: (overview.width - width) / 2
            y: overview.topInset + (overview.wide ? 20 : 16)
            spacing: 14

            // The two segments: the day, or the library.
            Rectangle {
                width: parent.width
                height: 64
                radius: 16
                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                Row {
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 4
                    Repeater {
                        model: ["day", "library"]
                        T.AbstractButton {
                            id: segment
                            required property string modelData
                            readonly property bool isDay: modelData === "day"
                            readonly property string title: isDay ? overview.holder.segmentTitle : "Library"
                            readonly property string subtitle: isDay ? overview.holder.segmentSubtitle + "  ▾" : "Videos, PDFs, Quizzes"
                            readonly property bool selected: isDay !== overview.holder.showLibrary
                            objectName: isDay ? "caDaySegment" : "caLibrarySegment"
                            width: (parent.width - 4) / 2
                            height: parent.height
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: title
                            Accessible.selected: selected
                            TapKeys.onTapped: clicked()
                            onClicked: isDay ? overview.holder.tapDaySegment() : overview.holder.tapLibrarySegment()
                            background: Rectangle {
                                radius: 12
                                color: segment.selected ? (AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.card) : "transparent"
                                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
                            }
                            contentItem: Column {
                                leftPadding: 14
                                topPadding: 8
                                Text {
                                    text: segment.title
                                    textFormat: Text.PlainText
                                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                                    color: segment.selected ? AppColors.textPrimary : AppColors.textSecondary
                                }
                                Text {
                                    width: segment.width - 28
                                    text: segment.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: "Poppins"; font.pixelSize: 12
                                    color: segment.selected ? AppColors.textPrimary : AppColors.textSecondary
                                }
                            }
                            ZvFocusRing { cornerRadius: 12 }
                        }
                    }
                }
            }

            // The filters in force, each removable; "Clear all" from two on.
            Flow {
                objectName: "caActiveFilters"
                visible: !overview.holder.showLibrary && overview.holder.filtered
                width: parent.width
                spacing: 8
                Repeater {
                    model: overview.holder.activeFilters
                    T.AbstractButton {
                        id: active
                        required property var modelData
                        height: 32
                        width: activeRow.implicitWidth + 20
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: "Remove filter " + modelData.label
                        TapKeys.onTapped: clicked()
                        onClicked: overview.holder.removeFilter(modelData.topic)
                        background: Rectangle {
                            radius: 16
                            color: AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.12) : "#FFF6D8"
                            border.color: "#E8A500"
                        }
                        contentItem: Row {
                            id: activeRow
                            leftPadding: 10
                            spacing: 6
                            Rectangle {
                                visible: active.modelData.topic !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8; height: 8; radius: 4
                                color: active.modelData.color ?? "transparent"
                            }
                            Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: active.modelData.label; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.textSecondary }
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
                }
                Text {
                    visible: overview.holder.activeFilters.length >= 2
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: "Clear all"
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                    color: AppColors.dark ? "#FFD400" : "#8A6420"
                    TapHandler { onTapped: overview.holder.clearFilters() }
                }
            }

            // The library: each row opens its list.
            Column {
                visible: overview.holder.showLibrary
                width: parent.width
                spacing: 8
                Repeater {
                    // A fixed list: counts change, the rows stay.
                    model: [
                        { kind: "bookmarks", label: "Bookmarks", countKey: "bookmarkCount", glyph: "bookmark" },
                        { kind: "weekly", label: "Weekly PDFs", countKey: "", glyph: "date_range" },
                        { kind: "monthly", label: "Monthly PDFs", countKey: "", glyph: "calendar_month" },
                        { kind: "quizzes", label: "Daily quizzes", countKey: "quizCount", glyph: "help_outline" },
                        { kind: "videos", label: "Daily videos", countKey: "videoCount", glyph: "play_circle" }
                    ]
                    T.AbstractButton {
                        id: libraryRow
                        required property var modelData
                        objectName: "caLibrary_" + modelData.kind
                        width: parent.width
                        height: 56
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        TapKeys.onTapped: clicked()
                        onClicked: ZvSheets.show(overview, listSheet, {screen: overview.holder, kind: modelData.kind}, {scroll: false})
                        background: Rectangle { radius: 14; color: AppColors.card; border.color: AppColors.borderLight }
                        contentItem: Item {
                            Text { x: 16; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: libraryRow.modelData.glyph; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#C2552A" }
                            Text { x: 48; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: libraryRow.modelData.label; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                            Text {
                                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                readonly property var count: libraryRow.modelData.countKey === "" ? undefined : overview.holder.library[libraryRow.modelData.countKey]
                                text: count === undefined ? "›" : count + "  ›"
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13
                                color: AppColors.textSecondary
                            }
                        }
                        ZvFocusRing { cornerRadius: 14 }
                    }
                }
            }
            Component { id: listSheet; CaListSheet { } }

            // The day: loading, a message with its action, or its content.
            Item {
                visible: !overview.holder.showLibrary && overview.holder.dayStatus === "loading"
                width: parent.width
                height: visible ? 160 : 0
                ZvSpinner { anchors.centerIn: parent; size: 32 }
            }
            Column {
                visible: !overview.holder.showLibrary && overview.holder.dayMessage !== ""
                width: parent.width
                topPadding: 48
                bottomPadding: 48
                spacing: 14
                Text {
                    objectName: "caDayMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: overview.holder.dayMessage
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 14
                    lineHeight: 1.45
                    color: AppColors.textSecondary
                }
                CaPillButton {
                    objectName: "caDayButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: overview.holder.dayButton
                    onTap: overview.holder.tapDayButton()
                }
            }
            CaDayContent {
                visible: !overview.holder.showLibrary && overview.content.heading !== undefined
                width: parent.width
                holder: overview.holder
                content: overview.content
                wide: overview.wide
            }

            // The headlines.
            Text {
                visible: !overview.holder.showLibrary && overview.holder.noStoriesLine !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: overview.holder.noStoriesLine
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            Text {
                id: headlinesTitle
                visible: !overview.holder.showLibrary && overview.holder.storyCount > 0
                text: "Headlines"
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
        }
    }
    footer: Item { width: 1; height: 32 }

    // Rows of equal columns; the cards of a row as tall as the tallest.
    model: holder.showLibrary ? 0 : Math.ceil(holder.storyCount / columns)
    delegate: DesktopColumnsRow {
        id: headlineRow
        required property int index
        x: (overview.width - width) / 2
        width: overview.columnWidth
        count: overview.columns
        equalHeight: true
        Repeater {
            model: Math.min(overview.columns, overview.holder.storyCount - headlineRow.index * overview.columns)
            T.AbstractButton {
                id: card
                required property int index
                readonly property int at: headlineRow.index * overview.columns + index
                // Read again whenever the day's stories change.
                readonly property var modelData: (overview.holder.storyCount, overview.holder.storyAt(at))
                objectName: "caStoryCard" + (at + 1)
                implicitHeight: width * 9 / 16 + cardTitle.implicitHeight + 24
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title ?? ""
                TapKeys.onTapped: clicked()
                onClicked: overview.holder.goToPage(at + 1)
                background: Rectangle {
                    radius: 16
                    color: AppColors.card
                    border.color: AppColors.borderLight
                }
                contentItem: Column {
                    Rectangle {
                        width: card.width
                        height: card.width * 9 / 16
                        radius: 16
                        clip: true
                        gradient: Gradient {
                            GradientStop { position: 0; color: "#6B6259" }
                            GradientStop { position: 1; color: "#2B2622" }
                        }
                        Text {
                            anchors.centerIn: parent
                            text: "newspaper"
                            font.family: "Material Icons Round"; font.pixelSize: 40
                            color: Qt.rgba(1, 1, 1, 0.25)
                        }
                        ExtendedNetworkImage {
                            anchors.fill: parent
                            visible: (card.modelData.imageUrl ?? "") !== ""
                            url: card.modelData.imageUrl ?? ""
                            fit: CachedNetworkImage.Cover
                            decodeWidth: Math.max(1, width)
                            errorComponent: Component { Item {} }
                        }
                    }
                    Text {
                        id: cardTitle
                        x: 12
                        topPadding: 10
                        width: card.width - 24
                        text: card.modelData.title ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"
                        font.pixelSize: 16; font.weight: Font.ExtraBold
                        lineHeight: 1.3
                        color: AppColors.textPrimary
                    }
                }
                ZvFocusRing { cornerRadius: 16 }
            }
        }
    }
}
