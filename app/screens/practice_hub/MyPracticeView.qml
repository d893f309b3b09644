import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The practice summary tab: rank card, four stat tiles and the enrolled or
// free packages, each opening its attempts. Every decision is
// MyPracticeViewState's.
Rectangle {
    id: view
    objectName: "myPracticeView"
    color: AppColors.surface
    readonly property real sideMargin: width >= 720 ? 24 : 16

    MyPracticeViewState {
        id: mine
        objectName: "myPracticeViewState"
    }
    ZvKeysInSight { flickable: flick }

    // The page is one list: the summary rides as its header, then the
    // packages, each row made as it scrolls into view.
    ListView {
        id: flick
        objectName: "myPracticeFlick"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        readonly property real lineWidth: Math.min(width - 2 * view.sideMargin, 960)
        spacing: 10
        bottomMargin: 32
        // The summary arrives after the packages or grows with a new width:
        // a page read from its top stays at its top.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY + 1
        onOriginYChanged: if (atTop) contentY = originY

        header: Column {
            id: column
            width: flick.lineWidth
            x: (flick.width - width) / 2
            topPadding: 12
            bottomPadding: 14
            spacing: 14

            // --- The rank card
            Rectangle {
                id: hero
                objectName: "rankCard"
                visible: mine.rankCardShown
                width: parent.width
                height: visible ? 124 : 0
                radius: 18
                clip: true
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#1E3A8A" }
                    GradientStop { position: 1; color: "#2563EB" }
                }
                Column {
                    x: 18; y: 16
                    width: parent.width - 18 - 64 - 34
                    spacing: 6
                    Rectangle {
                        width: capsule.implicitWidth + 16; height: 22; radius: 11
                        color: Qt.rgba(1, 1, 1, 0.18)
                        Row {
                            id: capsule
                            anchors.centerIn: parent
                            spacing: 4
                            Text { text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: "OVERALL RANK"; font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; font.letterSpacing: 1; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    Row {
                        objectName: "rankLine"
                        width: parent.width
                        clip: true
                        Text {
                            id: rankNumber
                            textFormat: Text.PlainText
                            text: mine.rankCard.rank || ""
                            font.family: "Poppins"; font.pixelSize: 26; font.weight: Font.Bold
                            color: "white"
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.baseline: rankNumber.baseline
                            text: mine.rankCard.total || ""
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "rankBetterThan"
                        width: parent.width
                        elide: Text.ElideRight
                        text: mine.rankCard.betterThan || ""
                        font.family: "Poppins"; font.pixelSize: 12
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
                Item {
                    objectName: "rankRing"
                    anchors.right: parent.right; anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 6
                    width: 64; height: 64
                    Canvas {
                        anchors.fill: parent
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            const r = width / 2 - 4
                            ctx.lineWidth = 6
                            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.2)
                            ctx.beginPath(); ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI); ctx.stroke()
                            ctx.strokeStyle = "white"
                            ctx.lineCap = "round"
                            ctx.beginPath(); ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 6.276902121872407); ctx.stroke()
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "rankRingText"
                        anchors.centerIn: parent
                        width: parent.width - 16
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        text: mine.rankCard.ring || ""
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                        color: "white"
                    }
                }
                Rectangle {
                    objectName: "rankStamp"
                    visible: (mine.rankCard.performance || "") !== ""
                    x: parent.width - width - 10; y: 8
                    width: stamp.implicitWidth + 12; height: 20
                    rotation: -0.2 * 180 / Math.PI
                    color: "transparent"
                    border.width: 2; border.color: "#FFD56B"
                    radius: 4
                    Text { id: stamp; anchors.centerIn: parent; text: mine.rankCard.performance || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; color: "#FFD56B" }
                }
            }

            // --- The stat tiles
            Grid {
                id: tiles
                objectName: "statTiles"
                visible: mine.tilesShown
                // Four tiles never leave a column empty.
                readonly property int cols: Math.min(4, Math.max(2, Math.ceil((parent.width + 8) / (180 + 8))))
                readonly property real tileWidth: (parent.width - (cols - 1) * 8) / cols
                columns: cols
                spacing: 8
                Repeater {
                    model: mine.tiles
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        readonly property color accent: AppColors[modelData.accent]
                        objectName: "statTile_" + modelData.key
                        width: tiles.tileWidth
                        height: Math.max(width / 2.5, tileColumn.implicitHeight + 10 + 8 + 4 + 9)
                        radius: 14
                        color: AppColors.containerColor
                        border.width: 1
                        border.color: AppColors.containerBorderColor
                        Column {
                            id: tileColumn
                            x: 10; y: 10
                            width: parent.width - 20 - 32
                            spacing: 3
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: tile.modelData.label
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale
                                color: AppColors.textSecondary
                            }
                            Text {
                                objectName: "statValue_" + tile.modelData.key
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.StyledText
                                text: "<font color=\"" + tile.accent + "\">" + tile.modelData.value + tile.modelData.suffix + "</font>"
                                      + (tile.modelData.total !== "" ? "<font color=\"" + AppColors.textSecondary + "\">" + tile.modelData.total + "</font>" : "")
                                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                            }
                        }
                        Rectangle {
                            anchors.right: parent.right; anchors.rightMargin: 10; y: 10
                            width: 26; height: 26; radius: 7
                            color: AppColors.dark ? AppColors.withOpacity(tile.accent, 0.18) : tile.modelData.tint
                            Text { anchors.centerIn: parent; text: tile.modelData.icon; font.family: "Material Icons Outlined"; font.pixelSize: 16; color: tile.accent }
                        }
                        ZvProgressBar {
                            objectName: "statBar_" + tile.modelData.key
                            x: 10
                            anchors.bottom: parent.bottom; anchors.bottomMargin: 9
                            width: parent.width - 20
                            height: 4
                            value: tile.modelData.fill
                            color: tile.accent
                        }
                    }
                }
            }

            // --- Enrolled or free
            T.Control {
                id: listToggle
                objectName: "packageListToggle"
                width: Math.min(parent.width, 420)
                height: toggle.implicitHeight
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.PageTabList
                Accessible.name: mine.selectedList === "enrolled" ? "Enrolled" : "Free"
                function flip() { mine.selectList(mine.selectedList === "enrolled" ? "free" : "enrolled") }
                Keys.onLeftPressed: mine.selectList("enrolled")
                Keys.onRightPressed: mine.selectList("free")
                TapKeys.space: true
                TapKeys.onTapped: flip()
                PillToggle {
                    id: toggle
                    anchors.fill: parent
                    items: [{ value: "enrolled", label: "Enrolled" }, { value: "free", label: "Free" }]
                    selected: mine.selectedList
                    onTapped: value => mine.selectList(value)
                }
                ZvFocusRing { cornerRadius: 20 }
            }

            // --- The selected list
            Item {
                width: parent.width
                height: 120
                visible: mine.listStatus === "loading"
                ZvSpinner { objectName: "packagesSpinner"; anchors.centerIn: parent; size: 28; color: "#E8A500" }
            }
            ZvLoadError {
                objectName: "packagesError"
                visible: mine.listStatus === "failed"
                width: parent.width
                error: mine.listError
                onRetry: mine.load()
            }
            Text {
                objectName: "packagesEmpty"
                visible: mine.listStatus === "empty"
                width: parent.width
                topPadding: 40
                horizontalAlignment: Text.AlignHCenter
                text: "No data found"
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
        model: KeyedRowsModel { rows: mine.listStatus === "rows" ? mine.rows : []; keyName: "key" }
        delegate: PracticeRow {
            required property var model
            required property int index
            readonly property var shown: model.row
            objectName: "packageRow" + index
            x: (flick.width - width) / 2
            width: flick.lineWidth
            glyph: shown.icon
            title: shown.title
            meta: shown.subtitle
            accent: shown.accent
            actionLabel: "ANALYSE"
            onTap: mine.openRow(index)
        }
    }
}
