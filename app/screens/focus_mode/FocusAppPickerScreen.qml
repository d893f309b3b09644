import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The installed apps to tick for blocking; each tick is stored at once.
Rectangle {
    id: screen
    objectName: "focusAppPickerScreen"
    color: AppColors.surface
    focus: true
    readonly property real columnWidth: Math.min(width - 32, 640)

    FocusScreenState { id: fm; objectName: "focusAppsState"; listsApps: true }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Choose apps to block"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderButton {
                objectName: "focusAppsClear"
                visible: fm.hasPackages
                semanticLabel: "Clear"
                width: 64
                onTap: fm.clearSelection()
                Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: "Clear"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
            }
        ]
    }
    Rectangle {
        id: search
        x: (parent.width - screen.columnWidth) / 2
        anchors.top: header.bottom; anchors.topMargin: 4
        width: screen.columnWidth; height: 44; radius: 12
        color: AppColors.surface
        border.width: 1; border.color: AppColors.borderLight
        Text { id: searchIcon; x: 12; anchors.verticalCenter: parent.verticalCenter; text: "search"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
        C.TextField {
            objectName: "focusAppsSearch"
            anchors { left: searchIcon.right; leftMargin: 8; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            background: null
            placeholderText: "Search apps"
            color: AppColors.textPrimary
            Accessible.name: "Search apps"
            onTextEdited: fm.query = text
        }
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 8; bottom: done.top; bottomMargin: 8 }
        ZvSpinner { anchors.centerIn: parent; visible: !fm.loaded || fm.appsLoading; size: 24 }
        Text {
            objectName: "focusAppsEmpty"
            visible: fm.loaded && !fm.appsLoading && apps.count === 0
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: fm.appsEmptyText
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textSecondary
        }
        ListView {
            id: apps
            objectName: "focusAppsList"
            anchors.fill: parent
            clip: true
            model: KeyedRowsModel { rows: fm.appRows }
            onDragEnded: if (contentY < -60) fm.loadApps(true)
            delegate: PlannerTap {
                required property var row
                required property int index
                objectName: "focusApp_" + row.key
                x: (apps.width - screen.columnWidth) / 2
                width: screen.columnWidth; height: 56
                semanticLabel: row.label
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: row.selected
                onTapped: fm.toggleApp(row.key)
                onActiveFocusChanged: if (activeFocus) apps.positionViewAtIndex(index, ListView.Contain)
                walkList: apps
                walkIndex: index
                Rectangle {
                    x: 4; anchors.verticalCenter: parent.verticalCenter
                    width: 36; height: 36; radius: 8; color: AppColors.softBg
                    Text { anchors.centerIn: parent; text: "apps"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
                }
                Text { x: 52; width: parent.width - 52 - 40; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.label; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary }
                Rectangle {
                    anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 6
                    color: row.selected ? "#16A34A" : "transparent"
                    border.width: row.selected ? 0 : 1.5; border.color: AppColors.textSecondary
                    Text { anchors.centerIn: parent; visible: row.selected; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "white" }
                }
            }
        }
    }
    FocusButton {
        id: done
        objectName: "focusAppsDone"
        x: (parent.width - screen.columnWidth) / 2
        anchors.bottom: parent.bottom; anchors.bottomMargin: 16
        width: screen.columnWidth
        label: fm.doneLabel
        onTapped: AppRouter.maybePop()
    }

    T.StackView.onActivated: forceActiveFocus()
}
