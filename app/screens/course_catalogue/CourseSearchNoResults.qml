import QtQuick
import Zolvani

// A search that found nothing in one tab: offers the same search in All
// courses.
Flickable {
    id: none
    objectName: "courseSearchNoResults"
    property string query
    signal searchInAll()

    contentWidth: width
    contentHeight: Math.max(height, column.height + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: 24
        width: none.width - 48
        y: Math.max(24, (none.height - height) / 2)
        spacing: 14
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "No courses found in this tab"
            font.pixelSize: 14 * none.AppTheme.textScale
            color: AppColors.textSecondaryStrong
        }
        Rectangle {
            id: button
            objectName: "searchInAllButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, label.implicitWidth + 18 + 6 + 32)
            height: Math.max(44, label.height + 20)
            radius: 14
            readonly property var colors: ZvKit.primaryButtonColors(AppColors.dark, false, false, false)
            color: colors.background
            Accessible.role: Accessible.Button
            Accessible.name: label.text
            Row {
                anchors.centerIn: parent
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "search"
                    font.family: "Material Icons Round"
                    font.pixelSize: 18
                    color: button.colors.foreground
                }
                Text {
                    id: label
                    objectName: "searchInAllLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, button.width - 32 - 24)
                    text: "Search \"" + none.query + "\" in All courses"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 14 * none.AppTheme.textScale
                    font.weight: Font.DemiBold
                    color: button.colors.foreground
                }
            }
            TapHandler { onTapped: none.searchInAll() }
        }
    }
}
