import QtQuick
import Zolvani

// The one scrolling course list of the catalogue: an optional header, the
// count line, the folders, then the course cards in one column up to 600 px
// of window width, two up to 1000 and three beyond. A course its list shows
// expanded takes a whole row. Rows are built as they scroll into view; while
// card i is built, the banners of cards i + 1 and i + 2 are loaded ahead.
Item {
    id: view
    property Component header: null
    property var folders: []
    property var courses: []
    property string countNoun: "courses"
    property string source
    // Folder cards open only where the screen handles `folderTapped`.
    property bool foldersOpen: false
    // Whether a course marked expanded is shown so; off where a list is not
    // the catalogue's own (a folder's courses).
    property bool expands: true
    signal folderTapped(var folder)
    signal courseTapped(var course, int position)
    property real bottomGap: 80
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property int columns: CatalogueDisplayKit.columnsFor(windowWidth)
    readonly property real rowWidth: width - 32
    readonly property real cardWidth: (rowWidth - 14 * (columns - 1)) / columns
    readonly property real gridCardHeight: cardWidth * 9 / 16 + ZvCourseCardsKit.gridBodyHeight
    objectName: "courseCatalogueView"

    // Follows the keyboard: the card Tab reaches comes into view, and the
    // rows below it are made as it does, so Tab goes on to the last course.
    ZvKeysInSight { id: keeper; flickable: list; onMoved: list.movedByUser = true }
    ListView {
        id: list
        objectName: "courseCatalogueList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        spacing: view.columns === 1 ? 16 : 14
        model: CatalogueDisplayKit.rowsOf(view.courses, view.columns, view.expands)
        // A header that grows after it was laid out (its folders arrive, the
        // page's own header fills in) would otherwise be left half scrolled
        // out above the list. Not once the student moved the list, by hand or
        // by Tab, nor while the keys are in it: the keeper holds the control
        // with the keys in sight as the header grows.
        property bool movedByUser: false
        onMovementStarted: movedByUser = true
        header: Column {
            width: list.width
            onHeightChanged: if (!list.movedByUser && !keeper.following) list.positionViewAtBeginning()
            // The header keeps its own height: a Loader given a height hands
            // it to its item, whose implicit height can follow it back.
            Item {
                width: parent.width
                height: headerLoader.item && headerLoader.item.visible ? headerLoader.item.implicitHeight : 0
                Loader {
                    id: headerLoader
                    width: parent.width
                    active: !!view.header
                    sourceComponent: view.header
                }
            }
            Text {
                objectName: "courseCountLine"
                x: 16; width: parent.width - 32
                topPadding: 12; bottomPadding: 10
                text: CatalogueDisplayKit.countLine(view.courses.length, view.countNoun)
                font.pixelSize: 13 * AppTheme.textScale
                font.weight: Font.DemiBold
                color: AppColors.textSecondaryStrong
            }
            // A folder card keeps its own 16 px from the sides.
            Column {
                width: parent.width
                spacing: 8
                Repeater {
                    model: view.folders
                    delegate: CourseFolderCard {
                        required property var modelData
                        objectName: "courseFolder_" + (modelData.id || "")
                        width: parent.width
                        folder: modelData
                        onTap: if (view.foldersOpen) view.folderTapped(modelData)
                    }
                }
            }
            Item { width: 1; height: view.folders.length > 0 ? 12 : 0 }
        }
        footer: Item { width: 1; height: view.bottomGap }
        delegate: Row {
            id: row
            required property var modelData
            x: 16
            spacing: 14
            Repeater {
                model: row.modelData.cells
                delegate: Loader {
                    id: cell
                    required property int modelData
                    readonly property int position: modelData
                    readonly property var course: view.courses[position] || ({})
                    readonly property bool expanded: !!row.modelData.expanded
                    width: expanded ? view.rowWidth : view.cardWidth
                    height: item ? (expanded || view.columns === 1 ? item.implicitHeight : view.gridCardHeight) : 0
                    sourceComponent: expanded ? featureCard : gridCard
                    Component.onCompleted: CatalogueDisplayKit.preloadBanners(view.courses, position)
                    Component {
                        id: gridCard
                        CourseGridCard {
                            objectName: "courseCard_" + (cell.course.id || "")
                            width: cell.width
                            fitTitle: view.columns === 1
                            item: cell.course
                            onTap: view.courseTapped(cell.course, cell.position)
                            onAction: view.courseTapped(cell.course, cell.position)
                        }
                    }
                    Component {
                        id: featureCard
                        CourseFeatureCard {
                            objectName: "courseCard_" + (cell.course.id || "")
                            width: cell.width
                            wide: view.columns > 1
                            item: cell.course
                            onTap: view.courseTapped(cell.course, cell.position)
                            onAction: view.courseTapped(cell.course, cell.position)
                        }
                    }
                }
            }
        }
    }
}
