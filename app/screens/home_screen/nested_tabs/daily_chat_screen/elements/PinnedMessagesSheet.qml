import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Every pin of the channel as it was when the sheet opened; a row closes the
// sheet, then reports its message.
ColumnLayout {
    id: sheetBody
    objectName: "pinnedMessagesSheet"
    property var sheet
    property var rows: []   // [{id, title, subtitle}]
    property var chosenCallback
    readonly property color accent: AppColors.dark ? "#60A5FA" : "#0066EB"
    spacing: 0

    Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: AppColors.borderLight }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.bottomMargin: 12
        spacing: 8
        Text { text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 20; color: sheetBody.accent }
        Text {
            objectName: "pinnedSheetHeader"
            Layout.fillWidth: true
            text: ChannelFormat.pinnedSheetHeader(sheetBody.rows.length)
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary
        }
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.borderLight }
    ListView {
        id: list
        objectName: "pinnedSheetList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sheetBody.rows
        footer: Item { width: 1; height: 24 }
        delegate: T.AbstractButton {
            id: row
            objectName: "pinnedSheetRow"
            required property var modelData
            required property int index
            width: list.width
            implicitHeight: Math.max(60, texts.implicitHeight + 20)
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.title
            TapKeys.onTapped: clicked()
            onClicked: {
                const id = modelData.id
                sheetBody.sheet.done(undefined)
                if (typeof sheetBody.chosenCallback === "function") sheetBody.chosenCallback(id)
            }
            background: Rectangle {
                color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
                Rectangle { visible: row.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 36; implicitHeight: 36; radius: 18
                    color: AppColors.withOpacity(sheetBody.accent, 0.12)
                    Text { anchors.centerIn: parent; text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 18; color: sheetBody.accent }
                }
                Column {
                    id: texts
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "pinnedSheetTitle"
                        width: parent.width
                        text: row.modelData.title
                        textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "pinnedSheetSubtitle"
                        width: parent.width
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText; elide: Text.ElideRight
                        font.pixelSize: 12; color: AppColors.textSecondary
                    }
                }
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }
}
