import QtQuick
import Zolvani

// The one scrolling course list of the catalogue: an optional header, the
// count line, the folders, then the course cards in one column up to 600 px
// of window width, two up to 1000 and three beyond.
Flickable {
    id: view
    property Component header: null
    property var folders: []
    property var courses: []
    property string countNoun: "courses"
    property string source
    property bool foldersOpen: false
    signal folderTapped(var folder)
    signal courseTapped(var course, int position)
    property real bottomGap: 80
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property int columns: CatalogueDisplayKit.columnsFor(windowWidth)
    readonly property real cardWidth: (width - 32 - 14 * (columns - 1)) / columns
    objectName: "courseCatalogueView"
    clip: true
    contentHeight: content.height
    boundsBehavior: Flickable.DragOverBounds
    Column {
        id: content
        width: view.width
        Loader { width: parent.width; active: !!view.header; sourceComponent: view.header; height: item ? item.implicitHeight : 0 }
        Text {
            objectName: "courseCountLine"
            x: 16; width: parent.width - 32
            topPadding: 12; bottomPadding: 10
            text: CatalogueDisplayKit.countLine(view.courses.length, view.countNoun)
            font.pixelSize: 13 * AppTheme.textScale
            font.weight: Font.DemiBold
            color: AppColors.textSecondaryStrong
        }
        Column {
            x: 16; width: parent.width - 32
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
        Flow {
            x: 16; width: parent.width - 32
            spacing: view.columns === 1 ? 16 : 14
            Repeater {
                model: view.courses
                delegate: CourseGridCard {
                    required property var modelData
                    required property int index
                    objectName: "courseCard_" + (modelData.id || "")
                    width: view.cardWidth
                    height: view.cardWidth * 9 / 16 + ZvCourseCardsKit.gridBodyHeight
                    item: modelData
                    onTap: view.courseTapped(modelData, index)
                    onAction: view.courseTapped(modelData, index)
                }
            }
        }
        Item { width: 1; height: view.bottomGap }
    }
}
