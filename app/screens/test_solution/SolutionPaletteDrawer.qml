import QtQuick
import QtQuick.Templates as T
import Zolvani

// The question palette of a solution screen: who reviews, the filter button,
// the counts of the current section, its name and one cell per displayed
// question. Classic: from the right, with the legend and a profile picture;
// exam-screen: from the left, verdict cells and the section's analysis.
T.Drawer {
    id: drawer
    objectName: "solutionPaletteDrawer"

    required property var solution
    property int revision: 0
    property bool exam: false
    property bool isLight: true
    readonly property color navy: "#151F42"
    readonly property color ruleColor: exam && !isLight ? Qt.rgba(1, 1, 1, 0.24) : navy
    readonly property color paneColor: exam ? (isLight ? "white" : AppColors.backgroundColor)
                                            : (isLight ? "#A5DCE8" : AppTheme.data.dialogBackground)
    // What the palette shows is made when it first opens, not with the
    // screen: the screen's first frame waits for none of it.
    property bool contentWanted: false
    signal filterRequested()

    component Rule: Rectangle { width: parent ? parent.width : 0; height: 1 }
    component Dot: Rectangle {
        width: 11; height: 11; radius: 5.5
        border.width: 1; border.color: "black"
    }
    component CountChip: Rectangle {
        property int count
        width: Math.max(28, chipText.implicitWidth + 10); height: 24
        radius: 3; color: "#FFEB3B"
        Text { id: chipText; anchors.centerIn: parent; text: parent.count; color: "#F44336"; font.pixelSize: 16; font.bold: true }
    }
    // An icon with its count on it, then the state's name.
    component LegendEntry: Row {
        id: entry
        property string icon
        property int count
        property bool darkCount: false
        property real badge: 17
        property string label
        property real labelSize: 12
        spacing: 4
        Image {
            width: entry.badge; height: entry.badge
            source: "qrc:/" + entry.icon
            Text {
                anchors.centerIn: parent
                text: entry.count
                textFormat: Text.PlainText
                color: entry.darkCount ? "black" : "white"
                font.pixelSize: 10; font.weight: Font.DemiBold
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            textFormat: Text.PlainText
            font.pixelSize: entry.labelSize
            color: Qt.rgba(AppColors.textPrimary.r, AppColors.textPrimary.g, AppColors.textPrimary.b, 0.6)
        }
    }

    component LegendRow: Item {
        id: legendRow
        property var entries: []
        property bool evenly: false
        property real available: 0
        property real labelSize: 12
        function widthAt(size) {
            const metrics = size >= 12 ? fm12 : size >= 11 ? fm11 : fm10
            let total = 12 * (entries.length - 1)
            for (let i = 0; i < entries.length; ++i)
                total += entries[i].badge + 4 + metrics.advanceWidth(entries[i].label)
            return total
        }
        function fitsAt(size) { return widthAt(size) <= available }
        FontMetrics { id: fm12; font.pixelSize: 12 }
        FontMetrics { id: fm11; font.pixelSize: 11 }
        FontMetrics { id: fm10; font.pixelSize: 10 }
        x: 12
        width: legendRow.available
        height: 22
        Row {
            id: row
            readonly property real natural: legendRow.widthAt(legendRow.labelSize)
            readonly property real gap: legendRow.entries.length > 1
                                        ? Math.max(12, (legendRow.width - (natural - 12 * (legendRow.entries.length - 1)))
                                                   / (legendRow.evenly ? legendRow.entries.length + 1 : legendRow.entries.length - 1))
                                        : 12
            x: legendRow.evenly && natural <= legendRow.width ? gap : 0
            spacing: gap
            scale: natural > legendRow.width ? legendRow.width / natural : 1
            transformOrigin: Item.Left
            Repeater {
                model: legendRow.entries
                LegendEntry {
                    required property var modelData
                    icon: modelData.icon; count: modelData.count; darkCount: modelData.dark
                    badge: modelData.badge; label: modelData.label; labelSize: legendRow.labelSize
                }
            }
        }
    }

    onAboutToShow: {
        contentWanted = true
        solution.calculateAnsweredType()
    }
    enter: ZvDrawerSlide {}
    exit: ZvDrawerSlide {}
    edge: exam ? Qt.LeftEdge : Qt.RightEdge
    width: parent ? Responsive.drawerWidth(Qt.size(parent.width, parent.height), 304) : 304
    height: parent ? parent.height : 0
    // The classic drawer also opens by dragging from the edge.
    interactive: exam ? opened : true
    dragMargin: exam ? 0 : 20
    modal: true
    // By keyboard: it opens on the current question's cell, Tab walks the
    // cells and the buttons, Enter or Space jumps or presses, Escape closes.
    focus: true
    T.Overlay.modal: Rectangle { color: "#66000000" }
    background: Rectangle { color: drawer.paneColor }

    contentItem: Flickable {
        id: scroller
        contentHeight: content.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The screen's own key for the palette is blocked while the palette,
        // a modal popup, is open: this one, inside it, closes it again.
        Shortcut { sequences: ["Ctrl+P", "F2"]; enabled: drawer.opened; onActivated: drawer.close() }
        // The cell with the keys stays in view.
        ZvKeysInSight { flickable: scroller; margin: 8 }
        Loader {
            id: content
            width: scroller.width
            active: drawer.contentWanted
            sourceComponent: contentColumn
        }
    }
    Component {
        id: contentColumn
        Column {
            width: scroller.width

            // header
            Item {
                width: parent.width; height: 56
                Row {
                    id: who
                    x: 12; anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Item {
                        width: 28; height: 28
                        anchors.verticalCenter: parent.verticalCenter
                        // The profile picture from the picture cache, cut to a circle
                        // by a ring of the pane's colour.
                        ExtendedNetworkImage {
                            id: picture
                            objectName: "paletteUserPicture"
                            readonly property bool shown: !drawer.exam && drawer.solution.userPicture !== "" && status === CachedNetworkImage.Ready
                            anchors.fill: parent
                            visible: shown
                            url: !drawer.exam ? drawer.solution.userPicture : ""
                            decodeWidth: 28
                            loadingComponent: Item {}
                            errorComponent: Item {}
                        }
                        Rectangle {
                            visible: picture.shown
                            anchors.centerIn: parent
                            width: 40; height: 40; radius: 20
                            color: "transparent"
                            border.width: 6; border.color: drawer.paneColor
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !picture.shown
                            text: "location_history"; font.family: "Material Icons Round"; font.pixelSize: 28
                            color: drawer.isLight && drawer.exam ? "#151F42" : "white"
                        }
                    }
                    Text {
                        objectName: "paletteUserName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(40, drawer.width - 12 - 28 - 8 - filterButton.width - closeButton.width - 36)
                        elide: Text.ElideRight
                        text: drawer.solution.userName
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                        color: drawer.isLight ? "black" : "white"
                    }
                }
                T.Button {
                    id: filterButton
                    objectName: "paletteFilterButton"
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    anchors.right: closeButton.left; anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    height: 34
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    onClicked: drawer.filterRequested()
                    contentItem: Row {
                        spacing: 4
                        leftPadding: 6; rightPadding: 6
                        Text {
                            width: 20
                            anchors.verticalCenter: parent.verticalCenter
                            text: drawer.solution.filterOn ? "filter_alt_off" : "filter_list_alt"
                            font.family: "Material Icons Round"; font.pixelSize: 18
                            color: drawer.isLight ? "#151F42" : "white"
                        }
                        Text {
                            objectName: "paletteFilterLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: drawer.solution.filterOn ? "Filter Off" : "Filter"
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                            color: drawer.isLight ? "#151F42" : "white"
                        }
                    }
                    background: Item {}
                    ZvFocusRing { cornerRadius: 6 }
                }
                T.Button {
                    id: closeButton
                    objectName: "paletteCloseButton"
                    anchors.right: parent.right; anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: drawer.exam ? 23 : 26; height: width
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Accessible.name: "Close"
                    onClicked: drawer.close()
                    contentItem: Text {
                        text: "clear"; font.family: "Material Icons Round"; font.pixelSize: closeButton.width - 8
                        color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle { radius: width / 2; color: "#DE2B5F" }
                    ZvFocusRing { cornerRadius: closeButton.width / 2 }
                }
            }
            Rule { color: drawer.ruleColor }

            // classic: legend and verdict counts
            Column {
                id: legend
                visible: !drawer.exam
                width: parent.width
                topPadding: 10; bottomPadding: 10
                spacing: 6
                readonly property real available: width - 24
                // The largest of 12, 11 and 10 px at which both rows fit.
                readonly property real labelSize: rowOne.fitsAt(12) && rowTwo.fitsAt(12) ? 12
                                                : rowOne.fitsAt(11) && rowTwo.fitsAt(11) ? 11 : 10
                LegendRow {
                    id: rowOne
                    available: legend.available
                    labelSize: legend.labelSize
                    entries: [
                        { icon: "assets/icons/ic_answered.png", count: drawer.solution.answeredCount, dark: false, badge: 17, label: "Answered" },
                        { icon: "assets/icons/ic_marked.png", count: drawer.solution.markedCount, dark: false, badge: 17, label: "Marked" },
                        { icon: "assets/icons/ic_not_visited.png", count: drawer.solution.notVisitedCount, dark: true, badge: 17, label: "Not Visited" }
                    ]
                }
                LegendRow {
                    id: rowTwo
                    available: legend.available
                    labelSize: legend.labelSize
                    evenly: true
                    entries: [
                        { icon: "assets/icons/ic_marked_answered.png", count: drawer.solution.markedAnsweredCount, dark: false, badge: 20, label: "Marked & Answered" },
                        { icon: "assets/icons/ic_not_answered.png", count: drawer.solution.notAnsweredCount, dark: false, badge: 17, label: "Not Answered" }
                    ]
                }
                Row {
                    objectName: "paletteVerdictCounts"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Dot { color: "#4CAF50"; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "paletteCorrect"; text: "Correct(" + drawer.solution.correctCount + ")"; font.pixelSize: 12; color: AppColors.textPrimary }
                    Dot { color: "#F44336"; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "paletteIncorrect"; text: "Incorrect(" + drawer.solution.incorrectCount + ")"; font.pixelSize: 12; color: AppColors.textPrimary }
                    Dot { visible: drawer.solution.hasMultiSelect; color: "#FFEB3B"; anchors.verticalCenter: parent.verticalCenter }
                    Text { visible: drawer.solution.hasMultiSelect; objectName: "palettePartial"; text: "Partial(" + drawer.solution.partialCount + ")"; font.pixelSize: 12; color: AppColors.textPrimary }
                }
            }
            Rule { visible: !drawer.exam; color: drawer.ruleColor }

            // section strip
            Rectangle {
                width: parent.width; height: 36
                color: drawer.isLight ? "white" : (drawer.exam ? AppColors.backgroundColor : "black")
                Row {
                    objectName: "paletteSectionStrip"
                    x: 12; anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    Text {
                        id: sectionLabel
                        text: "SECTION : "
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                        color: drawer.isLight ? "black" : "white"
                    }
                    // The service's name, shown as it is written: never read as markup.
                    Text {
                        objectName: "paletteSectionName"
                        width: parent.width - sectionLabel.width; elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: drawer.solution.currentSectionName
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                        color: "#9E9E9E"
                    }
                }
            }
            Rule { color: drawer.ruleColor }

            // the grid
            Grid {
                id: grid
                objectName: "paletteGrid"
                visible: (drawer.revision, drawer.solution.isLoaded)
                x: 9
                width: parent.width - 18
                topPadding: 9; bottomPadding: 9
                columns: Math.max(1, Responsive.paletteColumns(Qt.size(drawer.parent ? drawer.parent.width : 400, drawer.parent ? drawer.parent.height : 800)))
                readonly property real cellWidth: width / columns
                readonly property real cellHeight: drawer.exam ? cellWidth / 1.5 : cellWidth
                Repeater {
                    id: cells
                    model: grid.visible ? (drawer.revision, drawer.solution.questionCount) : 0
                    T.AbstractButton {
                        id: cell
                        required property int index
                        objectName: "paletteCell" + index
                        readonly property int verdict: (drawer.revision, drawer.solution.cellVerdict(index))
                        readonly property int number: (drawer.revision, drawer.solution.cellNumber(index))
                        width: grid.cellWidth; height: grid.cellHeight
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: "Question " + number
                        onClicked: drawer.solution.jumpToQuestion(cell.index)
                        ZvFocusRing { cornerRadius: 4; anchors.margins: 2 }
                        // exam-screen: a box coloured by the verdict
                        Rectangle {
                            visible: drawer.exam
                            anchors.fill: parent; anchors.margins: 8
                            radius: 4
                            color: cell.verdict === 1 ? "#4CAF50" : cell.verdict === 2 ? "#F44336" : "#0000FF"
                        }
                        // classic: the state's icon, the verdict dot
                        Image {
                            id: stateIcon
                            visible: !drawer.exam && cell.verdict !== 3
                            anchors.centerIn: parent
                            width: Math.min(45, parent.width - 4); height: width
                            source: (drawer.revision, "qrc:/" + drawer.solution.cellIcon(cell.index))
                        }
                        // A partially correct answer: the icon's shape filled in yellow.
                        Rectangle {
                            visible: !drawer.exam && cell.verdict === 3
                            anchors.fill: stateIcon
                            radius: 6
                            color: "#FAEF04"
                        }
                        Rectangle {
                            visible: !drawer.exam
                            anchors.right: stateIcon.right; anchors.top: stateIcon.top
                            width: 11; height: 11; radius: 5.5
                            color: cell.verdict === 1 ? "#4CAF50" : cell.verdict === 2 ? "#F44336" : cell.verdict === 3 ? "#FFEB3B" : "transparent"
                            border.width: 1
                            border.color: cell.verdict === 0 ? "transparent" : "black"
                        }
                        Text {
                            objectName: "paletteCellNumber"
                            anchors.centerIn: parent
                            text: cell.number
                            font.pixelSize: 14
                            color: drawer.exam ? "white" : ((drawer.revision, drawer.solution.cellNumberWhite(cell.index)) ? "white" : "black")
                        }
                    }
                }
            }
            // Opened, the keys go to the cell of the question on show.
            Connections {
                target: drawer
                function onOpened() {
                    const cell = cells.itemAt(drawer.solution.questionIndex)
                    if (cell) cell.forceActiveFocus(Qt.TabFocusReason)
                    else filterButton.forceActiveFocus(Qt.TabFocusReason)
                }
            }

            // exam-screen: the section's analysis
            Rule { visible: drawer.exam; color: drawer.ruleColor }
            Text {
                visible: drawer.exam
                objectName: "paletteCaption"
                x: 12; topPadding: 8; bottomPadding: 8
                text: drawer.solution.paletteCaption
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: drawer.isLight ? "black" : "white"
            }
            Rule { visible: drawer.exam; color: drawer.ruleColor }
            Item {
                visible: drawer.exam
                width: parent.width; height: visible ? verdictColumn.height + 16 : 0
                Column {
                    id: verdictColumn
                    x: 12; y: 8
                    width: parent.width - 24
                    spacing: 8
                    Repeater {
                        model: [["Correct", drawer.solution.correctCount], ["Incorrect", drawer.solution.incorrectCount],
                                ["Answered", drawer.solution.answeredCount]]
                        Item {
                            required property var modelData
                            width: verdictColumn.width; height: 26
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData[0]
                                font.family: "Poppins"; font.pixelSize: 14
                                color: drawer.isLight ? "black" : "white"
                            }
                            CountChip {
                                objectName: "paletteChip" + modelData[0]
                                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                                count: modelData[1]
                            }
                        }
                    }
                }
            }
        }
    }
}
