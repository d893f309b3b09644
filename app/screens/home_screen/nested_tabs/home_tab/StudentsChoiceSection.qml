import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Students' Choice": the three most chosen courses as posters beside their
// rank; the error with "Try again" when they failed to load; nothing without
// any. A poster opens its course (Tab, Enter).
Column {
    id: root
    property HomePageState home
    readonly property var courses: home.topPicks
    readonly property bool failed: home.topPicksError !== ""
    objectName: "studentsChoice"
    height: visible ? implicitHeight : 0
    visible: courses.length > 0 || failed

    Item { width: 1; height: 22 }
    Row {
        x: 20
        spacing: 8
        Text { text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#E8A500"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: "Students' Choice"
            font.family: "Poppins"; font.pixelSize: 17; font.bold: true
            color: AppColors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 2; height: 1 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: tag.implicitWidth + 14; height: 20; radius: 10
            color: AppColors.dark ? "#33FFD400" : "#FFF1C2"
            Text { id: tag; anchors.centerIn: parent; text: "Top 3"; font.family: "Poppins"; font.pixelSize: 11; font.bold: true; color: AppColors.textPrimary }
        }
    }
    Item { width: 1; height: 12 }
    ZvLoadError {
        objectName: "studentsChoiceError"
        visible: root.failed
        width: root.width
        height: visible ? implicitHeight : 0
        error: root.home.topPicksError
        onRetry: root.home.retryTopPicks()
    }
    ListView {
        id: picks
        visible: !root.failed
        x: 16
        width: root.width - 32
        height: visible ? 144 : 0
        orientation: ListView.Horizontal
        clip: false
        model: root.courses
        delegate: Row {
            id: entry
            required property var modelData
            required property int index
            leftPadding: index === 0 ? 0 : 12
            height: 144
            ZvRankNumeral {
                rank: entry.index + 1
                size: 88
                anchors.bottom: parent.bottom
                anchors.bottomMargin: -5.28
                Accessible.ignored: true
            }
            T.AbstractButton {
                objectName: "topPick" + entry.index
                width: 256; height: 144
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: entry.modelData.title + ", student's choice number " + (entry.index + 1)
                TapKeys.onTapped: clicked()
                // Tab may land on a card outside the row's view: bring it in.
                onActiveFocusChanged: if (activeFocus) picks.positionViewAtIndex(entry.index, ListView.Contain)
                onClicked: root.home.openTopPick(entry.index)
                background: Rectangle {
                    radius: 14
                    clip: true
                    color: entry.modelData.picture !== "" ? AppColors.containerColor : "#FFD400"
                    CachedNetworkImage {
                        anchors.fill: parent
                        visible: entry.modelData.picture !== ""
                        url: entry.modelData.picture
                        fit: CachedNetworkImage.Cover
                        boxWidth: width; boxHeight: height
                        decodeWidth: 256
                    }
                }
                ZvFocusRing { cornerRadius: 14 }
            }
        }
    }
    Item { width: 1; height: 14 }
}
