import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The packages of one exam group, with a chip per custom tag; a card opens
// the package's tests, and coming back fetches the packages again.
Rectangle {
    id: screen
    objectName: "testSeriesPackagesScreen"
    property string title
    // The packages and their group, as the opener gave them.
    property var source
    // The exam whose journey the header's pill opens; "" shows no pill.
    property string journeyBoard
    color: AppColors.surface
    readonly property int columns: DesktopColumns.count(4, flick.width, 520)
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

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        // Always scrolls, also when short.
        contentHeight: Math.max(column.implicitHeight + 24, height + 1)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        Column {
            id: column
            width: flick.width
            topPadding: 10
            spacing: 10
            Flickable {
                id: chips
                objectName: "packageTagChips"
                visible: packagesState.chipsShown
                x: screen.side
                width: parent.width - 2 * screen.side
                height: visible ? chipRow.implicitHeight : 0
                contentWidth: chipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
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
            Repeater {
                model: Math.ceil(packagesState.packages.length / screen.columns)
                delegate: DesktopColumnsRow {
                    id: line
                    required property int index
                    x: screen.side
                    width: column.width - 2 * screen.side
                    count: screen.columns
                    equalHeight: true
                    Repeater {
                        model: Math.min(screen.columns, packagesState.packages.length - line.index * screen.columns)
                        delegate: TestSeriesPackageRow {
                            required property int index
                            readonly property int packageIndex: line.index * screen.columns + index
                            objectName: "seriesPackage_" + pkg.id
                            pkg: packagesState.packages[packageIndex]
                            onTap: packagesState.openPackage(packageIndex)
                        }
                    }
                }
            }
        }
    }
}
