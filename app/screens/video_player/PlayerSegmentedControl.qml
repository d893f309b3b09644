import QtQuick
import Zolvani

// A rounded switch of equal segments; it reports taps and changes nothing
// itself: the caller owns the selected index.
Rectangle {
    id: control
    property var segments: [] // [{ icon, label }]
    property int selectedIndex: 0
    signal changed(int index)
    readonly property bool dark: AppTheme.dark
    implicitHeight: 38
    radius: 12
    color: PlayerChromeColors.neutralSurface(dark)

    Row {
        anchors.fill: parent
        anchors.margins: 3
        Repeater {
            model: control.segments
            delegate: Rectangle {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: index === control.selectedIndex
                objectName: "playerSegment_" + index
                width: (control.width - 6) / Math.max(1, control.segments.length)
                height: parent.height
                radius: 10
                color: selected ? (control.dark ? "#3A3A40" : "#FFFFFF") : "transparent"
                border.width: selected && !control.dark ? 1 : 0
                border.color: "#E6E3DC"
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 150 } }
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selected: selected
                // Reached by Tab and picked by Enter or Space, like a tap; the
                // ring shows only then, since a tap never gives it focus.
                activeFocusOnTab: true
                readonly property bool visualFocus: activeFocus
                TapKeys.space: true
                TapKeys.onTapped: control.changed(segment.index)
                ZvFocusRing { cornerRadius: 10 }
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, segment.width - 8)
                    spacing: 6
                    Text {
                        id: icon
                        text: segment.modelData.icon
                        font.family: "Material Icons Round"; font.pixelSize: 16
                        color: segment.selected ? PlayerChromeColors.goldText(control.dark) : PlayerChromeColors.textSecondary(control.dark)
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                    Text {
                        width: Math.min(implicitWidth, segment.width - icon.width - 14)
                        text: segment.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight; maximumLineCount: 1
                        font.family: "Poppins"; font.pixelSize: 13
                        font.weight: segment.selected ? Font.Bold : Font.Normal
                        color: segment.selected ? PlayerChromeColors.textPrimary(control.dark) : PlayerChromeColors.textSecondary(control.dark)
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: control.changed(segment.index) }
            }
        }
    }
}
