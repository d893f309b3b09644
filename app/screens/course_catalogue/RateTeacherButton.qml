import QtQuick
import Zolvani

// The student's own rating of a teacher: "Rate this teacher" until rated,
// then the stars given, "Change" and the comment.
Rectangle {
    id: button
    property var rating
    property string comment
    signal tap()
    readonly property bool rated: rating !== undefined && rating !== null && rating > 0
    readonly property string trimmedComment: comment.trim()
    objectName: "rateTeacherButton"
    implicitHeight: Math.max(44, column.implicitHeight + 16)
    radius: 12
    color: AppColors.dark ? AppColors.withOpacity("#F59E0B", 0.12) : "#FFF8E6"
    border.color: "#F5B93B"
    Accessible.role: Accessible.Button
    Accessible.name: CatalogueDisplayKit.rateButtonLabel(rated ? rating : null, comment)
    Accessible.onPressAction: button.tap()

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        Row {
            visible: !button.rated
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text { text: "star"; font.family: "Material Icons Round"; font.pixelSize: 19; color: "#F59E0B"; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "rateTeacherText"
                text: "Rate this teacher"
                font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Item {
            visible: button.rated
            width: parent.width
            height: ratedRow.implicitHeight
            Row {
                id: ratedRow
                spacing: 8
                Text {
                    text: "Your rating"
                    font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: CatalogueDisplayKit.ownStars(button.rated ? button.rating : null)
                        Text {
                            required property string modelData
                            text: modelData === "full" ? "star" : "star_border"
                            font.family: "Material Icons Round"; font.pixelSize: 17
                            color: "#F59E0B"
                        }
                    }
                }
            }
            Text {
                objectName: "rateTeacherChange"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: "Change"
                font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        Text {
            objectName: "rateTeacherComment"
            visible: button.rated && button.trimmedComment !== ""
            width: parent.width
            text: "\u201C" + button.trimmedComment + "\u201D"
            font.pixelSize: 13 * AppTheme.textScale
            lineHeight: 1.35
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppColors.textSecondaryStrong
        }
    }
    TapHandler { onTapped: button.tap() }
}
