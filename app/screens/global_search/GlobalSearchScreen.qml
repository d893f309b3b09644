import QtQuick
import QtQuick.Templates as T
import Zolvani

// The Search tab: the header with the field and facet chips over one body,
// which the searchHolder chooses: loading, the failure (of the start load or of
// a search) with "Try again", the start
// view of recent and trending queries, a search running, the hits grouped
// by kind, or no hits with trending queries to try instead.
Rectangle {
    id: screen
    objectName: "globalSearchScreen"
    property MainShellState shellState: null
    GlobalSearchTheme { id: gs; isDark: screen.AppColors.dark }
    color: gs.background

    GlobalSearchScreenState {
        id: searchHolder
        objectName: "globalSearchState"
        onFieldTextChanged: header.showText(fieldText)
        onPickBatch: (courses, classTitle) => ZvSheets.show(screen, batchPicker, {courses: courses, classTitle: classTitle},
                                                            {maxFraction: 0.7},
                                                            result => searchHolder.batchPicked(result === undefined ? -1 : result))
    }
    Component { id: batchPicker; ClassBatchPickerSheet { } }

    // Made when listening starts and gone when it ends, with its pulse.
    Loader {
        active: searchHolder.listening
        sourceComponent: VoiceListeningOverlay { holder: searchHolder; theme: gs }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: parent.height * 0.55
        gradient: Gradient {
            GradientStop { position: 0; color: gs.wash[0] }
            GradientStop { position: 1; color: gs.wash[1] }
        }
    }

    GlobalSearchHeader {
        id: header
        holder: searchHolder
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // Opened by a link the page stands alone and back leaves it.
        onBack: if (screen.shellState) screen.shellState.back(); else AppRouter.maybePop()
    }

    Loader {
        id: body
        objectName: "globalSearchBody"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        sourceComponent: searchHolder.body === "loading" || searchHolder.body === "searching" ? busy
                       : searchHolder.body === "error" || searchHolder.body === "searchError" ? failure
                       : searchHolder.body === "results" ? results
                       : searchHolder.body === "noResults" ? noResults : start
    }

    Component {
        id: busy
        Item { ZvSpinner { anchors.centerIn: parent; size: 28; color: gs.accent } }
    }

    Component {
        id: failure
        ZvLoadError {
            objectName: "globalSearchFailure"
            error: "Something went wrong"
            onRetry: searchHolder.retry()
        }
    }

    Component {
        id: start
        Flickable {
            objectName: "globalSearchStart"
            contentHeight: startColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: startColumn
                x: 16; y: 16
                width: parent.width - 32
                spacing: 12
                SearchSectionLabel {
                    visible: searchHolder.recentSearches.length > 0
                    width: parent.width
                    label: "Recent"
                    action: "CLEAR"
                    onActivated: searchHolder.clearRecent()
                }
                Flow {
                    visible: searchHolder.recentSearches.length > 0
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: searchHolder.recentSearches
                        SearchPill {
                            required property string modelData
                            objectName: "globalSearchRecent_" + modelData
                            maxWidth: startColumn.width
                            label: modelData
                            glyph: "schedule"
                            onTap: searchHolder.runTerm(modelData)
                        }
                    }
                }
                SearchSectionLabel {
                    visible: searchHolder.trending.length > 0
                    width: parent.width
                    label: "Trending"
                }
                // The service's trending terms, a strip whose pills are made as
                // it scrolls into view.
                ListView {
                    objectName: "globalSearchTrending"
                    visible: searchHolder.trending.length > 0
                    width: parent.width
                    height: 36
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: KeyedRowsModel { rows: searchHolder.trending; keyName: "id" }
                    delegate: SearchPill {
                        required property var row
                        objectName: "globalSearchTrending_" + row.id
                        maxWidth: startColumn.width
                        label: row.title
                        glyph: "trending_up"
                        glyphColor: gs.voiceAmber
                        onTap: searchHolder.runTerm(row.title)
                        // A pill reached by Tab scrolls into sight.
                        onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                        required property int index
                    }
                }
            }
        }
    }

    Component {
        id: noResults
        Item {
            objectName: "globalSearchNoResults"
            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 460)
                spacing: 10
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32
                    color: gs.surface
                    border.width: 1; border.color: gs.border
                    Text {
                        anchors.centerIn: parent
                        text: "search_off"
                        font.family: "Material Icons Round"; font.pixelSize: 28
                        color: gs.textTertiary
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: searchHolder.noResultsHeading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                    color: gs.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Try a shorter keyword or browse a category."
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 13
                    color: gs.textSecondary
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: searchHolder.noResultPills
                        SearchPill {
                            required property var modelData
                            objectName: "globalSearchTry_" + modelData.id
                            maxWidth: parent ? parent.width : 300
                            label: modelData.title
                            glyph: "trending_up"
                            glyphColor: gs.voiceAmber
                            onTap: searchHolder.runTerm(modelData.title)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: results
        ListView {
            id: list
            objectName: "globalSearchResults"
            model: searchHolder.results
            clip: true
            spacing: 8
            topMargin: 12; bottomMargin: 24
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            reuseItems: false
            delegate: Loader {
                id: rowLoader
                required property string kind
                required property var row
                required property int index
                x: 16
                width: list.width - 32
                sourceComponent: kind === "count" ? countLine : kind === "section" ? sectionHead : cardRow
                Component {
                    id: countLine
                    Text {
                        objectName: "globalSearchCount"
                        text: rowLoader.row.text
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 12
                        color: gs.textSecondary
                    }
                }
                Component {
                    id: sectionHead
                    Row {
                        topPadding: 8
                        spacing: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 4; height: 16; radius: 2
                            color: gs.isDark ? rowLoader.row.darkColor : rowLoader.row.lightColor
                        }
                        Text {
                            text: rowLoader.row.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                            color: gs.textPrimary
                        }
                        Text {
                            text: rowLoader.row.count
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 12
                            color: gs.textTertiary
                        }
                    }
                }
                Component {
                    id: cardRow
                    SearchResultCard {
                        row: rowLoader.row
                        rowIndex: rowLoader.index
                        holder: searchHolder
                        onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(rowLoader.index, ListView.Contain)
                    }
                }
            }
        }
    }
}
