import QtQuick
import Zolvani

// A teacher's experience as a small red-toned pill; nothing for a blank or
// placeholder value.
Rectangle {
    id: pill
    property var experience
    property bool compact: false
    readonly property string line: CatalogueDisplayKit.experienceLine(experience)
    objectName: "teacherExperiencePill"
    visible: line !== ""
    readonly property color ink: AppColors.dark ? "#FF8A8E" : "#C62828"
    implicitWidth: visible ? content.implicitWidth + 2 * (compact ? 7 : 10) : 0
    implicitHeight: visible ? content.implicitHeight + 2 * (compact ? 4 : 5) : 0
    width: implicitWidth; height: implicitHeight
    radius: 10
    color: AppColors.withOpacity(ink, 0.12)
    Row {
        id: content
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.parent ? pill.parent.width - 2 * (pill.compact ? 7 : 10) : implicitWidth)
        spacing: pill.compact ? 4 : 5
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "work"
            font.family: "Material Icons Round"
            font.pixelSize: pill.compact ? 12 : 13
            color: pill.ink
        }
        Text {
            objectName: "teacherExperienceText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.line
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: (pill.compact ? 11 : 11.5) * AppTheme.textScale
            font.weight: Font.Bold
            color: pill.ink
        }
    }
}
