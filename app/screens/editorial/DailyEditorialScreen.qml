import QtQuick
import QtQuick.Templates as T
import Zolvani

// The way into the editorials: the day's editorials by date, and the NCERT
// ones, which load the first time their segment is chosen and then stay.
Item {
    id: screen
    objectName: "dailyEditorialScreen"
    property var zvRouteKey: 0
    focus: true
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()
    property int selectedIndex: 0
    property bool ncertOpened: false

    Rectangle { anchors.fill: parent; color: AppColors.surface }

    EditorialHeader {
        id: header
        width: parent.width
        title: "Daily Editorial"
        subtitle: "Today's editorial, explained"
    }
    EditorialSegmentedTabs {
        id: tabs
        anchors { top: header.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 4 }
        labels: ["Daily Editorial", "NCERT Based"]
        selectedIndex: screen.selectedIndex
        onChanged: function(index) {
            screen.selectedIndex = index
            if (index === 1) screen.ncertOpened = true
        }
    }
    Item {
        anchors { top: tabs.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }

        Item {
            id: dailyTab
            objectName: "editorialDailyTab"
            anchors.fill: parent
            visible: screen.selectedIndex === 0
            EditorialListModel { id: daily; ncert: false }
            Component.onCompleted: daily.reload()
            Row {
                id: strapline
                x: 16
                spacing: 8
                Image { width: 28; height: 28; source: Utils.appLogo(AppColors.dark); fillMode: Image.PreserveAspectFit }
                Text { anchors.verticalCenter: parent.verticalCenter; text: "New articles every day"; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
            }
            ZvWeekStrip {
                id: strip
                objectName: "editorialWeekStrip"
                anchors { top: strapline.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
                selectedDay: daily.selectedDate
                firstDate: daily.firstDate
                onSelect: function(day) { daily.selectDay(day) }
            }
            EditorialListArea {
                anchors { top: strip.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
                model: daily
                emptyIcon: "article"
                emptyText: "No editorials for this day.\nPick another date above."
                onRetry: daily.reload()
            }
        }
        Loader {
            objectName: "editorialNcertTab"
            anchors.fill: parent
            visible: screen.selectedIndex === 1
            active: screen.ncertOpened
            sourceComponent: Item {
                EditorialListModel { id: ncert; ncert: true }
                Component.onCompleted: ncert.reload()
                EditorialListArea {
                    anchors.fill: parent
                    model: ncert
                    emptyIcon: "menu_book"
                    emptyText: "No NCERT editorials yet."
                    onRetry: ncert.reload()
                }
            }
        }
    }
}
