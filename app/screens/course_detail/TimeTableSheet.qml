import QtQuick
import QtQuick.Layouts
import Zolvani

// The course's time table in a sheet: one row per class slot with its clock,
// range and length; the course's note when it has no slots.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: sheet
    objectName: "timeTableSheet"
    property var pageState
    width: parent ? parent.width : 360
    spacing: 8

    ZvSheetHeader {
        width: parent.width
        title: "Time Table"
        subtitle: (sheet.pageState.course.title || "").trim()
        showClose: true
    }
    Text {
        objectName: "timeTableEmpty"
        visible: sheet.pageState.timeTable.length === 0
        width: parent.width
        topPadding: 24; bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: sheet.pageState.timeTableEmptyText
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
    // The sheet's scroll view, where the rows are made as they come.
    property Flickable scroller: null
    Component.onCompleted: {
        let p = parent
        while (p && !(p instanceof Flickable)) p = p.parent
        scroller = p
    }
    ZvSizedRows {
        width: parent.width
        scroller: sheet.scroller
        model: sheet.pageState.timeTable
        heightOf: function() { return 68 }
            delegate: Item {
                required property var modelData
                required property int index
                objectName: "timeSlotRow_" + index
                width: sheet.width
                height: Math.max(68, slotColumn.implicitHeight + 24)
                Rectangle { visible: !modelData.first; width: parent.width; height: 1; color: cd.hairline }
                RowLayout {
                    anchors { fill: parent; topMargin: 10; bottomMargin: 10 }
                    spacing: 14
                    Rectangle {
                        Layout.alignment: Qt.AlignVCenter
                        width: 56; height: 48; radius: 12
                        color: cd.indigoSoft
                        Column {
                            anchors.centerIn: parent
                            visible: modelData.hasStart
                            Text { objectName: "slotClock"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.clock; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.Bold; color: cd.indigo }
                            Text { objectName: "slotMeridiem"; anchors.horizontalCenter: parent.horizontalCenter; visible: modelData.meridiem.length > 0; text: modelData.meridiem; textFormat: Text.PlainText; font.pixelSize: 10; font.weight: Font.Bold; color: cd.indigo }
                        }
                        Text { anchors.centerIn: parent; visible: !modelData.hasStart; text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.indigo }
                    }
                    ColumnLayout {
                        id: slotColumn
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            objectName: "slotTopic"
                            Layout.fillWidth: true
                            text: modelData.topic
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 14; font.weight: Font.Bold
                            color: cd.ink
                        }
                        Text {
                            objectName: "slotFacts"
                            visible: modelData.facts.length > 0
                            Layout.fillWidth: true
                            text: modelData.facts
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
    }
}
