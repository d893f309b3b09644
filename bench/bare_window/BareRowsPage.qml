import QtQuick

// The bare measure of a screen that shows `rows` rows: a page of plain rows
// opened through the same router and page stack as the program's screens.
Rectangle {
    objectName: "bareRowsPage"
    property int rows: 0
    color: "white"
    ListView {
        anchors.fill: parent
        model: parent.rows
        delegate: Text {
            objectName: "bareRow" + index
            required property int index
            width: ListView.view.width
            height: 48
            verticalAlignment: Text.AlignVCenter
            leftPadding: 16
            text: "Row " + (index + 1)
        }
    }
}
