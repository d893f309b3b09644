import QtQuick
import QtQuick.Templates as T
import Zolvani

// One featured series: its colour, tag pills, title, two features, the
// teacher's photo at the bottom right and an "Open" button.
T.AbstractButton {
    id: card
    property var series: ({})
    signal open()
    readonly property color fg: series.foreground || "white"
    readonly property color chip: series.chip || "#29FFFFFF"
    readonly property bool hasPhoto: !!series.teacherPhoto
    Accessible.role: Accessible.Button
    Accessible.name: series.packageName || ""
    onClicked: open()

    background: Rectangle {
        radius: 20
        color: card.series.background || "#16140F"
        border.width: card.visualFocus ? 2 : 0
        border.color: AppColors.textPrimary
    }
    contentItem: Item {
        clip: true
        CachedNetworkImage {
            visible: card.hasPhoto
            url: card.series.teacherPhoto || ""
            width: 120; height: 150
            anchors.right: parent.right; anchors.bottom: parent.bottom
            boxWidth: 120; boxHeight: 150
            fit: CachedNetworkImage.Contain
        }
        Column {
            x: 18; y: 18
            width: parent.width - 36 - (card.hasPhoto ? 92 : 0)
            height: parent.height - 18 - 64
            spacing: 10
            clip: true
            Flow {
                width: parent.width
                spacing: 6
                TopSeriesPill { visible: !!card.series.bannerTag; text: card.series.bannerTag || ""; fill: "#FFD400"; ink: "#16140F" }
                TopSeriesPill { visible: !!card.series.forYourExam; text: "For your exam"; fill: card.chip; ink: card.fg }
            }
            Text {
                objectName: "topSeriesTitle"
                width: parent.width
                text: card.series.packageName || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 22 * AppTheme.textScale; font.weight: Font.ExtraBold
                color: card.fg
            }
            Flow {
                width: parent.width - (card.hasPhoto ? 8 : 0)
                spacing: 6
                Repeater {
                    model: card.series.features || []
                    delegate: TopSeriesPill { required property var modelData; text: modelData; fill: card.chip; ink: card.fg }
                }
            }
        }
        Row {
            x: 18
            anchors.bottom: parent.bottom; anchors.bottomMargin: 16
            spacing: 12
            Text {
                visible: !!card.series.isFree
                anchors.verticalCenter: parent.verticalCenter
                text: "Free"
                font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                color: card.fg
            }
            T.AbstractButton {
                objectName: "topSeriesOpen"
                implicitWidth: openText.implicitWidth + 36
                implicitHeight: 44
                Accessible.name: "Open"
                onClicked: card.open()
                background: Rectangle { radius: height / 2; color: card.chip }
                contentItem: Text {
                    id: openText
                    text: "Open"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: card.fg
                }
            }
        }
    }
}
