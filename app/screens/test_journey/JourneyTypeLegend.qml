import QtQuick
import Zolvani

// The foot of the hero card: a row per kind of paper with its average and a
// tag per line; a tag shows or hides its line, a name all of the group's.
Column {
    id: legend
    objectName: "journeyTypeLegend"
    property JourneyPageState journey
    readonly property var model: journey ? journey.typeLegend : ({})
    readonly property bool dark: AppColors.dark
    readonly property color axis: dark ? "#7D776D" : "#9A948A"
    readonly property color strongInk: dark ? "#F7F3EA" : "#16151A"
    readonly property color grid: dark ? "#2C2A26" : "#F0ECE5"
    // The rows are made again with every change: a name or tag toggled from
    // the keyboard takes the focus back once remade, so Tab goes on from it.
    property string refocus: ""
    function toggleGroup(group, byKey) {
        refocus = byKey ? "group:" + group : ""
        journey.toggleGroup(group)
    }
    function toggleSeries(key, byKey) {
        refocus = byKey ? "tag:" + key : ""
        journey.toggleSeries(key)
    }
    function takeFocus(item, name) {
        if (refocus !== name) return
        refocus = ""
        item.forceActiveFocus(Qt.TabFocusReason)
    }
    visible: (model.rows || []).length > 0
    topPadding: 28
    leftPadding: 4
    rightPadding: 4

    Rectangle { x: -legend.leftPadding; y: -14; width: legend.width; height: 1; color: legend.grid }
    Text {
        textFormat: Text.PlainText
        width: legend.width - 8
        wrapMode: Text.Wrap
        text: "AVERAGE BY TYPE"
        color: legend.axis; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.letterSpacing: 0.6
    }
    Text {
        textFormat: Text.PlainText
        visible: text !== ""
        width: legend.width - 8
        wrapMode: Text.Wrap
        topPadding: 2
        text: legend.model.hint || ""
        color: legend.axis; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
    }
    Repeater {
        model: legend.model.rows || []
        Item {
            id: row
            required property var modelData
            required property int index
            objectName: "journeyLegendRow_" + modelData.group
            width: legend.width - 8
            // Many lines, or a name or average too wide for its slot at a
            // large text size: the name and average above the tags.
            readonly property bool stacked: modelData.stacked || name.implicitWidth > 72 || average.natural > width / 3
            readonly property real headHeight: Math.max(name.height, average.y - 11 + average.height)
            height: (stacked ? headHeight + 8 + tags.height : Math.max(headHeight, tags.height)) + 22

            Rectangle { visible: row.index > 0; width: row.width; height: 1; color: legend.grid }
            Text {
                id: name
                objectName: "journeyLegendName"
                textFormat: Text.PlainText
                y: 11
                width: row.stacked ? Math.min(implicitWidth, row.width) : 72
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                opacity: row.modelData.dimmed ? 0.45 : 1
                text: row.modelData.label
                color: legend.strongInk; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                activeFocusOnTab: true
                TapKeys.space: true
                TapKeys.onTapped: legend.toggleGroup(row.modelData.group, true)
                Component.onCompleted: legend.takeFocus(name, "group:" + row.modelData.group)
                Rectangle { anchors.fill: parent; anchors.margins: -2; visible: parent.activeFocus; color: "transparent"; border.width: 2; border.color: legend.strongInk; radius: 4 }
                TapHandler { onTapped: legend.toggleGroup(row.modelData.group, false) }
                Accessible.role: Accessible.Button
                Accessible.name: row.modelData.label + ": show or hide all its lines"
            }
            Row {
                id: average
                objectName: "journeyLegendAverage"
                readonly property real natural: figureMetrics.advanceWidth + unitMetrics.advanceWidth
                // Both parts shrink alike when the row is narrower than they are.
                readonly property real share: natural > 0 ? Math.min(1, row.width / natural) : 1
                y: row.stacked && name.implicitWidth + 6 + natural > row.width ? 11 + name.height + 2 : 11
                anchors.right: parent.right
                opacity: row.modelData.dimmed ? 0.45 : 1
                TextMetrics { id: figureMetrics; text: row.modelData.figure; font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold }
                TextMetrics { id: unitMetrics; text: row.modelData.unit; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale }
                Text {
                    id: figure
                    textFormat: Text.PlainText
                    text: row.modelData.figure
                    color: legend.strongInk; font.family: "Poppins"; font.pixelSize: Math.max(1, Math.floor(14 * AppTheme.textScale * average.share)); font.weight: Font.DemiBold
                }
                Text {
                    id: unit
                    textFormat: Text.PlainText
                    anchors.baseline: figure.baseline
                    text: row.modelData.unit
                    color: legend.axis; font.family: "Poppins"; font.pixelSize: Math.max(1, Math.floor(12 * AppTheme.textScale * average.share))
                }
            }
            Flow {
                id: tags
                x: row.stacked ? 0 : 78
                y: row.stacked ? 11 + row.headHeight + 8 : 11
                width: row.stacked ? row.width : row.width - 78 - 6 - average.width
                spacing: 3
                Repeater {
                    model: row.modelData.tags
                    Rectangle {
                        id: tag
                        required property var modelData
                        readonly property var look: legend.dark ? modelData.dark : modelData.light
                        objectName: "journeyTag_" + modelData.key
                        width: Math.min(tagText.implicitWidth + 10, tags.width)
                        height: tagText.implicitHeight + 6
                        radius: 6
                        color: look.fill
                        border.width: activeFocus ? 2 : 1
                        border.color: activeFocus ? legend.strongInk : look.border
                        Behavior on color { ColorAnimation { duration: AppTheme.reduceMotion ? 0 : 150 } }
                        activeFocusOnTab: true
                        TapKeys.space: true
                        TapKeys.onTapped: legend.toggleSeries(modelData.key, true)
                        Component.onCompleted: legend.takeFocus(tag, "tag:" + modelData.key)
                        Text {
                            id: tagText
                            textFormat: Text.PlainText
                            x: 5; y: 3
                            width: tag.width - 10
                            elide: Text.ElideRight
                            text: tag.modelData.label
                            font.family: "Poppins"; font.pixelSize: 10 * AppTheme.textScale; font.weight: Font.DemiBold
                            font.strikeout: tag.modelData.hidden
                            color: tag.look.ink
                        }
                        TapHandler { onTapped: legend.toggleSeries(tag.modelData.key, false) }
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: modelData.label
                        Accessible.checked: !modelData.hidden
                    }
                }
            }
        }
    }
}
