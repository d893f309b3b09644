import QtQuick
import QtQuick.Templates as T
import Zolvani

// The sections of a package, each with its number of tests in the package.
Item {
    id: tabs
    property var items: []
    signal select(string sectionId)
    readonly property bool dark: AppColors.dark
    height: 40
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: tabs.dark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E4DA"
    }
    ListView {
        id: strip
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        spacing: 16
        footer: Item { width: 24; height: 1 }
        boundsBehavior: Flickable.StopAtBounds
        model: tabs.items
        delegate: T.AbstractButton {
            id: tab
            required property var modelData
            required property int index
            objectName: "practiceSectionTab_" + index
            height: tabs.height
            implicitWidth: label.implicitWidth + 8
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            onClicked: tabs.select(modelData.id)
            Accessible.role: Accessible.PageTab
            Accessible.name: modelData.name
            Accessible.checked: modelData.selected
            contentItem: Text {
                id: label
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                textFormat: Text.StyledText
                font.family: "Poppins"; font.pixelSize: 14
                font.weight: tab.modelData.selected ? Font.Bold : Font.Medium
                color: tab.modelData.selected ? AppColors.textPrimary : (tabs.dark ? "#B4B2A9" : "#8A857B")
                text: tab.modelData.nameMarkup + "<font color='" + (tab.modelData.selected ? AppColors.withOpacity(AppColors.textPrimary, 0.6) : AppColors.textTertiary)
                      + "'> (" + tab.modelData.count + ")</font>"
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 2.5
                color: tab.modelData.selected ? AppColors.textPrimary : "transparent"
            }
            ZvFocusRing { cornerRadius: 6 }
        }
    }

    // The strip fades out over its last part.
    Rectangle {
        anchors { right: strip.right; top: strip.top; bottom: strip.bottom; bottomMargin: 3 }
        width: strip.width * 0.14
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppColors.withOpacity(AppColors.surface, 0) }
            GradientStop { position: 1; color: AppColors.surface }
        }
    }
}
