import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The student above the report's tabs: avatar, name, contact, activity and
// the grade of their test accuracy.
Item {
    id: header
    property var view: ({})
    readonly property bool shown: !!view.shown
    readonly property color gradeColor: AppColors[view.gradeColor || "textSecondary"]
    implicitHeight: shown ? card.height : 0
    visible: shown
    Rectangle {
        id: card
        width: parent.width
        height: row.implicitHeight + 28
        radius: 16
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
        Row {
            id: row
            x: 14; y: 14
            width: parent.width - 28
            spacing: 12
            Item {
                width: 46; height: 46
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent; radius: 23
                    color: AppColors.withOpacity("#0066EB", AppTheme.dark ? 0.25 : 0.12)
                    border.width: 1; border.color: AppColors.withOpacity(AppColors.accentBlue, 0.3)
                    visible: picture.status !== CachedNetworkImage.Ready
                    Text {
                        objectName: "progressHeaderInitials"
                        anchors.centerIn: parent
                        text: header.view.initials || ""
                        font.pixelSize: 16; font.weight: Font.Black; font.letterSpacing: 0.5
                        color: AppColors.accentBlue
                    }
                }
                CachedNetworkImage {
                    id: picture
                    visible: false
                    url: header.view.picture || ""
                    fit: CachedNetworkImage.Cover
                    decodeWidth: Math.ceil(46 * Screen.devicePixelRatio)
                }
                ZvRoundedPicture {
                    anchors.fill: parent
                    visible: picture.status === CachedNetworkImage.Ready
                    source: picture
                    radius: 23
                }
                Rectangle {
                    visible: !!header.view.online
                    width: 12; height: 12; radius: 6
                    anchors.right: parent.right; anchors.bottom: parent.bottom
                    color: "#16A34A"; border.width: 2; border.color: AppColors.containerColor
                }
            }
            Column {
                width: row.width - 46 - badge.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "progressHeaderName"
                    width: parent.width; elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: header.view.name || ""
                    font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Black
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "progressHeaderContact"
                    visible: text !== ""
                    width: parent.width; elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: header.view.contact || ""
                    font.pixelSize: 12 * AppTheme.textScale
                    color: AppColors.textSecondary
                }
                Row {
                    spacing: 6
                    width: parent.width
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6; height: 6; radius: 3
                        color: header.view.online ? "#16A34A" : AppColors.withOpacity(AppColors.textTertiary, 0.6)
                    }
                    Text {
                        objectName: "progressHeaderActivity"
                        width: parent.width - 12; elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: header.view.activity || ""
                        font.pixelSize: 12 * AppTheme.textScale; font.weight: header.view.online ? Font.DemiBold : Font.Normal
                        color: header.view.online ? "#16A34A" : AppColors.textTertiary
                    }
                }
            }
            Rectangle {
                id: badge
                objectName: "progressHeaderGrade"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(150, gradeRow.implicitWidth + 16); height: gradeRow.implicitHeight + 12
                radius: 14
                color: AppColors.iconBg(header.gradeColor)
                border.width: 1; border.color: AppColors.withOpacity(header.gradeColor, 0.35)
                HoverHandler { id: gradeHover }
                C.ToolTip.text: header.view.gradeTip || ""
                C.ToolTip.visible: gradeHover.hovered
                Row {
                    id: gradeRow
                    x: 8; y: 6
                    spacing: 8
                    Rectangle {
                        width: 32; height: 32; radius: 9
                        color: header.gradeColor
                        Text {
                            anchors.centerIn: parent
                            text: header.view.grade || ""
                            font.pixelSize: 17; font.weight: Font.ExtraBold
                            color: "white"
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Row {
                            spacing: 3
                            Text { text: "GRADE"; font.pixelSize: 10 * AppTheme.textScale; font.weight: Font.Black; font.letterSpacing: 0.8; color: header.gradeColor }
                            Text { text: "military_tech"; font.family: "Material Icons Round"; font.pixelSize: 12; color: header.gradeColor }
                        }
                        Text {
                            objectName: "progressHeaderGradeLine"
                            width: Math.min(implicitWidth, 150 - 56); elide: Text.ElideRight
                            text: header.view.gradeLine || ""
                            font.pixelSize: 11 * AppTheme.textScale
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
    }
}
