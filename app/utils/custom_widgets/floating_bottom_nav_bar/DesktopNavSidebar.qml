import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The left navigation of wide windows: 84 px with labels under the icons, or
// 232 px from a 1,100 px window with the product name and labels beside the
// icons. The profile entry stays pinned at the bottom edge.
Rectangle {
    id: bar
    objectName: "desktopNavSidebar"
    property bool extended: false
    property var items: []
    property int currentId: 0
    signal selected(int id)

    readonly property var mainEntries: NavBarRules.mainEntries(items)
    readonly property var pinned: NavBarRules.pinnedEntry(items)
    readonly property bool hasPinned: pinned.id !== undefined
    readonly property real scale_: bar.AppTheme.textScale

    width: extended ? 232 : 84
    color: bar.AppColors.surface

    Rectangle {
        objectName: "sidebarEdge"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: bar.AppColors.borderLight
    }

    Item {
        id: inner
        anchors.fill: parent
        anchors.leftMargin: bar.extended ? 14 : 8
        anchors.rightMargin: bar.extended ? 14 : 8
        anchors.topMargin: 16
        anchors.bottomMargin: 16

        // The brand mark: the yellow square with the monogram, and the name
        // beside it when extended.
        Item {
            id: brand
            objectName: "sidebarBrand"
            width: parent.width
            height: 40
            Accessible.ignored: true
            Rectangle {
                id: brandSquare
                objectName: "sidebarBrandSquare"
                x: bar.extended ? 6 : (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36; radius: 10
                color: "#FFD400"
                Text {
                    anchors.centerIn: parent
                    text: "Zolvani".charAt(0)
                    color: "#16140F"
                    font.pixelSize: 19
                    font.weight: Font.ExtraBold
                    lineHeight: 1.0
                }
            }
            Text {
                id: mark
                objectName: "sidebarMark"
                visible: bar.extended
                anchors.verticalCenter: parent.verticalCenter
                x: brandSquare.x + brandSquare.width + 10
                width: parent.width - x
                text: "Zolvani"
                color: bar.AppColors.textPrimary
                font.pixelSize: 18 * bar.scale_
                font.weight: Font.ExtraBold
                font.letterSpacing: -0.3
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        ListView {
            id: list
            objectName: "sidebarList"
            anchors { left: parent.left; right: parent.right; top: brand.bottom; topMargin: 24 }
            anchors.bottom: bar.hasPinned ? divider.top : parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: bar.mainEntries
            delegate: Item {
                required property var modelData
                width: list.width
                height: entry.height + 4
                SidebarItem {
                    id: entry
                    width: parent.width
                    item: parent.modelData
                }
            }
        }

        Item {
            id: divider
            objectName: "sidebarDivider"
            visible: bar.hasPinned
            anchors { left: parent.left; right: parent.right; bottom: pinnedEntry.top }
            height: bar.hasPinned ? 17 : 0
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width; height: 1
                color: bar.AppColors.borderLight
            }
        }
        SidebarItem {
            id: pinnedEntry
            visible: bar.hasPinned
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            item: bar.hasPinned ? bar.pinned : ({})
            height: bar.hasPinned ? implicitHeight : 0
        }
    }

    component SidebarItem: T.AbstractButton {
        id: entry
        property var item: ({})
        readonly property bool current: item.id !== undefined && item.id === bar.currentId
        readonly property color tint: current ? bar.AppColors.textPrimary
                                              : bar.AppColors.withOpacity(bar.AppColors.textPrimary, 0.72)
        readonly property bool avatar: !!item.isAvatar
        readonly property real boxSize: avatar ? (bar.extended ? 32 : 30) : 22
        readonly property string nameLine: bar.extended ? NavBarRules.nameLine(item) : ""
        readonly property string badge: item.badge || ""
        readonly property int weight: current ? Font.Bold : Font.DemiBold

        objectName: "sidebarEntry" + item.id
        // The shell's sections are Tab stops after the page's controls; a tap
        // is the entry's own (its tap handler below), and gives no focus.
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: bar.selected(entry.item.id)
        implicitHeight: bar.extended ? Math.max(nameLine !== "" ? 56 : 46, 16 + Math.max(boxSize, extendedText.implicitHeight))
                                     : 10 + boxSize + 5 + compactLabel.height + 10
        height: implicitHeight

        Accessible.role: Accessible.Button
        Accessible.name: NavBarRules.semanticLabel(item)
        Accessible.checkable: true
        Accessible.checked: current
        Accessible.onPressAction: bar.selected(item.id)

        Rectangle {
            objectName: "sidebarEntryFill"
            anchors.fill: parent
            radius: 12
            color: entry.current ? (bar.AppColors.dark ? "#2A2A2E" : "#FFF6D8") : "transparent"
            Behavior on color {
                enabled: !ThemeSettings.reduceMotion && bar.visible
                ColorAnimation { duration: 180 }
            }
        }
        // Hover and press ink, in the text colour, inside the rounded shape.
        Rectangle {
            objectName: "sidebarEntryInk"
            anchors.fill: parent
            radius: 12
            color: bar.AppColors.textPrimary
            opacity: tap.pressed ? 0.06 : hover.hovered ? 0.05 : 0
        }
        Item {
            objectName: "sidebarMarker"
            visible: entry.current
            x: 0; y: 10
            width: 3; height: parent.height - 20
            clip: true
            Rectangle {
                x: -3; width: 6; height: parent.height; radius: 3
                color: bar.AppColors.dark ? "#FFD400" : "#E8A500"
            }
        }

        Item {
            id: iconBox
            objectName: "sidebarIcon"
            width: entry.boxSize; height: entry.boxSize
            x: bar.extended ? 12 : (entry.width - width) / 2
            y: bar.extended ? (entry.height - height) / 2 : 10
            Accessible.ignored: true
            Loader {
                anchors.fill: parent
                sourceComponent: entry.avatar ? avatarIcon : glyphIcon
            }
            Component {
                id: avatarIcon
                NavAvatar { item: entry.item; color: entry.tint; size: entry.boxSize }
            }
            Component {
                id: glyphIcon
                NavGlyph { asset: entry.item.iconAsset || ""; color: entry.tint }
            }
        }

        // Compact: label and badge centred under the icon.
        Row {
            id: compactLabel
            visible: !bar.extended
            x: 4 + Math.max(0, (entry.width - 8 - width) / 2)
            y: iconBox.y + iconBox.height + 5
            height: compactText.height
            Text {
                id: compactText
                objectName: "sidebarLabel"
                width: Math.min(implicitWidth, entry.width - 8 - compactBadge.width)
                text: entry.item.label || ""
                textFormat: Text.PlainText
                color: entry.tint
                font.pixelSize: 11 * bar.scale_
                font.weight: entry.weight
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.2 * font.pixelSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: compactBadge
                visible: entry.badge !== ""
                width: visible ? implicitWidth : 0
                text: entry.badge
                textFormat: Text.PlainText
                color: entry.tint
                font: compactText.font
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.2 * font.pixelSize
            }
        }

        // Extended: the name over the label when the avatar entry has one.
        Column {
            id: extendedText
            visible: bar.extended
            x: iconBox.x + iconBox.width + 12
            width: entry.width - x - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "sidebarNameLine"
                visible: entry.nameLine !== ""
                width: parent.width
                text: entry.nameLine
                textFormat: Text.PlainText
                color: entry.tint
                font.pixelSize: 14 * bar.scale_
                font.weight: entry.weight
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.2 * font.pixelSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                readonly property color lineColor: entry.nameLine !== "" ? bar.AppColors.textSecondary : entry.tint
                readonly property real size: (entry.nameLine !== "" ? 12 : 14) * bar.scale_
                width: parent.width
                Text {
                    id: extendedLabel
                    objectName: "sidebarLabel"
                    width: Math.min(implicitWidth, parent.width - (extendedBadge.visible ? extendedBadge.implicitWidth : 0))
                    text: entry.item.label || ""
                    textFormat: Text.PlainText
                    color: parent.lineColor
                    font.pixelSize: parent.size
                    font.weight: entry.weight
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 1.2 * font.pixelSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    id: extendedBadge
                    // Its own width is its text's; a row leaves a hidden one out.
                    visible: entry.badge !== ""
                    text: entry.badge
                    textFormat: Text.PlainText
                    color: parent.lineColor
                    font: extendedLabel.font
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 1.2 * font.pixelSize
                }
            }
        }

        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            onTapped: bar.selected(entry.item.id)
        }
        C.ToolTip {
            objectName: "sidebarTooltip"
            visible: !bar.extended && hover.hovered
            delay: 500
            text: NavBarRules.labelText(entry.item)
        }
        ZvFocusRing { control: entry; cornerRadius: 12 }
    }
}
