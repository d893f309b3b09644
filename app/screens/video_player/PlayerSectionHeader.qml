import QtQuick
import Zolvani

// A section title with an optional count and an optional fold chevron.
Item {
    id: header
    property string title
    property var count // a number, or undefined for none
    property bool tappable: false
    property bool expanded: true
    property Item trailing: null
    signal tapped()
    readonly property bool dark: AppTheme.dark
    implicitHeight: Math.max(28, label.implicitHeight)
    Row {
        id: titleRow
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - (header.trailing ? header.trailing.width + 8 : 0)
        spacing: 6
        Text {
            id: label
            width: Math.min(implicitWidth, titleRow.width - (chevron.visible ? chevron.width + 6 : 0))
            elide: Text.ElideRight
            textFormat: Text.StyledText
            text: "<b>" + header.title + "</b>" + (typeof header.count === "number"
                  ? "<font color=\"" + PlayerChromeColors.textSecondary(header.dark) + "\"> · " + header.count + "</font>" : "")
            font.family: "Poppins"; font.pixelSize: 15
            color: PlayerChromeColors.textPrimary(header.dark)
        }
        Text {
            id: chevron
            visible: header.tappable
            text: "expand_more"
            font.family: "Material Icons Round"; font.pixelSize: 20
            color: PlayerChromeColors.textSecondary(header.dark)
            rotation: header.expanded ? 180 : 0
            Behavior on rotation { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
        }
    }
    MouseArea {
        anchors.fill: titleRow
        enabled: header.tappable
        Accessible.role: Accessible.Button
        Accessible.name: header.title
        onClicked: header.tapped()
    }
}
