import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The packages of one exam group, with a chip per custom tag; a card opens
// the package's tests, and coming back fetches the packages again.
Rectangle {
    id: screen
    objectName: "testSeriesPackagesScreen"
    // Escape leaves the page as its back button does.
    property string title
    // The packages and their group, as the opener gave them.
    property var source
    // The exam whose journey the header's pill opens; "" shows no pill.
    property string journeyBoard
    color: AppColors.surface
    readonly property int columns: DesktopColumns.count(4, list.width, 520)
    readonly property int side: columns > 1 ? 24 : 16

    TestSeriesPackagesState {
        id: packagesState
        objectName: "packagesState"
    }
    Component.onCompleted: packagesState.start(source)

    ZvAppHeader {
        id: header
        objectName: "packagesHeader"
        width: parent.width
        title: screen.title
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderPill {
                objectName: "packagesJourneyPill"
                visible: screen.journeyBoard !== ""
                compact: ZvTestsModeKit.journeyIconOnly(screen.width)
                label: "My Journey"
                onTap: packagesState.openJourney(screen.journeyBoard)
            },
            PracticeHistoryButton { objectName: "packagesHistoryButton"; filter: "series" }
        ]
    }

    // One list: the tag chips above the packages, which come in lines of
    // `columns` cards made as they scroll into view.
    ZvKeysInSight { flickable: list; margin: 12 }
    ListView {
        id: list
        objectName: "packagesList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        topMargin: 10
        bottomMargin: 24
        spacing: 10
        // A screen of cards made ahead each way: Tab goes on from the card
        // in view to the next, which must be there.
        cacheBuffer: Math.max(0, height)
        header: Column {
            width: list.width
            spacing: 10
            bottomPadding: packagesState.chipsShown && packagesState.packages.length > 0 ? 10 : 0
            Flickable {
                id: chips
                objectName: "packageTagChips"
                visible: packagesState.chipsShown
                x: screen.side
                width: parent.width - 2 * screen.side
                height: visible ? chipRow.implicitHeight : 0
                contentWidth: chipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                // The chip that takes the keyboard slides into sight.
                ZvKeysInSight { flickable: chips; margin: 12 }
                clip: true
                Row {
                    id: chipRow
                    spacing: 8
                    ZvChoiceChip {
                        objectName: "tagChip_all"
                        label: "All (" + packagesState.allCount + ")"
                        fontSize: 12.5
                        selected: packagesState.selectedTag === ""
                        onTap: packagesState.selectTag("")
                    }
                    Repeater {
                        model: packagesState.chipsShown ? packagesState.tags : []
                        delegate: ZvChoiceChip {
                            required property var modelData
                            objectName: "tagChip_" + modelData.tag
                            label: modelData.tag + " (" + modelData.count + ")"
                            fontSize: 12.5
                            selected: modelData.selected
                            onTap: packagesState.selectTag(modelData.tag)
                        }
                    }
                }
            }
            Text {
                objectName: "packagesEmpty"
                visible: packagesState.packages.length === 0
                width: parent.width
                topPadding: 60
                horizontalAlignment: Text.AlignHCenter
                text: "No test series here yet."
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
        model: ColumnLinesModel {
            columns: screen.columns
            cellRole: "row"
            source: KeyedRowsModel { rows: packagesState.packages; keyName: "key" }
        }
        delegate: DesktopColumnsRow {
            id: line
            required property var cells
            x: screen.side
            width: list.width - 2 * screen.side
            count: screen.columns
            equalHeight: true
            // A count, not the packages: a package changed in place keeps its card.
            Repeater {
                model: line.cells.length
                delegate: TestSeriesPackageRow {
                    required property int index
                    readonly property var shown: line.cells[index] || ({})
                    objectName: "seriesPackage_" + shown.id
                    pkg: shown
                    onTap: packagesState.openPackage(shown.index)
                }
            }
        }
    }
}
