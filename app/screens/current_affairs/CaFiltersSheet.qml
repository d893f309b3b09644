import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Settings & filters": the reading language (switched at once), one exam
// and any topics (applied with the button).
Column {
    id: body
    objectName: "caFiltersSheet"
    property var sheet
    property CurrentAffairsScreenState screen
    width: parent ? parent.width : 360
    spacing: 12

    CaFiltersState {
        id: filters
        screen: body.screen
    }

    component SectionLabel: Text {
        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 1
        color: AppColors.textSecondary
    }

    Item {
        width: parent.width
        height: 44
        Text { anchors.verticalCenter: parent.verticalCenter; text: "Settings & filters"; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
        CaCircleButton { anchors.right: parent.right; glyph: "close"; tooltip: "Close"; onTap: body.sheet.done(undefined) }
    }

    Row {
        width: parent.width
        spacing: 12
        SectionLabel { anchors.verticalCenter: parent.verticalCenter; text: "LANGUAGE"; width: 90 }
        Rectangle {
            width: parent.width - 102
            height: 44
            radius: 12
            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
            Row {
                anchors.fill: parent
                anchors.margins: 4
                Repeater {
                    model: [{ value: "English", label: "English" }, { value: "Hindi", label: "हिंदी" }]
                    T.AbstractButton {
                        id: segment
                        required property var modelData
                        objectName: "caFilterLanguage" + modelData.value
                        readonly property bool chosen: body.screen.language === modelData.value
                        width: parent.width / 2
                        height: parent.height
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.selected: chosen
                        TapKeys.onTapped: clicked()
                        onClicked: if (!chosen) body.screen.setLanguage(modelData.value)
                        background: Rectangle { radius: 9; color: segment.chosen ? AppColors.card : "transparent" }
                        contentItem: Text {
                            text: segment.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"
                            font.pixelSize: 14
                            font.weight: segment.chosen ? Font.Bold : Font.Normal
                            color: AppColors.textPrimary
                        }
                        ZvFocusRing { cornerRadius: 9 }
                    }
                }
            }
        }
    }

    Rectangle { visible: filters.exams.length > 0; width: parent.width; height: 1; color: AppColors.borderLight }
    SectionLabel { visible: filters.exams.length > 0; text: "EXAM" }
    Column {
        id: examGrid
        objectName: "caExamGrid"
        visible: filters.exams.length > 0
        width: parent.width
        spacing: 8
        readonly property int columns: CaLayout.examColumns(width)
        readonly property real tileWidth: (width - (columns - 1) * 8) / columns
        readonly property real labelSize: CaLayout.examLabelSize(filters.exams.map(e => e.name), width, AppTheme.textScale)
        Repeater {
            model: Math.ceil(filters.exams.length / examGrid.columns)
            Row {
                id: examRow
                required property int index
                spacing: 8
                // Every tile of a row as tall as the tallest.
                property real tallest: 0
                function measure() {
                    let h = 0
                    for (let i = 0; i < rowTiles.count; ++i) {
                        const t = rowTiles.itemAt(i)
                        if (t) h = Math.max(h, t.implicitHeight)
                    }
                    tallest = h
                }
                Repeater {
                    id: rowTiles
                    model: filters.exams.slice(examRow.index * examGrid.columns, (examRow.index + 1) * examGrid.columns)
                    T.AbstractButton {
                        id: tile
                        required property var modelData
                        readonly property bool all: modelData.id === ""
                        objectName: "caFilterExam_" + (all ? "all" : modelData.id)
                        width: examGrid.tileWidth
                        height: Math.max(implicitHeight, examRow.tallest)
                        implicitHeight: tileColumn.implicitHeight + 16
                        onImplicitHeightChanged: examRow.measure()
                        Component.onCompleted: examRow.measure()
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: (all ? "All exams" : modelData.name) + ", " + modelData.count + (modelData.count === 1 ? " story" : " stories")
                        Accessible.selected: modelData.selected
                        TapKeys.onTapped: clicked()
                        onClicked: filters.chooseExam(modelData.id)
                        background: Rectangle {
                            radius: 14
                            color: tile.modelData.selected ? (AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.12) : "#FFF6D8") : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                            border.width: tile.modelData.selected ? 1.6 : 0
                            border.color: "#E8A500"
                        }
                        contentItem: Item {}
                        Column {
                            id: tileColumn
                            y: 8
                            width: tile.width
                            spacing: 4
                            Item {
                                objectName: "caExamAvatar"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 36; height: 36
                                Component {
                                    id: monogram
                                    Rectangle {
                                        objectName: "caExamMonogram"
                                        width: 36; height: 36; radius: 18
                                        color: AppColors.iconBg(tile.modelData.color)
                                        Text {
                                            anchors.centerIn: parent
                                            text: tile.modelData.initials
                                            textFormat: Text.PlainText
                                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Black
                                            color: tile.modelData.color
                                        }
                                    }
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 18
                                    color: tile.all ? "#FFD400" : AppColors.card
                                    visible: tile.all || tile.modelData.image !== ""
                                    Text {
                                        visible: tile.all
                                        anchors.centerIn: parent
                                        text: "auto_awesome"
                                        font.family: "Material Icons Round"; font.pixelSize: 18
                                        color: "#16140F"
                                    }
                                    Loader {
                                        active: !tile.all && tile.modelData.image !== ""
                                        sourceComponent: ZvCategoryLogo {
                                            url: tile.modelData.image
                                            size: 36
                                            fallback: monogram
                                        }
                                    }
                                }
                                Loader {
                                    active: !tile.all && tile.modelData.image === ""
                                    sourceComponent: monogram
                                }
                            }
                            Text {
                                objectName: "caExamLabel"
                                width: tile.width - 11.2
                                anchors.horizontalCenter: parent.horizontalCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.name
                                textFormat: Text.PlainText
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                lineHeight: 1.2
                                font.family: "Poppins"; font.pixelSize: examGrid.labelSize * AppTheme.textScale; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tile.modelData.count
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 11
                                color: AppColors.textSecondary
                            }
                        }
                        ZvFocusRing { cornerRadius: 14 }
                    }
                }
            }
        }
    }

    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    Row {
        spacing: 0
        SectionLabel { text: "TOPIC" }
        Text { text: " · choose one or more"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textTertiary }
    }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: filters.topics
            T.AbstractButton {
                id: chip
                required property var modelData
                objectName: "caFilterTopic_" + (modelData.name === "" ? "all" : modelData.name)
                enabled: modelData.enabled
                height: 36
                width: chipRow.implicitWidth + 24
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label + ", " + modelData.count + (modelData.count === 1 ? " story" : " stories")
                Accessible.selected: modelData.selected
                TapKeys.onTapped: clicked()
                onClicked: filters.toggleTopic(modelData.name)
                background: Rectangle {
                    radius: 18
                    color: chip.modelData.selected ? AppColors.textPrimary : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                }
                contentItem: Row {
                    id: chipRow
                    leftPadding: 12
                    spacing: 6
                    Rectangle {
                        visible: chip.modelData.name !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8; height: 8; radius: 4
                        color: chip.modelData.color
                        opacity: chip.enabled ? 1 : 0.35
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                        color: chip.modelData.selected ? AppColors.card : chip.enabled ? AppColors.textPrimary : AppColors.textTertiary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.count
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 12
                        color: chip.modelData.selected ? AppColors.card : AppColors.textTertiary
                    }
                }
                ZvFocusRing { cornerRadius: 18 }
            }
        }
    }

    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    CaPillButton {
        objectName: "caFiltersApply"
        width: parent.width
        implicitHeight: 50
        primary: filters.matchCount > 0
        enabled: filters.matchCount > 0
        label: filters.applyLabel
        onTap: {
            filters.apply()
            body.sheet.done(true)
        }
    }
}
