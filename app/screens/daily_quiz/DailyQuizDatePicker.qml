import QtQuick
import QtQuick.Templates as T
import Zolvani

// The date picker of the daily quiz: one month at a time, only the days the
// page offers can be picked. Escape closes it; Enter picks the day in focus.
T.Popup {
    id: picker
    property DailyQuizState quizState
    property int offset: 0
    readonly property var month: quizState ? (quizState.selectedDay, quizState.pickerMonth(offset)) : ({})
    signal picked(date day)

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 16
    width: 7 * 44 + 2 * padding
    // Templates give a popup no size of its own.
    implicitHeight: contentHeight + topPadding + bottomPadding
    onAboutToShow: offset = 0
    onOpened: grid.forceActiveFocus()

    background: Rectangle {
        radius: 20
        color: AppColors.containerColor
        border.width: 1
        border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)
    }
    T.Overlay.modal: Rectangle { color: AppColors.withOpacity("#000000", 0.4) }

    contentItem: Column {
        spacing: 8
        Item {
            width: parent.width
            height: 40
            Arrow { anchors.left: parent.left; glyph: "chevron_left"; label: "Previous month"; active: !!picker.month.canGoBack; onTap: picker.offset-- }
            Text {
                textFormat: Text.PlainText
                objectName: "dailyQuizPickerTitle"
                anchors.centerIn: parent
                text: picker.month.title || ""
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Arrow { anchors.right: parent.right; glyph: "chevron_right"; label: "Next month"; active: !!picker.month.canGoForward; onTap: picker.offset++ }
        }
        Row {
            Repeater {
                model: ["S", "M", "T", "W", "T", "F", "S"]
                Text {
                    textFormat: Text.PlainText
                    required property string modelData
                    width: 44
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textTertiary
                }
            }
        }
        Grid {
            id: grid
            columns: 7
            Repeater {
                model: picker.month.days || []
                T.AbstractButton {
                    id: cell
                    required property var modelData
                    required property int index
                    objectName: modelData.label !== "" ? "dailyQuizPickerDay_" + modelData.label : ""
                    width: 44; height: 40
                    enabled: !!modelData.enabled
                    focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    // Closed first: picking rebuilds the month and with it this cell.
                    onClicked: {
                        const day = modelData.date
                        const popup = picker
                        popup.close()
                        popup.picked(day)
                    }
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: 36; height: 36; radius: 18
                        color: cell.modelData.selected ? AppColors.textPrimary : cell.hovered && cell.enabled ? AppColors.sectionBand : "transparent"
                    }
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: cell.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 13
                        color: cell.modelData.selected ? AppColors.surface : AppColors.textPrimary
                        opacity: cell.enabled ? 1 : 0.35
                    }
                    ZvFocusRing { cornerRadius: 18 }
                }
            }
        }
    }

    component Arrow: T.AbstractButton {
        id: arrow
        property string glyph
        property string label
        property bool active: true
        signal tap()
        width: 40; height: 40
        enabled: active
        opacity: active ? 1 : 0.3
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: tap()
        contentItem: Text {
            text: arrow.glyph
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Material Icons Round"; font.pixelSize: 22
            color: AppColors.textPrimary
        }
        ZvFocusRing { cornerRadius: 20 }
    }
}
