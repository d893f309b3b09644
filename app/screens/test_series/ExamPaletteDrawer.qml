import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The exam layout's question palette: the student, the legend of the five
// answer states, the section's tiles, its counts, and the buttons of the
// section and the test. It changes nothing but the visit flag of a tapped
// tile (through the state).
T.Drawer {
    id: drawer
    objectName: "paletteDrawer"

    required property var testState
    property int revision: 0
    property bool isLight: true
    readonly property var provider: testState.provider
    readonly property color navy: "#151F42"
    readonly property color ink: isLight ? "black" : "white"
    readonly property color divider: isLight ? "#D4CAB6" : "white"
    readonly property size windowSize: parent ? Qt.size(parent.width, parent.height) : Qt.size(400, 700)
    readonly property int columns: Responsive.paletteColumns(windowSize)
    readonly property bool skip: (revision, testState.isSkip)
    // What it shows is made when the palette first opens, not with the
    // paper: the screen asks for the paper before anything it does not
    // show at once is built.
    property bool contentWanted: false
    onAboutToShow: contentWanted = true
    signal symbols()
    signal instructions()
    signal submitSection()
    signal submitTest()

    enter: ZvDrawerSlide {}
    exit: ZvDrawerSlide {}
    edge: Qt.RightEdge
    width: Responsive.drawerWidth(windowSize, 304)
    height: parent ? parent.height : 0
    interactive: opened
    modal: true
    // By keyboard: it opens on the current question's tile, Tab walks the
    // tiles and buttons, Enter jumps or presses, Escape closes.
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: "#66000000" }
    background: Rectangle { color: drawer.isLight ? "white" : AppColors.backgroundColor }

    component Divider: Rectangle { width: parent ? parent.width : 0; height: 1; color: drawer.divider }
    component CountRow: Item {
        id: countRow
        property string label
        property int count
        width: parent ? parent.width : 0
        height: 32
        Text {
            anchors.left: parent.left; anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: countRow.label; font.pixelSize: 14; color: drawer.ink
        }
        Rectangle {
            anchors.right: parent.right; anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(28, countText.implicitWidth + 12); height: 22; radius: 4
            color: "#FFFF00"
            Text {
                id: countText
                objectName: "count_" + countRow.label.replace(/ /g, "_")
                anchors.centerIn: parent
                text: countRow.count
                font.pixelSize: 13; font.weight: Font.DemiBold; color: "#FF0000"
            }
        }
    }
    component FooterButton: T.Button {
        id: fb
        property bool outlined: false
        height: 40
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Accessible.name: text
        ZvFocusRing { cornerRadius: 4 }
        contentItem: Text {
            text: fb.text; font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            color: fb.outlined ? (drawer.isLight ? Qt.rgba(0, 0, 0, 0.4) : "white") : "white"
        }
        background: Rectangle {
            radius: 4
            color: fb.outlined ? "transparent" : drawer.navy
            border.width: fb.outlined ? 1 : 0
            border.color: drawer.isLight ? Qt.rgba(0, 0, 0, 0.4) : "white"
        }
    }

    contentItem: Loader {
        active: drawer.contentWanted
        sourceComponent: Component {
            Item {
                visible: !drawer.testState.isLoading && drawer.testState.isQuestionAvailable
                Keys.onEscapePressed: drawer.close()
                Flickable {
                    id: scroller
                    anchors.top: parent.top
                    anchors.bottom: footer.top
                    width: parent.width
                    contentHeight: content.implicitHeight
                    clip: true
                    Column {
                        id: content
                        width: scroller.width
                        Item {
                            width: parent.width
                            height: 56
                            Row {
                                anchors.left: parent.left; anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                Item {
                                    width: 24; height: 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    Image {
                                        id: picture
                                        anchors.fill: parent
                                        source: drawer.testState.userPicture
                                        visible: status === Image.Ready
                                        fillMode: Image.PreserveAspectCrop
                                    }
                                    Text {
                                        visible: picture.status !== Image.Ready
                                        anchors.centerIn: parent
                                        text: "person_pin"; font.family: "Material Icons Round"; font.pixelSize: 24
                                        color: drawer.ink
                                    }
                                }
                                Text {
                                    objectName: "drawerUserName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: drawer.testState.userName
                                    font.bold: true; font.pixelSize: 15; color: drawer.ink
                                }
                            }
                            T.ToolButton {
                                objectName: "drawerCloseButton"
                                anchors.right: parent.right; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32; height: 32
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                Accessible.name: "Close"
                                onClicked: drawer.close()
                                ZvFocusRing { cornerRadius: 12; anchors.margins: 1 }
                                contentItem: Text {
                                    text: "close"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "white"
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                }
                                background: Rectangle { width: 24; height: 24; radius: 12; anchors.centerIn: parent; color: "#DE2B5F" }
                                C.ToolTip.visible: hovered
                                C.ToolTip.text: "Close"
                            }
                        }
                        Divider {}
                        Flow {
                            width: parent.width
                            padding: 12
                            spacing: 10
                            Repeater {
                                model: [["#4CAF50", "Answered"], ["#0000FF", "Not answered"], ["#F44336", "Marked"],
                                        ["#FFEB3B", "Marked & answered"], ["#D6D6D6", "Not visited"]]
                                Row {
                                    required property var modelData
                                    spacing: 6
                                    // The tiles' own shape, with the arrow of the marked states.
                                    PaletteTile {
                                        width: 18; height: marked ? 24 : 14
                                        anchors.verticalCenter: parent.verticalCenter
                                        number: 0
                                        color: parent.modelData[0]
                                        marked: parent.modelData[1].startsWith("Marked")
                                    }
                                    Text { text: parent.modelData[1]; font.pixelSize: 12; color: drawer.ink; anchors.verticalCenter: parent.verticalCenter }
                                }
                            }
                        }
                        Divider {}
                        Text {
                            objectName: "drawerSectionName"
                            width: parent.width
                            topPadding: 8; bottomPadding: 8
                            horizontalAlignment: Text.AlignHCenter
                            text: (drawer.revision, drawer.testState.storedSectionName(drawer.testState.sectionIndex))
                            font.pixelSize: 15; font.bold: true; color: drawer.ink
                            wrapMode: Text.Wrap
                        }
                        Divider {}
                        GridView {
                            id: grid
                            objectName: "paletteGrid"
                            x: 12
                            width: parent.width - 24
                            height: (drawer.parent ? drawer.parent.height : 700) / 3
                            clip: true
                            readonly property real gap: 12
                            cellWidth: width / drawer.columns
                            cellHeight: (cellWidth - gap) / 1.25 + gap
                            model: (drawer.revision, drawer.testState.questionCount)
                            // Tab walks the tiles, the arrows move between them too; the
                            // grid keeps the focused one in view.
                            keyNavigationEnabled: true
                            onCurrentIndexChanged: if (activeFocus && currentItem && !currentItem.activeFocus) currentItem.forceActiveFocus(Qt.TabFocusReason)
                            delegate: T.AbstractButton {
                                id: cell
                                required property int index
                                objectName: "paletteCell" + index
                                width: grid.cellWidth; height: grid.cellHeight
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                Accessible.role: Accessible.Button
                                Accessible.name: "Question " + (index + 1)
                                onActiveFocusChanged: if (activeFocus) grid.currentIndex = index
                                onClicked: drawer.testState.jumpToQuestion(index)
                                PaletteTile {
                                    id: tile
                                    objectName: "paletteTile" + cell.index
                                    y: grid.gap / 2
                                    width: grid.cellWidth - grid.gap
                                    height: grid.cellHeight - grid.gap
                                    number: cell.index + 1
                                    color: (drawer.revision, drawer.testState.paletteTileColor(cell.index))
                                    textColor: (drawer.revision, drawer.testState.paletteTileTextColor(cell.index))
                                    marked: (drawer.revision, drawer.testState.isMarked(cell.index))
                                }
                                ZvFocusRing { control: cell; cornerRadius: 4; anchors.fill: tile }
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 36
                            color: drawer.isLight ? "#C0C0C0" : "#2C2C2E"
                            Text {
                                objectName: "sectionAnalysisBand"
                                anchors.centerIn: parent
                                width: parent.width - 16
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideMiddle
                                text: (drawer.revision, drawer.testState.sectionName(drawer.testState.sectionIndex)) + " analysis"
                                textFormat: Text.PlainText
                                font.bold: true; font.pixelSize: 14; color: drawer.ink
                            }
                        }
                        // One row per state of the legend: together they count every question once.
                        CountRow { label: "Answered"; count: (drawer.revision, drawer.provider.answeredCount) }
                        CountRow { label: "Not answered"; count: (drawer.revision, drawer.provider.notAnsweredCount) }
                        CountRow { label: "Marked"; count: (drawer.revision, drawer.provider.markedCount) }
                        CountRow { label: "Marked & answered"; count: (drawer.revision, drawer.provider.markedAnsweredCount) }
                        CountRow { label: "Not visited"; count: (drawer.revision, drawer.provider.notVisitedCount) }
                        Item { width: 1; height: 16 }
                    }
                }
                Column {
                    id: footer
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    x: 12
                    width: parent.width - 24
                    spacing: 8
                    Row {
                        width: parent.width
                        spacing: 8
                        FooterButton { objectName: "symbolsButton"; outlined: true; width: (parent.width - 8) / 2; text: "Symbols"; onClicked: drawer.symbols() }
                        FooterButton { objectName: "instructionsButton"; outlined: true; width: (parent.width - 8) / 2; text: "Instructions"; onClicked: drawer.instructions() }
                    }
                    FooterButton {
                        objectName: "submitSectionButton"
                        visible: (drawer.revision, drawer.testState.isSubmitSection)
                        width: parent.width
                        text: "Submit this section"
                        onClicked: drawer.submitSection()
                    }
                    FooterButton {
                        objectName: "submitTestButton"
                        width: parent.width
                        text: "Submit Test"
                        onClicked: drawer.submitTest()
                    }
                }
                Connections {
                    target: drawer
                    function onOpened() {
                        grid.currentIndex = drawer.testState.questionIndex
                        // A current index set from outside does not move the
                        // view: the tile with the focus must be in sight.
                        grid.positionViewAtIndex(grid.currentIndex, GridView.Contain)
                        if (grid.currentItem) grid.currentItem.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
        }
    }
}
