import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The picker's content: selected item first, a search field from
// `searchFrom` items on, "No matches for" when nothing fits.
ColumnLayout {
    id: picker
    property var sheet
    property var items: []
    property var labelOf: function(item) { return String(item) }
    property var selected
    property string title
    property string subtitle
    property string searchHint: "Search"
    property bool showSearch: false
    property string query: ""

    readonly property var labels: items.map(i => labelOf(i))
    readonly property var rows: ZvKit.pickerRows(labels, selected === undefined || selected === null ? null : labelOf(selected), query)
    spacing: 0

    ZvSheetHeader { Layout.fillWidth: true; title: picker.title; subtitle: picker.subtitle }
    Item { implicitHeight: 10 }
    Rectangle {
        objectName: "zvPickerSearch"
        visible: picker.showSearch
        Layout.fillWidth: true
        implicitHeight: 46
        radius: 12
        color: AppColors.containerColor
        border.width: input.activeFocus ? 1.5 : 1
        border.color: input.activeFocus ? AppColors.textPrimary : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
        Text { id: glass; x: 12; anchors.verticalCenter: parent.verticalCenter; text: "search"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
        TextInput {
            id: input
            objectName: "zvPickerQuery"
            activeFocusOnTab: true
            x: 42; width: parent.width - 54
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold
            color: AppColors.textPrimary
            onTextEdited: picker.query = text
            Text { visible: input.text === ""; text: picker.searchHint; font: input.font; color: AppColors.textSecondary }
        }
    }
    Item { implicitHeight: 4; visible: picker.showSearch }
    ListView {
        id: list
        objectName: "zvPickerList"
        visible: picker.rows.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        clip: true
        model: picker.rows
        delegate: T.AbstractButton {
            id: row
            objectName: "zvPickerRow"
            required property var modelData
            required property int index
            readonly property string label: modelData.label
            width: list.width
            implicitHeight: 50
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.checked: modelData.selected
            onClicked: picker.sheet.done(picker.items[modelData.index])
            background: Rectangle {
                color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
                Rectangle { visible: row.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
            }
            contentItem: RowLayout {
                Text { Layout.fillWidth: true; text: row.modelData.label; textFormat: Text.PlainText; elide: Text.ElideRight
                       font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Rectangle {
                    objectName: "zvPickerCheck"
                    visible: row.modelData.selected
                    implicitWidth: 18; implicitHeight: 18; radius: 9; color: "#1E9E5A"
                    Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 13; color: "white" }
                }
            }
        }
    }
    Text {
        objectName: "zvPickerNoMatches"
        visible: picker.rows.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 24; Layout.bottomMargin: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: ZvKit.pickerNoMatches(picker.query)
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    ZvSheetCancel { Layout.fillWidth: true }
}
