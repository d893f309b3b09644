import QtQuick
import QtQuick.Templates as T
import Zolvani

// A pill with the current value; its menu lists every item and checks the
// current one. Choosing the current item reports nothing.
T.AbstractButton {
    id: dropdown
    property var value
    property var items: []
    property var labelOf: function(item) { return String(item) }
    signal changed(var item)
    // The menu was opened (a host may refuse every choice and close it again).
    signal menuOpened()
    readonly property alias menu: popup
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: labelOf(value)
    onClicked: popup.visible ? popup.close() : popup.open()

    function choose(item) {
        popup.close()
        if (!isCurrent(item)) changed(item)
    }
    function isCurrent(item) { return item === value || JSON.stringify(item) === JSON.stringify(value) }

    background: Rectangle {
        radius: height / 2
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Text { objectName: "zvDropdownValue"; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: dropdown.labelOf(dropdown.value); font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "arrow_drop_down"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
        }
    }
    T.Popup {
        id: popup
        objectName: "zvDropdownMenu"
        y: dropdown.height
        width: Math.max(dropdown.width, 200)
        height: col.implicitHeight + 12
        padding: 6
        closePolicy: T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnEscape
        onOpened: dropdown.menuOpened()
        background: Rectangle { radius: 12; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
        contentItem: Column {
            id: col
            Repeater {
                model: dropdown.items
                delegate: T.AbstractButton {
                    id: entry
                    objectName: "zvDropdownItem"
                    required property var modelData
                    width: col.width; implicitHeight: 48
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: dropdown.labelOf(modelData)
                    onClicked: dropdown.choose(modelData)
                    background: Rectangle { radius: 8; color: entry.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
                    contentItem: Row {
                        leftPadding: 12; spacing: 8
                        Text { anchors.verticalCenter: parent.verticalCenter; width: 18; text: dropdown.isCurrent(entry.modelData) ? "check" : ""
                               font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
                        Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: dropdown.labelOf(entry.modelData); font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary }
                    }
                }
            }
        }
    }
}
