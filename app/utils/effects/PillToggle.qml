import QtQuick
import Zolvani

// The segmented switch: equal segments on a pill track and a thumb behind
// the selected one. It keeps no selection: the owner sets `selected` and
// reacts to tapped(value), which also comes for the selected segment.
// `items`: a list of {value, label, icon}, icon being an optional Material
// Icons Round glyph name.
Item {
    id: toggle
    objectName: "pillToggle"

    property var items: []
    property string selected
    property real labelSize: 13
    property bool bright: false
    signal tapped(string value)

    readonly property bool dark: AppTheme.dark
    readonly property int count: items.length
    readonly property int thumbIndex: PillToggleStyle.thumbIndex(items, selected)
    readonly property real alignment: PillToggleStyle.thumbAlignment(thumbIndex, count)

    implicitWidth: 240
    implicitHeight: 32 + 8

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: PillToggleStyle.trackFill(toggle.dark, toggle.bright)
        border.width: 1
        border.color: PillToggleStyle.trackBorder(toggle.dark, toggle.bright)
        clip: true

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: 4

            Item {
                id: thumb
                objectName: "pillThumb"
                visible: toggle.thumbIndex >= 0 && toggle.count > 0
                width: toggle.count > 0 ? inner.width / toggle.count : 0
                height: inner.height
                x: (inner.width - width) * (toggle.alignment + 1) / 2
                Behavior on x {
                    enabled: !ThemeSettings.reduceMotion
                    NumberAnimation { duration: PillToggleStyle.animationMs; easing.type: Easing.OutCubic }
                }

                Rectangle {
                    visible: PillToggleStyle.thumbShadow(toggle.dark)
                    anchors.fill: parent
                    anchors.topMargin: 2
                    anchors.bottomMargin: -2
                    radius: height / 2
                    color: "#14000000"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: PillToggleStyle.thumbFill(toggle.dark)
                }
            }

            Row {
                anchors.fill: parent
                Repeater {
                    model: toggle.items
                    delegate: Item {
                        id: segment
                        required property var modelData
                        required property int index
                        readonly property bool isSelected: index === toggle.thumbIndex
                        readonly property color labelColor:
                            PillToggleStyle.labelColor(toggle.dark, toggle.bright, isSelected)
                        objectName: "pillSegment_" + modelData.value
                        width: inner.width / Math.max(1, toggle.count)
                        height: 32

                        Row {
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, segment.width - 12)
                            spacing: 5

                            Text {
                                visible: !!segment.modelData.icon
                                text: segment.modelData.icon || ""
                                font.family: "Material Icons Round"
                                font.pixelSize: 15
                                color: segment.labelColor
                                anchors.verticalCenter: parent.verticalCenter
                                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: PillToggleStyle.animationMs; easing.type: Easing.OutCubic } }
                            }
                            Text {
                                objectName: "pillLabel"
                                text: segment.modelData.label
                                textFormat: Text.PlainText
                                width: Math.min(implicitWidth,
                                                segment.width - 12 - (segment.modelData.icon ? 20 : 0))
                                elide: Text.ElideRight
                                font.family: toggle.AppTheme.data.fontFamily
                                font.pixelSize: toggle.labelSize * toggle.AppTheme.textScale
                                font.weight: Font.Bold
                                font.letterSpacing: 0.4
                                color: segment.labelColor
                                anchors.verticalCenter: parent.verticalCenter
                                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: PillToggleStyle.animationMs; easing.type: Easing.OutCubic } }
                            }
                        }

                        TapHandler { onTapped: toggle.tapped(segment.modelData.value) }
                    }
                }
            }
        }
    }
}
