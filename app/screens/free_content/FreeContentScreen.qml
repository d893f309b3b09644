import QtQuick
import QtQuick.Shapes
import Zolvani

// Everything a student can use without paying: the free courses, then the
// free tools of the other parts of the program, in one to four columns.
Rectangle {
    id: screen
    objectName: "freeContentScreen"
    color: AppColors.surface

    FreeContentState { id: hub }
    // Each hue: light fill, light ink, dark ink.
    readonly property var hues: ({
        amber: ["#FEF3C7", "#B45309", "#FBBF24"], blue: ["#DBEAFE", "#1D4ED8", "#60A5FA"],
        green: ["#DCFCE7", "#15803D", "#4ADE80"], indigo: ["#E0E7FF", "#4338CA", "#818CF8"],
        orange: ["#FFEDD5", "#C2410C", "#FB923C"], pink: ["#FCE7F3", "#BE185D", "#F472B6"],
        purple: ["#F3E8FF", "#7E22CE", "#C084FC"], red: ["#FEE2E2", "#B91C1C", "#F87171"],
        slate: ["#E2E8F0", "#334155", "#94A3B8"], teal: ["#CCFBF1", "#0F766E", "#2DD4BF"] })
    function goBack() { if (AppRouter.canPop) AppRouter.maybePop() }
    function ink(hue) { return hues[hue][AppColors.dark ? 2 : 1] }
    function fill(hue) { return AppColors.dark ? AppColors.withOpacity(hues[hue][2], 0.12) : hues[hue][0] }
    function today(trailing) {
        return trailing === "dailyQuizToday" ? hub.dailyQuizToday
             : trailing === "currentAffairsToday" ? hub.currentAffairsToday : false
    }

    // The warm band fading into the top of the light page.
    Rectangle {
        visible: !AppColors.dark
        width: parent.width
        height: 220
        gradient: Gradient {
            GradientStop { position: 0; color: "#FFF1D6" }
            GradientStop { position: 1; color: AppColors.surface }
        }
    }

    Item {
        id: header
        width: parent.width
        height: 60
        Rectangle {
            id: back
            objectName: "freeContentBack"
            x: 16; anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 20
            color: AppColors.dark ? AppColors.softBg : "white"
            border.color: AppColors.borderLight
            scale: backTap.pressed ? 0.98 : 1
            Behavior on scale { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150 } }
            Accessible.role: Accessible.Button
            Accessible.name: "Back"
            activeFocusOnTab: true
            TapKeys.space: true
            TapKeys.onTapped: screen.goBack()
            ZvFocusRing { visible: back.activeFocus; cornerRadius: 20 }
            FreeContentGlyph {
                anchors.centerIn: parent
                path: hub.glyphPath("back"); size: 20
                color: AppColors.textPrimary
            }
            TapHandler { id: backTap; onTapped: screen.goBack() }
        }
        Text {
            anchors { left: back.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: back.verticalCenter }
            text: "Free Content"
            font.pixelSize: 20 * AppTheme.textScale; font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
        }
    }

    Flickable {
        id: list
        readonly property real side: width >= 720 ? 24 : 18
        readonly property int columns: hub.columnsFor(width)
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.height + 28
        clip: true
        // A row reached by Tab below the fold scrolls into sight.
        ZvKeysInSight { flickable: list; margin: 8 }
        Column {
            id: column
            x: list.side
            width: list.width - 2 * list.side
            spacing: 12
            Item {
                id: freeCourses
                objectName: "freeCoursesCard"
                width: parent.width
                height: 100
                scale: cardTap.pressed ? 0.98 : 1
                Behavior on scale { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150 } }
                Accessible.role: Accessible.Button
                Accessible.name: "Free Courses"
                activeFocusOnTab: true
                TapKeys.space: true
                TapKeys.onTapped: hub.openFreeCourses()
                // The soft blue shadow below the card.
                Rectangle {
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 14 + 12; bottomMargin: -14 + 12 }
                    radius: 22
                    color: AppColors.withOpacity("#2B53B0", 0.35)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    clip: true
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#2B53B0" }
                        GradientStop { position: 0.55; color: "#3A6FD8" }
                        GradientStop { position: 1; color: "#6E97F2" }
                    }
                    // A white circle 150 across, 60 above and 40 right of the
                    // corner, drawn only where it lies on the card (clipping
                    // follows rectangles, not the rounded corner).
                    Shape {
                        id: glow
                        anchors.fill: parent
                        readonly property real w: width
                        readonly property real cx: w + 40 - 75
                        readonly property real cy: -60 + 75
                        readonly property real topX: cx - Math.sqrt(75 * 75 - cy * cy)
                        readonly property real sideY: cy + Math.sqrt(75 * 75 - (w - cx) * (w - cx))
                        ShapePath {
                            strokeColor: "transparent"
                            fillColor: AppColors.withOpacity("white", 0.10)
                            PathSvg {
                                path: "M " + glow.topX + " 0 L " + (glow.w - 22) + " 0 A 22 22 0 0 1 " + glow.w + " 22 L "
                                      + glow.w + " " + glow.sideY + " A 75 75 0 0 1 " + glow.topX + " 0 Z"
                            }
                        }
                    }
                }
                Row {
                    anchors { left: parent.left; right: parent.right; leftMargin: 18; rightMargin: 18; verticalCenter: parent.verticalCenter }
                    spacing: 16
                    Rectangle {
                        width: 60; height: 60; radius: 30
                        color: AppColors.withOpacity("white", 0.16)
                        border.color: AppColors.withOpacity("white", 0.35)
                        FreeContentGlyph { anchors.centerIn: parent; path: hub.glyphPath("play"); filled: true; size: 22; color: "white" }
                    }
                    Text {
                        width: parent.width - 60 - 36 - 32
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Free Courses"
                        font.pixelSize: 20 * AppTheme.textScale; font.weight: Font.DemiBold
                        lineHeight: 1.25
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 18
                        color: "white"
                        FreeContentGlyph { anchors.centerIn: parent; path: hub.glyphPath("arrow"); size: 16; strokeWidth: 2.6; roundCap: true; color: "#2B53B0" }
                    }
                }
                TapHandler { id: cardTap; onTapped: hub.openFreeCourses() }
                ZvFocusRing { visible: freeCourses.activeFocus; cornerRadius: 22 }
            }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: hub.rows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property bool showsToday: screen.today(modelData.trailing)
                        objectName: "freeToolRow" + index
                        width: (column.width - (list.columns - 1) * 10) / list.columns
                        height: 80
                        radius: 20
                        color: screen.fill(modelData.hue)
                        // Its page is not part of the program yet.
                        opacity: modelData.available ? 1 : 0.55
                        scale: tap.pressed ? 0.98 : 1
                        Behavior on scale { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        activeFocusOnTab: true
                        TapKeys.space: true
                        TapKeys.onTapped: hub.openRow(row.index)
                        Rectangle {
                            id: tile
                            x: 14; anchors.verticalCenter: parent.verticalCenter
                            width: 52; height: 52; radius: 15
                            color: AppColors.dark ? "#2A2A2E" : "white"
                            FreeContentGlyph {
                                anchors.centerIn: parent
                                path: hub.glyphPath(row.modelData.glyph)
                                filled: hub.glyphFilled(row.modelData.glyph)
                                size: 22
                                color: screen.ink(row.modelData.hue)
                            }
                        }
                        Text {
                            anchors { left: tile.right; leftMargin: 14; right: trailing.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.DemiBold
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: AppColors.dark ? AppColors.textPrimary : "#16161A"
                        }
                        Item {
                            id: trailing
                            anchors { right: chevron.left; rightMargin: width > 0 ? 14 : 0; verticalCenter: parent.verticalCenter }
                            width: pill.visible ? pill.width : todayTag.visible ? todayTag.width : 0
                            height: 24
                            Rectangle {
                                id: pill
                                visible: row.modelData.trailing === "mostUsed"
                                anchors.verticalCenter: parent.verticalCenter
                                width: pillText.implicitWidth + 20; height: pillText.implicitHeight + 8; radius: height / 2
                                color: AppColors.dark ? "#2A2A2E" : "white"
                                Text { id: pillText; anchors.centerIn: parent; text: "Most used"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold; color: screen.ink("purple") }
                            }
                            Row {
                                id: todayTag
                                objectName: "todayTag" + row.index
                                visible: row.showsToday
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Rectangle {
                                    width: 12; height: 12; radius: 6
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: AppColors.withOpacity(screen.ink(row.modelData.hue), 0.15)
                                    Rectangle { anchors.centerIn: parent; width: 6; height: 6; radius: 3; color: screen.ink(row.modelData.hue) }
                                }
                                Text { text: "Today"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold; color: screen.ink(row.modelData.hue); anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        FreeContentGlyph {
                            id: chevron
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            path: hub.glyphPath("chevron")
                            size: 18; strokeWidth: 2.2
                            color: AppColors.dark ? "white" : "#16161A"
                            opacity: 0.35
                        }
                        TapHandler { id: tap; onTapped: hub.openRow(row.index) }
                        ZvFocusRing { visible: row.activeFocus; cornerRadius: 20 }
                    }
                }
            }
        }
    }
}
