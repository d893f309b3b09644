import QtQuick
import QtQuick.Templates as T
import Zolvani

// The hub's Revision page: the tagged downloads of one kind, by exam, with
// the exam chooser; every figure comes from the hub's state holder.
Item {
    id: revisionPage
    objectName: "downloadsRevisionScreen"
    property DownloadsCubit cubit: null
    property Item hub: null
    property real bottomInset: 28
    // The hub hands every page its slice; this one reads the state holder.
    property var page
    readonly property var view: cubit ? cubit.revision : ({})
    readonly property bool onQuestions: view.chip === 1
    // Once the Questions chip has been shown, its layer stays for the page's life.
    property bool questionsShown: false
    onOnQuestionsChanged: if (onQuestions) questionsShown = true

    function openExamChooser() {
        const chooser = cubit.examChooser()
        ZvSheets.show(revisionPage, chooserSheet, { chooser: chooser }, { scroll: false }, function(id) {
            if (id !== undefined && revisionPage.cubit) revisionPage.cubit.chooseExam(id)
        })
    }

    ZvSpinner {
        visible: !revisionPage.cubit || !revisionPage.cubit.loaded
        anchors.centerIn: parent
        size: 28
        color: "#E8A500"
    }

    Flickable {
        id: chipStrip
        objectName: "revisionChips"
        visible: !!revisionPage.cubit && revisionPage.cubit.loaded
        x: 18
        y: 10
        width: parent.width - 36
        height: 36
        contentWidth: chipRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: revisionPage.view.chips || []
                delegate: T.AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "revisionChip_" + modelData.label
                    height: 34
                    width: chipText.implicitWidth + 28
                    focusPolicy: Qt.StrongFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.selected: modelData.selected
                    onClicked: revisionPage.cubit.selectChip(modelData.index)
                    background: Rectangle {
                        radius: 17
                        color: chip.modelData.selected ? AppColors.textPrimary : (AppColors.dark ? AppColors.softBg : "#F1F2F4")
                    }
                    ZvFocusRing { cornerRadius: 17 }
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.label + (chip.modelData.count !== "" ? "  " + chip.modelData.count : "")
                        textFormat: Text.PlainText
                        font.pixelSize: 12.5 * AppTheme.textScale
                        font.weight: Font.DemiBold
                        color: chip.modelData.selected ? AppColors.surface : AppColors.textPrimary
                    }
                }
            }
        }
    }

    // One line per section header or row, made as it scrolls into view.
    ListView {
        id: list
        objectName: "revisionList"
        visible: !!revisionPage.cubit && revisionPage.cubit.loaded && !revisionPage.onQuestions
        anchors { left: parent.left; right: parent.right; top: chipStrip.bottom; topMargin: 6; bottom: parent.bottom }
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: revisionPage.cubit ? revisionPage.cubit.revisionLines : null
        // A click on the list leaves the hub's search field.
        TapHandler { onTapped: if (revisionPage.hub) revisionPage.hub.dropSearchFocus() }
        header: Item {
            id: column
            x: 18
            width: list.width - 36
            height: 34
            DownloadsSummary {
                width: column.width
                text: revisionPage.view.summary || ""
                T.AbstractButton {
                    id: examButton
                    objectName: "revisionExamButton"
                    readonly property bool active: !!revisionPage.view.examActive
                    anchors.verticalCenter: parent.verticalCenter
                    height: 34
                    width: examRow.width + 24
                    focusPolicy: Qt.StrongFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: revisionPage.view.examLabel || ""
                    onClicked: revisionPage.openExamChooser()
                    background: Rectangle {
                        radius: 17
                        color: examButton.active ? AppColors.withOpacity("#E8A500", 0.14) : (AppColors.dark ? AppColors.softBg : "#F1F2F4")
                        border.width: examButton.active ? 1.5 : 0
                        border.color: "#E8A500"
                    }
                    ZvFocusRing { cornerRadius: 17 }
                    Row {
                        id: examRow
                        anchors.centerIn: parent
                        spacing: 4
                        readonly property color ink: examButton.active ? "#B57F00" : AppColors.textPrimary
                        Text { text: "filter_list"; font.family: "Material Icons Round"; font.pixelSize: 16; color: examRow.ink; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "revisionExamLabel"
                            width: Math.min(implicitWidth, 140)
                            text: revisionPage.view.examLabel || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 12 * AppTheme.textScale
                            font.weight: Font.DemiBold
                            color: examRow.ink
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 16; color: examRow.ink; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
        delegate: FocusScope {
            id: line
            required property var row
            required property int index
            x: 18
            width: list.width - 36
            height: shown.item ? shown.item.height : 0
            // Tab walks into lines below the window: the list follows.
            onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
            Loader {
                id: shown
                width: parent.width
                sourceComponent: line.row.header ? sectionHeader : entryRow
            }
            Component {
                id: sectionHeader
                RevisionSectionHeader {
                    objectName: "revisionSection_" + line.row.section
                    width: line.width
                    title: line.row.label || ""
                    count: line.row.count || 0
                    expanded: !!line.row.expanded
                    onTap: revisionPage.cubit.toggleSectionKey(line.row.section)
                }
            }
            Component {
                id: entryRow
                DownloadEntryRow {
                    objectName: line.row.section ? "revisionRow_" + line.row.section + "/" + (line.row.row.key || "")
                                                 : "downloadRow_" + (line.row.row.key || "")
                    width: line.width
                    row: line.row.row || ({})
                    cubit: revisionPage.cubit
                    hub: revisionPage.hub
                }
            }
        }
        footer: Column {
            x: 18
            width: list.width - 36
            bottomPadding: revisionPage.bottomInset
            DownloadsMessage {
                visible: !!revisionPage.view.message
                icon: revisionPage.view.message ? revisionPage.view.message.icon : ""
                title: revisionPage.view.message ? revisionPage.view.message.title : ""
                text: revisionPage.view.message ? revisionPage.view.message.text : ""
            }
        }
    }

    // The saved questions' layer: made the first time its chip is shown.
    Item {
        objectName: "revisionQuestionsLayer"
        visible: revisionPage.onQuestions
        anchors { left: parent.left; right: parent.right; top: chipStrip.bottom; bottom: parent.bottom }
        Loader {
            anchors.fill: parent
            active: revisionPage.questionsShown
            sourceComponent: ZvQuestionWalletView {
                // The wallet adds 24 of its own below the list.
                bottomInset: revisionPage.bottomInset - 24
                sectionHeader: Component { RevisionSectionHeader {} }
                onQuestionCount: count => { if (revisionPage.cubit) revisionPage.cubit.setQuestionCount(count) }
            }
        }
    }

    Component {
        id: chooserSheet
        Column {
            id: chooserBody
            property var chooser: ({})
            width: parent ? parent.width : 360
            function pick(id) { const s = ZvKit.sheetOf(chooserBody); if (s) s.done(id) }
            Component.onCompleted: Qt.callLater(function() { if (optionRepeater.count > 0) optionRepeater.itemAt(0).focusRow() })
            ZvSheetHeader { width: parent.width; title: chooserBody.chooser.title || ""; subtitle: chooserBody.chooser.subtitle || ""; showClose: true }
            Repeater {
                id: optionRepeater
                model: chooserBody.chooser.rows || []
                delegate: Column {
                    id: option
                    required property var modelData
                    width: chooserBody.width
                    function focusRow() { optionRow.forceActiveFocus(Qt.TabFocusReason) }
                    Text {
                        visible: option.modelData.group !== ""
                        topPadding: 12; bottomPadding: 2
                        text: option.modelData.group
                        textFormat: Text.PlainText
                        font.pixelSize: 11 * AppTheme.textScale
                        font.weight: Font.Bold
                        color: AppColors.textSecondary
                    }
                    RevisionOptionRow {
                        id: optionRow
                        objectName: "revisionExamOption_" + (option.modelData.id || "all")
                        width: option.width
                        label: option.modelData.label
                        trailing: option.modelData.trailing
                        selected: option.modelData.selected
                        enabled: option.modelData.enabled
                        onTap: chooserBody.pick(option.modelData.id)
                    }
                }
            }
            Item { width: 1; height: 8 }
        }
    }
}
