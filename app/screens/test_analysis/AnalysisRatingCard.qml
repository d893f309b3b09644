import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// "Rate this test": five stars that open the feedback sheet.
Rectangle {
    id: card
    objectName: "analysisRatingCard"
    property int rating: 0
    property string hint
    signal starTapped(int stars)
    property var tooltipOf: function(n) { return n + " of 5 stars" }

    width: parent ? parent.width : 360
    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: AppColors.dark ? "#2B2416" : "#FFF8E6"
    border.width: 1
    border.color: AppColors.dark ? "#3D3220" : "#F5E3B5"

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Rate this test"
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: 5
                T.AbstractButton {
                    ZvFocusRing { cornerRadius: 12 }
                    id: star
                    required property int index
                    readonly property int stars: index + 1
                    readonly property bool filled: stars <= card.rating
                    objectName: "analysisRateStar" + stars
                    implicitWidth: 40; implicitHeight: 40
                    Accessible.role: Accessible.Button
                    Accessible.name: card.tooltipOf(stars)
                    ToolTip.visible: hovered
                    ToolTip.text: card.tooltipOf(stars)
                    hoverEnabled: true
                    onClicked: card.starTapped(stars)
                    contentItem: Text {
                        text: star.filled ? "star" : "star_border"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons Round"; font.pixelSize: 28
                        color: "#E8A500"
                    }
                }
            }
        }
        Text {
            objectName: "analysisRateHint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.hint
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 11
            color: AppColors.textSecondary
        }
    }
}
