import QtQuick
import QtQuick.Templates as T
import Zolvani

// The Videos or PDFs page of the hub: course groups with the storage line,
// or the downloads of the one open group.
Flickable {
    id: tab
    property DownloadsCubit cubit: null
    property Item hub: null
    property real bottomInset: 28
    property var page: ({})
    clip: true
    contentWidth: width
    contentHeight: column.height + bottomInset
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 18
        width: tab.width - 36
        DownloadsSummary {
            visible: (tab.page.summary || "") !== ""
            text: tab.page.summary || ""
            DownloadsLink {
                objectName: tab.page.open ? "deleteAllLink" : "sortLink"
                label: tab.page.open ? "Delete all" : tab.cubit.sortLabel
                destructive: !!tab.page.open
                arrow: !tab.page.open
                onClicked: tab.page.open ? tab.hub.confirmDelete(tab.cubit.openCourseKeys(), tab.cubit.openCourseTitle)
                                         : tab.cubit.cycleSort()
            }
        }
        // Both lists are keyed: a group or row whose texts change (a running
        // download's, every second) keeps its delegate, and with it the
        // keyboard's focus; only a change of the keys remakes them.
        Repeater {
            model: tab.page.open ? [] : (tab.page.groups || []).map(group => group.course)
            delegate: T.AbstractButton {
                id: group
                required property int index
                readonly property var info: (tab.page.groups || [])[index] || ({})
                objectName: "courseGroup_" + (info.course || "")
                width: column.width
                height: 70 + 22 + 1
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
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
        Repeater {
            model: tab.page.open ? (tab.page.rows || []).map(row => row.key) : []
            delegate: DownloadEntryRow {
                required property int index
                width: column.width
                row: (tab.page.rows || [])[index] || ({})
                cubit: tab.cubit
                hub: tab.hub
            }
        }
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
