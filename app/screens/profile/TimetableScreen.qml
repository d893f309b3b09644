import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Today's Classes": today's timetable as cards, in a grid from 720 px.
Rectangle {
    id: screen
    objectName: "timetableScreen"
    color: AppColors.surface
    focus: true

    TimetableScreenState {
        id: timetable
        onRefreshAsked: text => ZvSheets.confirm(screen, text, "", "Refresh", "Cancel", {confirmIsPrimary: true},
                                                 function(refresh) { if (refresh) timetable.fetch() })
    }
    Component.onCompleted: timetable.fetch()
    readonly property bool grid: timetable.grid(width)

    ZvAppHeader { id: header; width: parent.width; title: "Today's Classes"; onBack: AppRouter.maybePop() }

    ZvSpinner { objectName: "timetableLoading"; anchors.centerIn: parent; visible: timetable.loading }
    Text {
        objectName: "timetableEmpty"
        anchors.centerIn: parent
        visible: !timetable.loading && timetable.classes.length === 0
        text: "No live classes scheduled for today."
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    Loader {
        objectName: "timetableCards"
        visible: !timetable.loading && timetable.classes.length > 0
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                  margins: screen.grid ? 20 : 16 }
        focus: true
        sourceComponent: screen.grid ? gridView : listView
    }
    Component {
        id: gridView
        GridView {
            id: grid
            clip: true
            focus: true
            readonly property int columns: Math.max(1, Math.ceil((width + 16) / (380 + 16)))
            cellWidth: width / columns
            cellHeight: 370 + 16
            model: timetable.classes
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                ClassCard { width: parent.width - 16; height: 370; row: cell.modelData; index: cell.index }
            }
        }
    }
    Component {
        id: listView
        ListView {
            clip: true
            focus: true
            spacing: 12
            model: timetable.classes
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                height: card.height
                ClassCard { id: card; width: parent.width; row: entry.modelData; index: entry.index }
            }
        }
    }

    component ClassCard: Rectangle {
        id: card
        property var row
        property int index
        objectName: "timetableCard" + index
        implicitHeight: body.implicitHeight + 24 + 54
        height: implicitHeight
        radius: 16
        color: AppColors.containerColor
        border.color: AppColors.borderLight
        Column {
            id: body
            x: 12; y: 12
            width: parent.width - 24
            spacing: 6
            ExtendedNetworkImage {
                visible: card.row.image !== ""
                width: parent.width; height: visible ? 150 : 0
                url: card.row.image
                fit: CachedNetworkImage.Cover
                clip: true
            }
            Text { width: parent.width; text: card.row.title; textFormat: Text.PlainText; wrapMode: Text.Wrap
                   maximumLineCount: screen.grid ? 2 : 100; elide: Text.ElideRight
                   font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
            Text { width: parent.width; text: card.row.courseTitle; textFormat: Text.PlainText; elide: Text.ElideRight
                   maximumLineCount: screen.grid ? 1 : 100; wrapMode: Text.Wrap
                   font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; color: AppColors.textSecondary }
            Row {
                spacing: 6
                Text { text: "person"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textSecondary }
                Text { text: card.row.teacher; textFormat: Text.PlainText; elide: Text.ElideRight; width: body.width - 22
                       font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; color: AppColors.textSecondary }
            }
            Row {
                spacing: 6
                Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textSecondary }
                Text { objectName: "timetableTime"; text: card.row.time
                textFormat: Text.PlainText
                       font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; color: AppColors.textSecondary }
            }
        }
        T.AbstractButton {
            id: join
            objectName: "timetableJoin" + card.index
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            height: 44
            focusPolicy: Qt.StrongFocus
            focus: card.index === 0
            Accessible.role: Accessible.Button
            Accessible.name: card.row.button + ", " + card.row.title
            TapKeys.onTapped: clicked()
            onClicked: timetable.open(card.index)
            background: Rectangle { radius: 12; color: join.pressed ? "#15803D" : "#16A34A" }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    Text { anchors.verticalCenter: parent.verticalCenter
                           text: card.row.recording ? "play_circle_outline" : "play_arrow"
                           font.family: "Material Icons Round"; font.pixelSize: 18; color: "white" }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: card.row.button
                    textFormat: Text.PlainText
                           font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold; color: "white" }
                }
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }
}
