import QtQuick
import QtQuick.Templates as T
import Zolvani

// The yearly selections, one slide at a time, with the dots under it.
Column {
    id: root
    property alias years: strip.years
    property alias currentYear: strip.currentYear
    property alias covered: strip.covered
    property string photoUrl
    property string userName
    readonly property alias state: strip
    spacing: 7

    SelectionsStripState { id: strip; objectName: "selectionsStripState" }

    T.AbstractButton {
        id: face
        objectName: "selectionsStrip"
        width: root.width
        height: 92
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: strip.slideView.label || ""
        TapKeys.onTapped: clicked()
        onClicked: strip.next()
        background: Rectangle {
            radius: 16
            color: "#16140F"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#2A2410" }
                GradientStop { position: 0.5; color: "#16140F" }
            }
        }
        contentItem: Item {
            Loader {
                id: slideLoader
                anchors.fill: parent
                anchors.margins: 14
                // Keyed by the slide: each showing counts up again.
                property int key: strip.slide
                sourceComponent: strip.slideView.kind === "year" ? yearSlide : currentSlide
                onKeyChanged: { active = false; active = true }
                opacity: 1
            }
        }
        ZvFocusRing { cornerRadius: 16 }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5
        Repeater {
            model: strip.slideCount
            delegate: Rectangle {
                required property int index
                height: 6; radius: 3
                width: index === strip.slide ? 18 : 6
                color: index === strip.slide ? "#FFD400" : AppColors.withOpacity(AppColors.textPrimary, 0.2)
                Behavior on width { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 200 } }
            }
        }
    }

    Component {
        id: yearSlide
        Item {
            id: yearSlideItem
            Accessible.ignored: true
            property real t: AppTheme.reduceMotion ? 1 : 0
            NumberAnimation on opacity { running: !AppTheme.reduceMotion; from: 0; to: 1; duration: 220 }
            NumberAnimation on t { running: !AppTheme.reduceMotion; from: 0; to: 1; duration: 900; easing.type: Easing.OutCubic }
            Column {
                anchors { left: parent.left; right: boards.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "selectionsCount"
                    width: parent.width
                    text: strip.countUp(strip.slideView.total, yearSlideItem.t)
                    color: "#FFD400"
                    font.family: "Anton"; font.pixelSize: 34; font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12
                    lineHeight: 1.05
                }
                Text {
                    text: "selected in <b><font color=\"white\">" + strip.slideView.year + "</font></b>"
                    textFormat: Text.StyledText
                    color: "#CCFFFFFF"
                    font.family: "Poppins"; font.pixelSize: 12
                }
            }
            Row {
                id: boards
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 10
                Repeater {
                    model: strip.slideView.boards || []
                    delegate: Column {
                        required property var modelData
                        objectName: "selectionsBoard" + modelData.label
                        spacing: 3
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 38; height: 38; radius: 19
                            color: "white"
                            border.width: 2; border.color: "#66FFD400"
                            Image {
                                visible: modelData.asset !== ""
                                anchors.centerIn: parent
                                width: 26; height: 26
                                source: modelData.asset
                                sourceSize: Qt.size(52, 52)
                                fillMode: Image.PreserveAspectFit
                                Accessible.name: modelData.label
                            }
                            Text {
                                visible: modelData.glyph !== ""
                                anchors.centerIn: parent
                                text: modelData.glyph
                                font.family: "Material Icons Round"; font.pixelSize: 20
                                color: "#8A6420"
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: strip.countAt(modelData.count, yearSlideItem.t)
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.ExtraBold
                        }
                    }
                }
            }
        }
    }

    Component {
        id: currentSlide
        Item {
            Accessible.ignored: true
            NumberAnimation on opacity { running: !AppTheme.reduceMotion; from: 0; to: 1; duration: 220 }
            Column {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                Text {
                    text: "?"
                    color: "#FFD400"
                    font.family: "Anton"; font.pixelSize: 34; font.weight: Font.Black
                }
                Text {
                    text: "selections in <b><font color=\"white\">" + strip.currentYear + "</font></b>"
                    textFormat: Text.StyledText
                    color: "#CCFFFFFF"
                    font.family: "Poppins"; font.pixelSize: 12
                }
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: "You can also\nbe in the list"
                    color: "white"
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                }
                Rectangle {
                    width: 60; height: 60; radius: 30
                    color: "#FFD400"
                    ZvAvatar {
                        anchors.centerIn: parent
                        size: 56
                        name: root.userName
                        seed: 0
                        visible: avatarPicture.status !== CachedNetworkImage.Ready
                    }
                    CachedNetworkImage {
                        id: avatarPicture
                        anchors.centerIn: parent
                        width: 56; height: 56
                        visible: false
                        url: root.photoUrl
                        fit: CachedNetworkImage.Cover
                        boxWidth: 56; boxHeight: 56
                        decodeWidth: 56; decodeHeight: 56
                    }
                    ZvRoundedPicture {
                        objectName: "selectionsAvatarPicture"
                        anchors.centerIn: parent
                        width: 56; height: 56
                        radius: 28
                        visible: root.photoUrl !== "" && avatarPicture.status === CachedNetworkImage.Ready
                        source: avatarPicture
                    }
                }
            }
        }
    }
}
