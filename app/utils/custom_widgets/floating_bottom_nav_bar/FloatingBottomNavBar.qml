import QtQuick
import QtQuick.Templates as T
import ClearPane
import Zolvani

// The navigation of narrow windows: a pill of frosted glass floating above
// the bottom edge, one slot per entry, a thin indicator sliding over the
// selected slot, and the courses entry as a round button rising out of it.
Item {
    id: bar
    objectName: "floatingBottomNavBar"
    property var items: []
    property int currentId: 0
    signal selected(int id)

    readonly property bool dark: bar.AppColors.dark
    readonly property int count: items.length
    readonly property real slotWidth: NavBarRules.slotWidth(width - 32, count)
    readonly property int selectedPosition: NavBarRules.positionOf(items, currentId)
    readonly property int raisedPosition: NavBarRules.raisedPosition(items)
    readonly property var glassSettings: ZvGlass.settings(dark, GlassPreferences.frost, false)
    readonly property real halo: NavBarRules.haloFor(glassSettings)
    readonly property color haloColor: dark ? "#1C1C1F" : "white"
    readonly property real textScale: bar.AppTheme.textScale
    readonly property real labelSize: NavBarRules.labelSizeFor(items, slotWidth, textScale)
    readonly property int animationTime: ThemeSettings.reduceMotion ? 0 : 260
    // Moves animate only while the bar is shown: a hidden bar (a wide
    // window) or one being taken down jumps, and no animation outlives it.
    readonly property bool animates: animationTime > 0 && visible
    readonly property color raisedAccent: dark ? "#F1C760" : "#8A5A00"

    height: 80
    // Page repaints do not repaint the bar: drawn once into a texture, it is
    // then only composed. The software scene graph draws such a layer again
    // at every frame of the window; drawn directly there instead, the bar
    // showed the icons of the home's shortcut tiles in its glass once the
    // home was scrolled to its end, so it keeps its layer there too.
    layer.enabled: true

    Item {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        // Catches the taps no slot takes (the margins at both ends).
        MouseArea {
            objectName: "barTapCatcher"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 56
            Accessible.ignored: true
            onClicked: mouse => {
                const position = NavBarRules.slotAt(mouse.x, bar.slotWidth, bar.count)
                if (position >= 0) bar.selected(bar.items[position].id)
            }
        }

        LiquidGlass {
            id: glass
            objectName: "barGlass"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 56
            radius: 28
            settings: bar.glassSettings

            Item {
                id: body
                LiquidGlassHalo {
                    objectName: "barHalo"
                    anchors.fill: parent
                    strength: bar.halo
                    color: bar.haloColor
                    glowRadius: 0.85
                    glow: 0
                    haloBlur: 12
                }
                Repeater {
                    model: bar.items
                    delegate: NavSlot {
                        required property var modelData
                        required property int index
                        x: 4 + index * bar.slotWidth
                        width: bar.slotWidth
                        height: body.height
                        item: modelData
                    }
                }
            }
        }

        Item {
            objectName: "barIndicator"
            x: NavBarRules.indicatorX(bar.selectedPosition, bar.slotWidth)
            // At the top edge of the glass body; it stays clear of the
            // pill's rounded ends, so it needs no clip of its own.
            y: glass.y
            width: 0.4 * bar.slotWidth
            height: 2.5
            clip: true
            opacity: bar.selectedPosition >= 0 && bar.selectedPosition !== bar.raisedPosition ? 1 : 0
            Behavior on x {
                enabled: bar.animates
                NumberAnimation { duration: bar.animationTime; easing.type: Easing.OutCubic }
            }
            Behavior on opacity {
                enabled: bar.animates
                NumberAnimation { duration: bar.animationTime }
            }
            Rectangle {
                y: -3
                width: parent.width
                height: parent.height + 3
                radius: 3
                color: bar.dark ? "#FFD400" : "#8A6420"
            }
        }

        Loader {
            objectName: "barRaisedBox"
            active: bar.raisedPosition >= 0
            x: bar.raisedPosition * bar.slotWidth + 4
            y: 8
            width: bar.slotWidth
            height: parent.height - 8
            sourceComponent: Item {
                readonly property var entry: bar.items[bar.raisedPosition]
                RaisedButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    entry: parent.entry
                }
                MouseArea {
                    anchors.fill: parent
                    Accessible.ignored: true
                    onClicked: bar.selected(parent.entry.id)
                }
            }
        }
    }

    component NavSlot: T.AbstractButton {
        id: slot
        property var item: ({})
        readonly property bool current: item.id === bar.currentId
        readonly property bool raised: !!item.isRaised
        readonly property color tint: current ? (raised ? bar.raisedAccent : bar.AppColors.textPrimary)
                                              : bar.AppColors.withOpacity(bar.AppColors.textPrimary, 0.75)
        readonly property string labelLine: NavBarRules.labelText(item)
        readonly property int weight: current ? Font.Bold : Font.DemiBold
        readonly property real fitted: NavBarRules.fitLabelSize(labelLine, bar.labelSize, current ? 700 : 600,
                                                                width - 4, bar.textScale)
        objectName: "barEntry" + item.id
        // The shell's sections are Tab stops after the page's controls, so a
        // student on the keyboard reaches every section, the profile too. A
        // tap is the slot's own (its mouse area below), and gives no focus.
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: bar.selected(item.id)

        Accessible.role: Accessible.Button
        Accessible.name: NavBarRules.semanticLabel(item)
        Accessible.checkable: true
        Accessible.checked: current
        Accessible.onPressAction: bar.selected(item.id)

        LiquidGlassHalo {
            anchors.fill: parent
            strength: bar.halo
            color: bar.haloColor
            glowRadius: 0.8
            glow: 0.6
            haloBlur: 0
            Item {
                Item {
                    id: iconBox
                    y: 8
                    width: parent.width
                    height: 26
                    Accessible.ignored: true
                    Loader {
                        anchors.centerIn: parent
                        sourceComponent: slot.raised ? null : slot.item.isAvatar ? avatarIcon : glyphIcon
                    }
                    Component {
                        id: avatarIcon
                        NavAvatar { item: slot.item; color: slot.tint; size: 26 }
                    }
                    Component {
                        id: glyphIcon
                        NavGlyph { width: 22; height: 22; asset: slot.item.iconAsset || ""; color: slot.tint }
                    }
                }
                Row {
                    id: labelRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: iconBox.y + iconBox.height + 3
                    Text {
                        id: label
                        objectName: "barLabel"
                        width: Math.min(implicitWidth, slot.width - 4 - (badge.visible ? badge.implicitWidth : 0))
                        text: slot.item.label || ""
                        textFormat: Text.PlainText
                        color: slot.tint
                        font.pixelSize: slot.fitted * bar.textScale
                        font.weight: slot.weight
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.2 * font.pixelSize
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        id: badge
                        // Its own width: one bound to its implicit width loops
                        // while the text lays out again.
                        visible: (slot.item.badge || "") !== ""
                        text: slot.item.badge || ""
                        textFormat: Text.PlainText
                        color: slot.tint
                        font: label.font
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.2 * font.pixelSize
                    }
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.selected(slot.item.id)
        }
        // Inside the pill: the glass is drawn clipped to its rounded shape.
        ZvFocusRing { control: slot; anchors.margins: 3; cornerRadius: 20 }
    }

    component RaisedButton: Item {
        id: button
        property var entry: ({})
        readonly property bool current: entry.id === bar.currentId
        readonly property int changeTime: bar.animates ? 200 : 0
        objectName: "barRaisedButton"
        width: 48; height: 48
        Accessible.ignored: true

        // The shadow: black at 18 % when selected, 8 % otherwise, 6 px down.
        Rectangle {
            objectName: "barRaisedShadow"
            x: -4; y: 6 - 4
            width: parent.width + 8; height: parent.height + 8
            radius: width / 2
            color: "black"
            opacity: button.current ? 0.18 : 0.08
            Behavior on opacity { enabled: button.changeTime > 0; NumberAnimation { duration: button.changeTime } }
        }
        Rectangle {
            objectName: "barRaisedRing"
            anchors.centerIn: parent
            width: parent.width + 4; height: width
            radius: width / 2
            color: bar.dark ? "#F1C760" : "#DAA21B"
            opacity: button.current ? 1 : 0
            Behavior on opacity { enabled: button.changeTime > 0; NumberAnimation { duration: button.changeTime } }
        }
        Rectangle {
            objectName: "barRaisedOuter"
            anchors.fill: parent
            radius: width / 2
            color: bar.dark ? "#1C1C1F" : "white"
            Rectangle {
                objectName: "barRaisedInner"
                anchors.fill: parent
                anchors.margins: 4
                radius: width / 2
                color: button.current ? (bar.dark ? "#1B1B20" : "#FFF6DC") : (bar.dark ? "#2A2A2E" : "#F4F3F0")
                Behavior on color { enabled: button.changeTime > 0; ColorAnimation { duration: button.changeTime } }
            }
            NavGlyph {
                objectName: "barRaisedGlyph"
                anchors.centerIn: parent
                width: 20; height: 20
                asset: button.entry.iconAsset || ""
                color: button.current ? bar.raisedAccent : bar.AppColors.textPrimary
            }
        }
    }
}
