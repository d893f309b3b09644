import QtQuick
import Zolvani

// A teacher's profile block under the header card: the experience pill, the
// description (four lines until "Read more") and the content counts.
Column {
    id: details
    property string description
    property var experience
    property var classes
    property var studyMaterial
    property var tests
    property var subject
    objectName: "teacherProfileDetails"
    readonly property bool showsDescription: CatalogueDisplayKit.showsDescription(description, subject)
    readonly property bool showsPill: CatalogueDisplayKit.experienceLine(experience) !== ""
    readonly property var statistics: CatalogueDisplayKit.statistics(classes, studyMaterial, tests)
    readonly property bool empty: !showsDescription && !showsPill && statistics.length === 0
    visible: !empty
    spacing: 0

    Item { width: 1; height: 12 }
    TeacherExperiencePill { experience: details.experience; visible: details.showsPill }
    Item { width: 1; height: 10; visible: details.showsPill && details.showsDescription }
    Column {
        id: descriptionBlock
        objectName: "teacherDescription"
        visible: details.showsDescription
        width: details.width
        property bool expanded: false
        // Only the student's own "Read more" or "Show less" animates.
        property bool toggled: false
        function toggle() { toggled = true; expanded = !expanded }
        readonly property bool overflows: measure.lineCount > 4
        Text {
            id: measure
            visible: false
            width: parent.width
            text: details.description.trim()
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12.5 * AppTheme.textScale
            lineHeight: 1.45
        }
        Item {
            width: parent.width
            height: shown.height
            clip: true
            Behavior on height { enabled: descriptionBlock.toggled && !AppTheme.reduceMotion; NumberAnimation { duration: 200 } }
            Text {
                id: shown
                width: parent.width
                text: details.description.trim()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: descriptionBlock.expanded ? 100000 : 4
                elide: Text.ElideRight
                font.pixelSize: 12.5 * AppTheme.textScale
                lineHeight: 1.45
                color: AppColors.textSecondaryStrong
            }
        }
        Text {
            objectName: "teacherReadMore"
            visible: descriptionBlock.overflows
            topPadding: 4
            text: descriptionBlock.expanded ? "Show less" : "Read more"
            font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: descriptionBlock.toggle()
            TapHandler { onTapped: descriptionBlock.toggle() }
        }
    }
    Item { width: 1; height: 12; visible: details.statistics.length > 0 }
    Rectangle { width: details.width; height: 1; color: AppColors.divider; visible: details.statistics.length > 0 }
    Item { width: 1; height: 10; visible: details.statistics.length > 0 }
    Row {
        objectName: "teacherStatistics"
        visible: details.statistics.length > 0
        width: details.width
        Repeater {
            model: details.statistics
            Item {
                required property var modelData
                required property int index
                width: details.width / details.statistics.length
                height: cell.implicitHeight
                Rectangle {
                    visible: index > 0
                    width: 1; height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppColors.divider
                }
                Column {
                    id: cell
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.count + "+"
                        textFormat: Text.PlainText
                        font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.ExtraBold
                        color: AppColors.textPrimary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 11 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                }
            }
        }
    }
}
