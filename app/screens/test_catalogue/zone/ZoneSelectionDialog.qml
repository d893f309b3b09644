import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The zone picker of the zone gate: the item's zones as radio rows and
// "Continue", which saves the choice. Closing it any other way is no choice.
T.Popup {
    id: dialog
    objectName: "zoneSelectionDialog"
    property ZoneSelectionDialogState gate

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, (parent ? parent.width : 480) - 40)
    height: Math.min(implicitContentHeight, (parent ? parent.height : 600) - 80)
    modal: true
    dim: true
    closePolicy: dialog.gate && dialog.gate.saving ? T.Popup.NoAutoClose
                                                     : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { radius: 16; color: dialog.AppColors.containerColor }
    onClosed: if (dialog.gate) dialog.gate.dismiss()
    // The dialog takes the keyboard as it opens, on the chosen zone or the
    // first, with its focus shown: Tab moves on to "Continue", Enter picks.
    focus: true
    onOpened: {
        const row = zoneRows.itemAt(dialog.gate && dialog.gate.selectedIndex >= 0 ? dialog.gate.selectedIndex : 0)
        if (row) row.forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: dialog.gate
        function onFinished() { dialog.close() }
    }

    contentItem: Column {
        Item {
            width: parent.width
            height: 56
            Text {
                anchors { left: parent.left; leftMargin: 20; right: closeButton.left; verticalCenter: parent.verticalCenter }
                text: "Select your zone"
                font.pixelSize: 17; font.bold: true
                color: dialog.AppColors.textPrimary
                elide: Text.ElideRight
            }
            T.ToolButton {
                id: closeButton
                objectName: "zoneDialogClose"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 40; height: 40
                enabled: !(dialog.gate && dialog.gate.saving)
                onClicked: dialog.close()
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.name: "Close"
                contentItem: Text {
                    text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22
                    color: dialog.AppColors.textPrimary
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Item {}
                C.ToolTip.visible: hovered
                C.ToolTip.text: "Close"
                ZvFocusRing { cornerRadius: 20 }
            }
        }
        Rectangle { width: parent.width; height: 1; color: dialog.AppColors.divider }
        Flickable {
            width: parent.width
            height: Math.min(rows.implicitHeight, (dialog.parent ? dialog.parent.height : 600) - 80 - 56 - 80)
            contentHeight: rows.implicitHeight
            clip: true
            Column {
                id: rows
                width: parent.width
                Repeater {
                    id: zoneRows
                    model: dialog.gate ? dialog.gate.zones : []
                    delegate: T.AbstractButton {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property bool chosen: dialog.gate && dialog.gate.selectedIndex === index
                        objectName: "zoneRow" + index
                        width: rows.width
                        height: 48
                        enabled: !(dialog.gate && dialog.gate.saving)
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.zoneName
                        Accessible.checked: chosen
                        onClicked: dialog.gate.select(index)
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        contentItem: Row {
                            leftPadding: 20
                            spacing: 12
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.chosen ? "radio_button_checked" : "radio_button_unchecked"
                                font.family: "Material Icons Round"; font.pixelSize: 22
                                color: row.chosen ? dialog.AppColors.accentAmber : dialog.AppColors.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData.zoneName
                                textFormat: Text.PlainText
                                font.pixelSize: 15; font.bold: row.chosen
                                color: dialog.AppColors.textPrimary
                            }
                        }
                        background: Rectangle { color: row.hovered ? dialog.AppColors.softBg : "transparent" }
                        // Inside the row: the list clips what stands outside it.
                        ZvFocusRing { anchors.margins: 3; cornerRadius: 6 }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: dialog.AppColors.divider }
        Item {
            width: parent.width
            height: 76
            ZvPrimaryButton {
                objectName: "zoneContinue"
                anchors { left: parent.left; right: parent.right; margins: 16; verticalCenter: parent.verticalCenter }
                label: "Continue"
                opacity: dialog.gate && dialog.gate.selectedIndex >= 0 ? 1 : 0.45
                loading: dialog.gate ? dialog.gate.saving : false
                onTap: dialog.gate.continueTapped()
            }
        }
    }
}
