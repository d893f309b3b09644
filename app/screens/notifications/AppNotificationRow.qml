import QtQuick
import QtQuick.Templates as T
import Zolvani

// One notification of the centre: picture or category icon, the category
// and how long ago, the unread dot, title, message and the action pill. A
// swipe to the left (or Delete on the keyboard) asks to remove it.
Item {
    id: row
    property string key
    property string title
    property string message
    property string image
    property bool unread: false
    property string categoryLabel
    property string categoryIcon
    property color categoryAccent
    property string relativeTime
    property string actionText
    signal opened()
    signal actionTapped()
    signal deleteAsked()

    // The student's text size; icons keep theirs.
    readonly property real textScale: AppTheme.textScale
    implicitHeight: card.implicitHeight + 10
    height: implicitHeight

    // What the swipe uncovers.
    Rectangle {
        objectName: "notificationRowDeleteBackground"
        anchors { fill: card }
        visible: card.x < 0
        radius: 16
        color: AppColors.withOpacity("#E5484D", AppColors.dark ? 0.28 : 0.14)
        Row {
            anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
            spacing: 6
            Text { text: "delete"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#E5484D"; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "Delete"; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13 * row.textScale; font.weight: Font.Bold; color: "#E5484D"; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    T.AbstractButton {
        id: card
        objectName: "notificationRow_" + row.key
        width: row.width
        implicitHeight: body.implicitHeight + 28
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        Keys.onDeletePressed: row.deleteAsked()
        Accessible.role: Accessible.Button
        Accessible.name: (row.unread ? "Unread, " : "") + row.categoryLabel + ", " + row.title
        onClicked: row.opened()
        Behavior on x { enabled: !swipe.active && !ThemeSettings.reduceMotion; NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

        background: Rectangle {
            radius: 16
            color: AppColors.containerColor
            border.width: 1
            border.color: AppColors.borderLight
            Rectangle { anchors.fill: parent; radius: parent.radius; visible: card.pressed; color: AppColors.withOpacity(AppColors.textPrimary, 0.05) }
        }

        contentItem: Item {
            Row {
                id: body
                x: 14; y: 14
                width: card.width - 28
                spacing: 12

                Item {
                    id: lead
                    width: 44; height: 44
                    CachedNetworkImage {
                        id: picture
                        visible: false
                        url: row.image
                        boxWidth: 44; boxHeight: 44
                        decodeWidth: 44
                    }
                    ZvRoundedPicture {
                        objectName: "notificationRowPicture"
                        anchors.fill: parent
                        radius: 12
                        visible: row.image !== "" && picture.status === CachedNetworkImage.Ready
                        source: picture
                    }
                    Rectangle {
                        objectName: "notificationRowIcon"
                        anchors.fill: parent
                        visible: row.image === "" || picture.status !== CachedNetworkImage.Ready
                        radius: 12
                        color: AppColors.withOpacity(row.categoryAccent, AppColors.dark ? 0.22 : 0.12)
                        Text { anchors.centerIn: parent; text: row.categoryIcon; font.family: "Material Icons Round"; font.pixelSize: 22; color: row.categoryAccent }
                    }
                }

                Column {
                    width: body.width - lead.width - body.spacing
                    spacing: 4
                    Item {
                        width: parent.width
                        height: meta.implicitHeight
                        Text {
                            id: meta
                            objectName: "notificationRowMeta"
                            width: parent.width - (dot.visible ? 16 : 0)
                            textFormat: Text.PlainText
                            text: row.relativeTime === "" ? row.categoryLabel : row.categoryLabel + "  \u00B7  " + row.relativeTime
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 11 * row.textScale; font.weight: Font.Bold; font.letterSpacing: 0.4
                            color: row.categoryAccent
                        }
                        Rectangle {
                            id: dot
                            objectName: "notificationRowUnreadDot"
                            visible: row.unread
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 8; height: 8; radius: 4
                            color: "#E5484D"
                        }
                    }
                    Text {
                        objectName: "notificationRowTitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: row.title
                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 15 * row.textScale
                        font.weight: row.unread ? Font.Bold : Font.Medium
                        color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "notificationRowMessage"
                        width: parent.width
                        visible: row.message !== ""
                        textFormat: Text.PlainText
                        text: row.message
                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 13 * row.textScale
                        color: AppColors.textSecondary
                    }
                    Item { width: 1; height: 4; visible: pill.visible }
                    T.AbstractButton {
                        id: pill
                        objectName: "notificationRowAction_" + row.key
                        visible: row.actionText !== ""
                        implicitWidth: pillLabel.implicitWidth + pillArrow.implicitWidth + pillRow.spacing + 24
                        implicitHeight: Math.max(32, pillLabel.implicitHeight + 12)
                        width: Math.min(implicitWidth, parent.width)
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: row.actionText
                        onClicked: row.actionTapped()
                        background: Rectangle { radius: 16; color: pill.pressed ? Qt.darker("#FFD400", 1.08) : "#FFD400" }
                        contentItem: Item {
                            Row {
                                id: pillRow
                                anchors.centerIn: parent
                                spacing: 4
                                Text {
                                    id: pillLabel
                                    width: Math.min(implicitWidth, pill.width - 24 - pillArrow.width - pillRow.spacing)
                                    textFormat: Text.PlainText; text: row.actionText; elide: Text.ElideRight
                                    font.family: "Poppins"; font.pixelSize: 13 * row.textScale; font.weight: Font.Bold; color: "#16140F"
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Text { id: pillArrow; text: "arrow_forward"; font.family: "Material Icons Round"; font.pixelSize: 15 * row.textScale; color: "#16140F"; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
                }
            }
        }

        ZvFocusRing { cornerRadius: 16 }
    }

    DragHandler {
        id: swipe
        target: card
        yAxis.enabled: false
        xAxis.minimum: -row.width
        xAxis.maximum: 0
        onActiveChanged: {
            if (active) return
            const asked = card.x < -Math.min(120, row.width * 0.3)
            card.x = 0
            if (asked) row.deleteAsked()
        }
    }
}
