import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The student's packages grouped by exam, in the tests mode of the series
// screen; a card opens the package's tests.
Rectangle {
    id: screen
    objectName: "examWiseTestsScreen"
    // Escape leaves the page as its back button does.
    color: AppColors.surface
    readonly property bool switchInHeader: ZvTestsModeKit.inHeader(width)
    readonly property bool offersModes: { ZvTestsModeKit.revision; return ZvTestsModeKit.choices("series").length > 0 }
    readonly property bool chipsForModes: !switchInHeader && offersModes

    ExamWiseTestsState {
        id: exams
        objectName: "examWiseState"
        Component.onCompleted: start()
    }
    Component.onCompleted: Qt.callLater(function() {
        ZvTestsModePicker.resolve(screen, function(mode) { exams.setResolvedMode(mode) })
    })

    ZvAppHeader {
        id: header
        objectName: "examWiseHeader"
        width: parent.width
        title: "Exam wise tests"
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestsModeSwitch { objectName: "examWiseModeSwitch"; visible: screen.switchInHeader; screenKey: "series" },
            ZvHeaderPill {
                objectName: "examWiseJourneyPill"
                visible: exams.journeyOffered
                compact: ZvTestsModeKit.journeyIconOnly(screen.width)
                label: "My Journey"
                onTap: exams.openJourney()
            },
            PracticeHistoryButton { objectName: "examWiseHistoryButton"; filter: "series" }
        ]
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: exams.mode !== ""

        ZvSpinner {
            anchors.centerIn: parent
            visible: exams.loading
            size: 28
            color: "#E8A500"
        }
        ZvLoadError {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: !exams.loading && exams.error !== ""
            error: exams.error
            onRetry: exams.retry()
        }
        // One list: the chips and the heading above the packages, which
        // are made as they scroll into view.
        ZvKeysInSight { flickable: list; margin: 12 }
        ListView {
            id: list
            objectName: "examWiseList"
            anchors.fill: parent
            visible: !exams.loading && exams.error === ""
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            topMargin: 10
            bottomMargin: 24
            spacing: 10
            // A screen of cards made ahead each way: Tab goes on from the
            // card in view to the next, which must be there.
            cacheBuffer: Math.max(0, height)
            readonly property real lineWidth: Math.min(width, 880)
            // Read here: inside the header the chips' own `screen` hides the page's.
            readonly property bool chipsForModes: screen.chipsForModes
            readonly property real side: (width - lineWidth) / 2 + 16
            header: Column {
                x: (list.width - list.lineWidth) / 2
                width: list.lineWidth
                spacing: 10
                bottomPadding: exams.packages.length > 0 ? 10 : 0
                Flickable {
                    id: chips
                    objectName: "examGroupChips"
                    visible: exams.groupChipsShown || list.chipsForModes
                    x: 16
                    width: parent.width - 32
                    height: visible ? chipRow.implicitHeight : 0
                    contentWidth: chipRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    // The chip that takes the keyboard slides into sight.
                    ZvKeysInSight { flickable: chips; margin: 12 }
                    clip: true
                    Row {
                        id: chipRow
                        spacing: 8
                        ZvTestsModeChips { objectName: "examWiseModeChips"; visible: list.chipsForModes; screenKey: "series"; inline: exams.groupChipsShown }
                        ZvChoiceChip {
                            objectName: "groupChip_all"
                            visible: exams.groupChipsShown
                            label: "All"; count: exams.modeCount
                            fontSize: 12.5
                            selected: exams.selectedGroup === ""
                            onTap: exams.selectGroup("")
                        }
                        Repeater {
                            model: exams.groupChipsShown ? exams.groups : []
                            delegate: ZvChoiceChip {
                                required property var modelData
                                objectName: "groupChip_" + modelData.key
                                label: modelData.name; count: modelData.count
                                fontSize: 12.5
                                selected: modelData.selected
                                onTap: exams.selectGroup(modelData.key)
                            }
                        }
                    }
                }
                ZvSectionHeader {
                    objectName: "examGroupHeader"
                    visible: exams.selectedGroup !== "" && exams.packages.length > 0
                    x: 16
                    width: parent.width - 32
                    title: { exams.selectedGroup; return exams.selectedGroupName() }
                    actionLabel: "See all"
                    onAction: exams.openSelectedGroup()
                }
                Text {
                    visible: exams.packages.length === 0
                    width: parent.width
                    topPadding: 60
                    horizontalAlignment: Text.AlignHCenter
                    text: "No test series here yet."
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textSecondary
                }
            }
            model: KeyedRowsModel { rows: exams.packages; keyName: "key" }
            delegate: TestSeriesPackageRow {
                required property var row
                objectName: "examPackage_" + row.id
                x: list.side
                width: list.lineWidth - 32
                pkg: row
                onTap: exams.openPackage(row.index)
            }
        }
    }
}
