import QtQuick
import QtQuick.Layouts
import Zolvani

// A mentor's note to the student: name, photo or initials, the quoted note
// and the AI mark, in the default or the larger side-by-side layout.
Rectangle {
    id: card
    property string name
    property string photoUrl
    property string quote
    // Warm tint instead of a bordered card (default layout only).
    property bool highlighted: false
    property bool sideLayout: false

    readonly property bool dark: AppColors.dark
    readonly property bool tinted: highlighted && !sideLayout

    implicitWidth: 360
    implicitHeight: (sideLayout ? side.implicitHeight : plain.implicitHeight) + 32
    radius: 18
    color: tinted ? (dark ? "#2B1A16" : "#FFF2EE") : AppColors.containerColor
    border.width: tinted ? 0 : 1
    border.color: AppColors.borderLight

    // The default layout.
    Column {
        id: plain
        visible: !card.sideLayout
        x: 16; y: 16
        width: card.width - 32
        spacing: 10
        RowLayout {
            width: parent.width
            spacing: 10
            Avatar { size: 40; Layout.alignment: Qt.AlignVCenter }
            Text {
                objectName: "zvMentorName"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: card.name
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                color: AppColors.textPrimary
            }
            Rectangle {
                objectName: "zvMentorAiTag"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: aiText.implicitWidth + 14
                implicitHeight: aiText.implicitHeight + 6
                radius: 8
                color: card.dark ? "#231B36" : "#F1ECFD"
                Text {
                    id: aiText
                    anchors.centerIn: parent
                    text: "\u2726 AI-personalised"
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
                    color: card.dark ? "#B59BFF" : "#5A2CD0"
                }
            }
        }
        Text {
            objectName: "zvMentorQuote"
            width: parent.width
            text: ZvMentorKit.quoted(card.quote)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
            lineHeight: 1.55
            color: card.dark ? "#F5F3EE" : "#3A372F"
        }
    }

    // The side layout.
    RowLayout {
        id: side
        visible: card.sideLayout
        x: 16; y: 16
        width: card.width - 32
        spacing: 14
        Rectangle {
            objectName: "zvMentorRing"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 60; implicitHeight: 60
            radius: 30
            color: "#E8A500"
            Avatar { x: 2.5; y: 2.5; size: 55 }
        }
        Column {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                width: parent.width
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: card.name
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 15.5 * AppTheme.textScale; font.weight: Font.Bold
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Rectangle {
                    implicitWidth: sideAi.implicitWidth + 14
                    implicitHeight: sideAi.implicitHeight + 6
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: AppColors.borderLight
                    Text {
                        id: sideAi
                        anchors.centerIn: parent
                        text: "\u2726 AI-personalised"
                        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textTertiary
                    }
                }
            }
            Text {
                width: parent.width
                text: ZvMentorKit.quoted(card.quote)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
                lineHeight: 1.55
                color: card.dark ? "#B4B2A9" : AppColors.textSecondary
            }
        }
    }

    // The photo in a circle, or the initials tile without one. A photo that
    // fails shows the network image's own failure picture.
    component Avatar: Item {
        id: avatar
        property real size: 40
        implicitWidth: size; implicitHeight: size
        width: size; height: size
        Rectangle {
            objectName: "zvMentorInitials"
            visible: card.photoUrl === ""
            anchors.fill: parent
            radius: width / 2
            color: ZvKit.avatarColor(ZvMentorKit.initialsSeed(card.name))
            Text {
                anchors.centerIn: parent
                text: ZvKit.initials(card.name)
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                color: "white"
            }
        }
        ExtendedNetworkImage {
            id: photo
            visible: card.photoUrl !== ""
            anchors.fill: parent
            url: card.photoUrl
            decodeWidth: avatar.size; decodeHeight: avatar.size
            completedComponent: Component {
                ZvShapedPicture { objectName: "zvMentorPhoto"; source: photo.picture; radius: width / 2 }
            }
        }
    }
}
