import QtQuick
import QtQuick.Templates as T
import Zolvani

// The question palette on the right: who is taking the test, the legend of
// the five states with the current section's counts, the section's name,
// one cell per question, and the buttons of the section and the test.
T.Drawer {
    id: drawer
    objectName: "paletteDrawer"

    required property var testState
    property int revision: 0
    property bool isLight: true
    readonly property var provider: testState.provider
    readonly property color navy: "#151F42"
    readonly property color paneColor: isLight ? "#A5DCE8" : AppTheme.data.dialogBackground
    // What it shows is made when the palette first opens: a paper of
    // hundreds of questions would otherwise build its cells before the first
    // question shows, and the rest before the screen asks for its paper, for
    // a drawer most openings of the screen never pull out.
    property bool contentWanted: false
    onAboutToShow: contentWanted = true
    signal questionPaper()
    signal instructions()
    signal submitSection()
    signal submitTest()

    // One state of the legend: its icon with the count on it, then its name.
    component LegendEntry: Row {
        id: entry
        property string icon
        property string label
        property int count
        property bool darkCount: false
        property color textColor: "black"
        spacing: 6
        Image {
            width: 30; height: 30
            source: "qrc:/assets/icons/" + entry.icon
            Text {
                anchors.centerIn: parent
                text: entry.count
                textFormat: Text.PlainText
                color: entry.darkCount ? "black" : "white"
                font.bold: true; font.pixelSize: 12
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: entry.textColor
        }
    }

    enter: ZvDrawerSlide {}
    exit: ZvDrawerSlide {}
    edge: Qt.RightEdge
    width: parent ? Responsive.drawerWidth(Qt.size(parent.width, parent.height), 355.15) : 355.15
    height: parent ? parent.height : 0
    interactive: opened
    modal: true
    // By keyboard: it opens on the current question's cell, Tab walks the
    // cells and buttons, Enter jumps or presses, Escape closes.
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: "#66000000" }

    background: Rectangle { color: drawer.paneColor }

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
                    // The cell with the focus stays in view.
                    ZvKeysInSight { flickable: scroller; margin: 8 }
                    Column {
                        id: content
                        width: scroller.width
                        Item {
                            width: parent.width
                            height: 64
                            Row {
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                Rectangle {
                                    width: 40; height: 40; radius: 20; color: drawer.navy
                                    clip: true
                                    Text {
                                        anchors.centerIn: parent
                                        text: "person"; font.family: "Material Icons Round"; font.pixelSize: 26; color: "white"
                                    }
                                    Image {
                                        anchors.fill: parent
                                        source: drawer.testState.userPicture
                                        visible: status === Image.Ready
                                        fillMode: Image.PreserveAspectCrop
                                    }
                                }
                                Text {
                                    objectName: "drawerUserName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: drawer.testState.userName
                                    font.bold: true; font.pixelSize: 16
                                    color: drawer.isLight ? "black" : "white"
                                }
                            }
                            T.AbstractButton {
                                objectName: "drawerCloseButton"
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26; height: 26
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                Accessible.role: Accessible.Button
                                Accessible.name: "Close"
                                onClicked: drawer.close()
                                background: Rectangle { radius: 13; color: "#DE2B5F" }
                                contentItem: Text {
                                    text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white"
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                }
                                ZvFocusRing { cornerRadius: 13 }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: drawer.navy }

                        // Legend.
                        Column {
                            width: parent.width
                            padding: 10
                            spacing: 8
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 10
                                LegendEntry { objectName: "legendAnswered"; icon: "ic_answered.png"; label: "Answered"; count: drawer.provider.answeredCount; textColor: drawer.isLight ? "black" : "white" }
                                LegendEntry { objectName: "legendMarked"; icon: "ic_marked.png"; label: "Marked"; count: drawer.provider.markedCount; textColor: drawer.isLight ? "black" : "white" }
                                LegendEntry { objectName: "legendNotVisited"; icon: "ic_not_visited.png"; label: "Not Visited"; count: drawer.provider.notVisitedCount; darkCount: true; textColor: drawer.isLight ? "black" : "white" }
                            }
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 10
                                LegendEntry { objectName: "legendMarkedAnswered"; icon: "ic_marked_answered.png"; label: "Marked & Answered"; count: drawer.provider.markedAnsweredCount; textColor: drawer.isLight ? "black" : "white" }
                                LegendEntry { objectName: "legendNotAnswered"; icon: "ic_not_answered.png"; label: "Not Answered"; count: drawer.provider.notAnsweredCount; textColor: drawer.isLight ? "black" : "white" }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: drawer.navy }
                        Rectangle {
                            width: parent.width
                            height: 36
                            color: drawer.isLight ? "white" : "black"
                            Row {
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                Text { text: "SECTION : "; font.bold: true; font.pixelSize: 13; color: drawer.isLight ? "black" : "white" }
                                Text {
                                    objectName: "drawerSectionName"
                                    textFormat: Text.PlainText
                                    text: (drawer.revision, drawer.testState.sectionName(drawer.provider.sectionIndex))
                                    font.pixelSize: 13; color: "grey"
                                }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: drawer.navy }

                        Grid {
                            id: grid
                            objectName: "paletteGrid"
                            columns: Responsive.paletteColumns(Qt.size(drawer.parent ? drawer.parent.width : 400, drawer.parent ? drawer.parent.height : 800))
                            readonly property real cell: scroller.width / columns
                            Repeater {
                                id: cells
                                model: drawer.testState.questionCount
                                T.AbstractButton {
                                    required property int index
                                    objectName: "paletteCell" + index
                                    width: grid.cell; height: grid.cell
                                    focusPolicy: Qt.TabFocus
                                    TapKeys.onTapped: clicked()
                                    Accessible.role: Accessible.Button
                                    Accessible.name: "Question " + (index + 1) + ", " + stateLabel
                                    onClicked: drawer.testState.jumpToQuestion(index)
                                    ZvFocusRing { cornerRadius: 4; anchors.margins: 2 }
                                    readonly property string stateLabel: (drawer.revision, drawer.testState.questionStateLabel(index))
                                    Image {
                                        anchors.fill: parent
                                        anchors.margins: 6
                                        source: (drawer.revision, drawer.testState.questionIcon(index))
                                    }
                                    Text {
                                        anchors.centerIn: parent
                                        text: index + 1
                                        font.bold: true; font.pixelSize: 13
                                        color: parent.stateLabel === "Not Visited" ? "black" : "white"
                                    }
                                }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: drawer.navy }
                    }
                }

                Column {
                    id: footer
                    anchors.bottom: parent.bottom
                    width: parent.width
                    padding: 10
                    spacing: 8
                    Row {
                        spacing: 8
                        width: parent.width - 20
                        TestFooterButton {
                            objectName: "questionPaperButton"
                            width: (parent.width - 8) / 2
                            outlined: true
                            accent: drawer.navy
                            text: "Question Paper"
                            onClicked: drawer.questionPaper()
                        }
                        TestFooterButton {
                            objectName: "instructionsButton"
                            width: (parent.width - 8) / 2
                            outlined: true
                            accent: drawer.navy
                            text: "Instructions"
                            onClicked: drawer.instructions()
                        }
                    }
                    TestFooterButton {
                        objectName: "submitSectionButton"
                        visible: (drawer.revision, drawer.testState.isSubmitSection)
                        width: parent.width - 20
                        text: "Submit This Section"
                        onClicked: drawer.submitSection()
                    }
                    TestFooterButton {
                        objectName: "submitTestButton"
                        width: parent.width - 20
                        text: "Submit Test"
                        onClicked: drawer.submitTest()
                    }
                }
                Connections {
                    target: drawer
                    function onOpened() {
                        const cell = cells.itemAt(drawer.testState.questionIndex)
                        if (cell) cell.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
        }
    }
}
