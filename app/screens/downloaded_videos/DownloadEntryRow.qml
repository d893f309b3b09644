import QtQuick
import QtQuick.Templates as T
import Zolvani

// One saved item in any state: thumbnail, title, status line, dates, the
// quick action that fits the state and the "More options" menu.
Item {
    id: entryRow
    property var row: ({})
    property DownloadsCubit cubit: null
    // The hub, which asks before deleting.
    property Item hub: null
    readonly property bool isVideo: row.kind === "video"
    readonly property bool isEbook: row.kind === "ebook"
    readonly property color toneColor: row.tone === "red" ? (AppColors.dark ? "#E5484D" : "#C2272D")
                                     : row.tone === "amber" ? "#B57F00" : AppColors.textSecondary
    objectName: "downloadRow_" + (row.key || "")
    width: parent ? parent.width : 360
    height: Math.max(thumbBox.height, texts.implicitHeight) + 24 + 1

    function openMenu() {
        // Taken now: the list may have remade this row by the time the
        // student chooses.
        const key = row.key, kind = row.kind, title = row.title, owner = cubit, asker = hub
        const menu = owner.menuFor(key)
        if (!menu.items) return
        ZvSheets.show(entryRow, menuSheet, { menu: menu }, { scroll: false }, function(value) {
            if (!owner || value === undefined) return
            if (value === "open") owner.openKey(key)
            else if (value === "untag") owner.untagKey(key)
            else if (value === "revise") RevisionPrompts.showRevisionCategoryPicker(entryRow, key, kind, owner, title)
            else if (value === "delete" && asker) asker.confirmDelete([key], "")
        })
    }

    Item {
        id: thumbBox
        objectName: "rowThumb"
        y: 12
        width: entryRow.isVideo ? 136 : entryRow.isEbook ? 56 : 46
        height: entryRow.isVideo ? 77 : entryRow.isEbook ? 78 : 58
        Accessible.role: Accessible.Button
        Accessible.name: (entryRow.isVideo ? "Play " : "Open ") + entryRow.row.title
        TapHandler { onTapped: entryRow.cubit.openKey(entryRow.row.key) }

        // Only the picture of the row's kind is made.
        Loader {
            anchors.fill: parent
            sourceComponent: entryRow.isVideo ? videoThumb : entryRow.isEbook ? ebookCover : pdfTile
        }
    }
    // Video: the course picture under a veil with the state's icon.
    Component {
        id: videoThumb
        DownloadsCourseThumb {
            initials: entryRow.row.initials || ""
            imageUrl: entryRow.row.banner || ""
            cornerRadius: 10
            Rectangle { anchors.fill: parent; radius: 10; color: AppColors.withOpacity("#000000", 0.28) }
            Text {
                anchors.centerIn: parent
                text: entryRow.row.icon || ""
                font.family: "Material Icons Round"; font.pixelSize: 28; color: "#FFFFFF"
            }
            Rectangle {
                objectName: "rowDuration"
                visible: (entryRow.row.duration || "") !== ""
                anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
                width: durationText.implicitWidth + 10; height: 18; radius: 9
                color: AppColors.withOpacity("#000000", 0.7)
                Text { id: durationText; anchors.centerIn: parent; text: entryRow.row.duration || ""; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 10; font.bold: true }
            }
            Rectangle {
                visible: entryRow.row.thumbProgress > 0
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 8; rightMargin: 8; bottomMargin: 7 }
                height: 3; radius: 1.5
                color: AppColors.withOpacity("#FFFFFF", 0.3)
                Rectangle { width: parent.width * (entryRow.row.thumbProgress || 0); height: 3; radius: 1.5; color: "#FFD400" }
            }
        }
    }
    // PDF: a tinted tile with the state's icon.
    Component {
        id: pdfTile
        Rectangle {
            radius: 10
            color: AppColors.dark ? AppColors.withOpacity("#C2552A", 0.18) : "#FFF1E6"
            Text {
                anchors.centerIn: parent
                text: entryRow.row.icon || ""
                font.family: "Material Icons Round"; font.pixelSize: 22; color: "#C2552A"
            }
        }
    }
    // E-book: a generated cover of its title.
    Component {
        id: ebookCover
        Rectangle {
            radius: 8
            color: ["#23306E", "#7A1F1F", "#0E5A3A", "#5B1F73", "#7A3E00"][entryRow.row.coverIndex || 0]
            clip: true
            Rectangle { width: 5; height: parent.height; color: AppColors.withOpacity("#000000", 0.28) }
            Text {
                anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 8; rightMargin: 4; topMargin: 8 }
                text: entryRow.row.coverTitle || ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap; maximumLineCount: 4; elide: Text.ElideRight
                font.pixelSize: 7; font.weight: Font.Black; color: "#FFD400"
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
                height: 11; color: "#FFD400"
                Text { anchors.centerIn: parent; text: "EBOOK"; font.pixelSize: 7; font.weight: Font.Black; color: "#1A1A1A" }
            }
        }
    }

    Column {
        id: texts
        anchors { left: thumbBox.right; leftMargin: 12; right: actions.left; rightMargin: 4 }
        y: 12
        spacing: 3
        TapHandler { onTapped: entryRow.cubit.openKey(entryRow.row.key) }
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: entryRow.row.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            font.pixelSize: 13 * AppTheme.textScale; font.bold: true
            color: AppColors.textPrimary
        }
        Rectangle {
            objectName: "rowProgressBar"
            visible: !!entryRow.row.showBar
            width: parent.width; height: 3; radius: 1.5
            color: AppColors.progressBg
            Rectangle { width: parent.width * (entryRow.row.progress || 0); height: 3; radius: 1.5; color: "#E8A500" }
        }
        Text {
            objectName: "rowStatus"
            width: parent.width
            text: entryRow.row.status || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11 * AppTheme.textScale
            color: entryRow.toneColor
        }
        Flow {
            visible: (entryRow.row.uploaded || "") !== "" || (entryRow.row.downloaded || "") !== ""
            width: parent.width
            spacing: 10
            Text {
                visible: (entryRow.row.uploaded || "") !== ""
                text: "Uploaded " + (entryRow.row.uploaded || "")
                textFormat: Text.PlainText
                font.pixelSize: 10.5 * AppTheme.textScale; color: AppColors.textTertiary
            }
            Text {
                visible: (entryRow.row.downloaded || "") !== ""
                text: "Downloaded " + (entryRow.row.downloaded || "")
                textFormat: Text.PlainText
                font.pixelSize: 10.5 * AppTheme.textScale; color: AppColors.dark ? "#1E9E5A" : "#1E7A47"
            }
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        y: 12
        // Most rows are ready and have no quick action: theirs is not made.
        Loader {
            active: (entryRow.row.action || "") !== ""
            // The action leaves while it has the keys (the download finished
            // or went): the Loader would keep them unseen, so the row's next
            // control takes them, with its ring.
            onActiveChanged: if (!active && activeFocus) moreButton.forceActiveFocus(Qt.TabFocusReason)
            sourceComponent: ZvHeaderButton {
                objectName: "rowQuickAction"
                width: 36; height: 44
                semanticLabel: entryRow.row.actionLabel || ""
                Text {
                    anchors.centerIn: parent
                    text: { const a = entryRow.row.action; return a === "pause" ? "pause" : a === "resume" ? "play_arrow" : a === "cancel" ? "close" : "refresh" }
                    font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textPrimary
                }
                onTap: {
                    const a = entryRow.row.action, key = entryRow.row.key
                    if (a === "pause") entryRow.cubit.pauseKey(key)
                    else if (a === "resume") entryRow.cubit.resumeKey(key)
                    else if (a === "cancel") entryRow.cubit.cancelKey(key)
                    else entryRow.cubit.retryKey(key)
                }
            }
        }
        ZvHeaderButton {
            id: moreButton
            objectName: "rowMore"
            width: 36; height: 44
            semanticLabel: "More options"
            Text {
                anchors.centerIn: parent
                text: "more_vert"
                font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary
            }
            onTap: entryRow.openMenu()
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: AppColors.divider
    }

    Component {
        id: menuSheet
        DownloadEntryMenu { }
    }
}
