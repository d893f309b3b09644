import QtQuick
import QtQuick.Templates as T
import Zolvani

// The Videos or PDFs page of the hub: course groups with the storage line,
// or the downloads of the one open group; with `grouped` off, the E-books
// page: its downloads and the storage line. Rows are made as they scroll
// into view, so a hub of thousands of downloads costs a screenful.
ListView {
    id: tab
    property DownloadsCubit cubit: null
    property Item hub: null
    property real bottomInset: 28
    property var page: ({})
    // The page's lines, kept by the state holder: a group or row whose texts
    // change (a running download's, every second) keeps its delegate, and
    // with it the keyboard's focus.
    property DownloadRowsModel rows: null
    property bool grouped: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: rows
    // Seen before the list takes the press: a click on the list leaves the
    // search field.
    TapHandler { onTapped: if (tab.hub) tab.hub.dropSearchFocus() }

    header: Item {
        width: tab.width
        height: summary.visible ? summary.height : 0
        DownloadsSummary {
            id: summary
            x: 18
            width: tab.width - 36
            visible: (tab.page.summary || "") !== ""
            text: tab.page.summary || ""
            DownloadsLink {
                visible: tab.grouped
                objectName: tab.page.open ? "deleteAllLink" : "sortLink"
                label: tab.page.open ? "Delete all" : (tab.cubit ? tab.cubit.sortLabel : "")
                destructive: !!tab.page.open
                arrow: !tab.page.open
                onClicked: tab.page.open ? tab.hub.confirmDelete(tab.cubit.openCourseKeys(), tab.cubit.openCourseTitle)
                                         : tab.cubit.cycleSort()
            }
        }
    }

    // The E-books page lists only downloads: each line is its row, with no
    // choice to make for it.
    delegate: grouped ? groupedCell : rowCell

    Component {
        id: rowCell
        FocusScope {
            id: cell
            required property var row
            required property int index
            x: 18
            width: tab.width - 36
            height: entry.height
            // Tab walks into rows below the window: the list follows, and makes
            // the rows after it as it goes.
            onActiveFocusChanged: if (activeFocus) tab.positionViewAtIndex(index, ListView.Contain)
            DownloadEntryRow {
                id: entry
                width: cell.width
                row: cell.row || ({})
                cubit: tab.cubit
                hub: tab.hub
            }
        }
    }

    Component {
        id: groupedCell
        FocusScope {
            id: cell
            required property var row
            required property int index
            x: 18
            width: tab.width - 36
            height: shown.item ? shown.item.height : 0
            // Tab walks into rows below the window: the list follows, and makes
            // the rows after it as it goes.
            onActiveFocusChanged: if (activeFocus) tab.positionViewAtIndex(index, ListView.Contain)
            Loader {
                id: shown
                width: parent.width
                sourceComponent: cell.row && cell.row.group ? groupButton : entryRow
            }
            Component {
                id: entryRow
                DownloadEntryRow {
                    width: cell.width
                    row: cell.row || ({})
                    cubit: tab.cubit
                    hub: tab.hub
                }
            }
            Component {
                id: groupButton
                T.AbstractButton {
                    id: group
                    readonly property var info: cell.row || ({})
                    objectName: "courseGroup_" + (info.course || "")
                    width: cell.width
                    height: 70 + 22 + 1
                    focusPolicy: Qt.StrongFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: info.course || ""
                    onClicked: tab.cubit.openGroup(info.course)
                    ZvFocusRing { cornerRadius: 10 }
                    DownloadsCourseThumb {
                        id: groupThumb
                        y: 11; width: 112; height: 70
                        cornerRadius: 8
                        initials: group.info.initials || ""
                        imageUrl: group.info.banner || ""
                    }
                    Column {
                        anchors { left: groupThumb.right; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: groupThumb.verticalCenter }
                        spacing: 4
                        Text {
                            width: parent.width
                            text: group.info.course || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            font.pixelSize: 13 * AppTheme.textScale; font.bold: true; color: AppColors.textPrimary
                        }
                        Text {
                            objectName: "courseGroupMeta"
                            text: group.info.meta || ""
                            textFormat: Text.PlainText
                            font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textSecondary
                        }
                    }
                    Text {
                        id: chevron
                        anchors { right: parent.right; verticalCenter: groupThumb.verticalCenter }
                        text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textTertiary
                    }
                    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.divider }
                }
            }
        }
    }

    // Below the last line: on a page of many downloads it is made when the
    // end comes within two screens, not with the first screenful.
    footer: Column {
        id: foot
        x: 18
        width: tab.width - 36
        bottomPadding: tab.bottomInset
        // Made before the page has its lines and before the list places it
        // (at 0, above the rows it will follow): only a footer placed, or
        // below an empty page, is near.
        readonly property bool near: !!tab.rows && (foot.y > 0 || tab.count === 0)
                                     && foot.y - tab.contentY < tab.height * 2
        property bool reached: false
        onNearChanged: if (near) reached = true
        Loader {
            width: parent.width
            active: foot.near || foot.reached
            sourceComponent: Column {
                DownloadsMessage {
                    visible: !!tab.page.message
                    icon: tab.page.message ? tab.page.message.icon : ""
                    title: tab.page.message ? tab.page.message.title : ""
                    text: tab.page.message ? tab.page.message.text : ""
                }
                DownloadsStorageLine {
                    visible: !tab.page.open
                    figures: tab.cubit ? tab.cubit.storage : ({})
                }
            }
        }
    }
}
