import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Pick a date": the last 30 days, published days marked; gives the picked
// day ("yyyy-mm-dd") or "" for the latest.
Column {
    id: body
    objectName: "caDatePicker"
    property var sheet
    property CurrentAffairsScreenState screen
    width: parent ? parent.width : 360
    spacing: 14

    CaDatePickerState {
        id: picker
        screen: body.screen
    }

    Item {
        width: parent.width
        height: 44
        Column {
            Text { text: "Pick a date"; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
            Text { text: "Last 30 days"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        CaCircleButton {
            anchors.right: parent.right
            glyph: "close"
            tooltip: "Close"
            onTap: body.sheet.done(undefined)
        }
    }

    // The months scroll; the legend and "Go to latest" stay in view.
    Flickable {
        id: list
        width: body.width
        height: Math.min(grids.implicitHeight, Math.max(200, (body.Window.height || 800) * 0.85 - 200))
        contentHeight: grids.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The current month is the one most often wanted.
        onContentHeightChanged: contentY = Math.max(0, contentHeight - height)
        Column {
            id: grids
            width: list.width
            spacing: 14
    Repeater {
        model: picker.months
        Column {
            id: month
            required property var modelData
            width: body.width
            spacing: 8
            Text {
                text: month.modelData.title
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Grid {
                id: grid
                columns: 7
                columnSpacing: 8
                rowSpacing: 8
                readonly property real cell: (body.width - 6 * 8) / 7
                Repeater {
                    model: ["S", "M", "T", "W", "T", "F", "S"]
                    Text {
                        required property string modelData
                        width: grid.cell
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                        color: AppColors.textTertiary
                    }
                }
                Repeater {
                    model: month.modelData.cells
                    T.AbstractButton {
                        id: dayCell
                        required property var modelData
                        objectName: modelData.day > 0 ? "caDay_" + modelData.date : ""
                        width: grid.cell
                        height: 56
                        enabled: modelData.day > 0 && modelData.enabled
                        focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
                        Accessible.role: enabled ? Accessible.Button : Accessible.StaticText
                        Accessible.name: modelData.label ?? ""
                        Accessible.selected: modelData.selected ?? false
                        TapKeys.onTapped: clicked()
                        onClicked: body.sheet.done(modelData.date)
                        background: Rectangle {
                            visible: dayCell.modelData.day > 0
                            radius: 14
                            color: dayCell.modelData.selected ? "#16140F"
                                 : dayCell.enabled ? (AppColors.dark ? AppColors.softBg : "#F4F3F0") : "transparent"
                            border.width: dayCell.modelData.selected || dayCell.modelData.today ? 2 : 0
                            border.color: "#E8A500"
                        }
                        contentItem: Column {
                            visible: dayCell.modelData.day > 0
                            topPadding: 12
                            spacing: 4
                            Text {
                                width: dayCell.width
                                horizontalAlignment: Text.AlignHCenter
                                text: dayCell.modelData.day
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                                color: dayCell.modelData.selected ? "#FFD400" : AppColors.textPrimary
                                opacity: dayCell.enabled ? 1 : 0.6 * 0.6
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 6; height: 6; radius: 3
                                color: "#E8A500"
                                visible: dayCell.modelData.published ?? false
                            }
                        }
                        ZvFocusRing { cornerRadius: 14 }
                    }
                }
            }
        }
    }

        }
    }

    Row {
        spacing: 8
        Rectangle { width: 8; height: 8; radius: 4; color: "#E8A500"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: picker.failed ? "Couldn't load which days are published" : "Current affairs published"
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
        Text {
            visible: picker.failed
            text: "Retry"
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
            color: AppColors.dark ? "#FFD400" : "#8A6420"
            TapHandler { onTapped: picker.load() }
        }
    }
    CaPillButton {
        objectName: "caGoToLatest"
        width: parent.width
        implicitHeight: 54
        primary: true
        label: "Go to latest"
        onTap: body.sheet.done("")
    }
}
