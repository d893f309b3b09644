import QtQuick
import Zolvani

// A section heading: the brand bar, the title in capitals, an optional trailing element.
Item {
    id: heading
    property string title
    property Component trailing: null
    width: parent ? parent.width : 360
    implicitHeight: 30 + Math.max(titleText.implicitHeight, trail.implicitHeight) + 10
    Accessible.role: Accessible.Heading
    Accessible.name: title
    Rectangle {
        id: bar
        y: 30 + (titleText.implicitHeight - 3) / 2
        width: 14; height: 3; radius: 1.5
        gradient: AnalysisColors.brandBar
    }
    Text {
        id: titleText
        x: bar.width + 8; y: 30
        width: heading.width - x - trail.width - 8
        text: heading.title.toUpperCase()
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; font.letterSpacing: 1.2
        color: AppColors.textSecondary
        elide: Text.ElideRight
    }
    Loader {
        id: trail
        anchors.right: parent.right
        anchors.verticalCenter: titleText.verticalCenter
        sourceComponent: heading.trailing
    }
}
