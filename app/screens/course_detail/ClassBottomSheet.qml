import QtQuick
import QtQuick.Layouts
import Zolvani

// The frame of the small sheets about one class (its tests, its PDFs): a
// drag handle, the heading, the class title and the cards, which scroll when
// they do not fit. As tall as its content, at most `maxHeight`.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: frame
    property string heading
    property string classTitle
    property alias classTitleName: classTitleText.objectName
    property real maxHeight: 600
    // The cards, one under the other.
    default property alias cards: cardColumn.data
    color: AppColors.surface
    radius: 20
    height: Math.min(maxHeight, content.implicitHeight + 24)

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        spacing: 10
        Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
        Text { text: frame.heading; font.pixelSize: 17; font.weight: Font.Bold; color: frame.cd.ink }
        Text {
            id: classTitleText
            Layout.fillWidth: true
            text: frame.classTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(cardColumn.implicitHeight, frame.maxHeight - 110)
            contentHeight: cardColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: cardColumn
                width: parent.width
                spacing: 10
            }
        }
    }
}
