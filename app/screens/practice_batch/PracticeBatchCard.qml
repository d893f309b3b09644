import QtQuick
import QtQuick.Templates as T
import Zolvani

// A study plan's banner card: the banner with its name opens and closes the
// card; the open card lists the plan's short description and tags and its
// "OPEN" button.
Rectangle {
    id: root
    property var card: ({})
    signal toggle()
    signal open()
    readonly property bool expanded: card.open === true
    objectName: "practiceBatchCard_" + (card.id || "")
    radius: 12
    color: AppColors.dark ? "#252525" : "white"
    border.width: 1
    border.color: AppColors.dark ? "#1FFFFFFF" : "#14000000"
    height: content.height
    clip: true

    Column {
        id: content
        width: parent.width
        T.AbstractButton {
            id: banner
            objectName: "practiceBatchCardHeader_" + (root.card.id || "")
            width: parent.width
            height: width * 9 / 16
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: root.card.name || ""
            onClicked: root.toggle()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            ExtendedNetworkImage {
                anchors.fill: parent
                anchors.margins: 8
                url: root.card.image || ""
                fit: CachedNetworkImage.Cover
                clip: true
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 8
                gradient: Gradient {
                    GradientStop { position: 0.4; color: "transparent" }
                    GradientStop { position: 1.0; color: "#99000000" }
                }
            }
            Text {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12; bottomMargin: 16 }
                text: root.card.name || ""
                textFormat: Text.PlainText
                color: "white"
                font.family: "Poppins"; font.pixelSize: 16; font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            ZvFocusRing { control: banner; cornerRadius: 12 }
        }
        Column {
            objectName: "practiceBatchCardBody_" + (root.card.id || "")
            width: parent.width
            visible: root.expanded
            spacing: 8
            topPadding: 8; bottomPadding: 12; leftPadding: 12; rightPadding: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: (root.card.shortDescription || "") !== ""
                width: Math.min(shortText.implicitWidth + 12, parent.width - 24)
                height: shortText.implicitHeight + 6
                radius: 4
                color: "#EEEEEE"
                Text { id: shortText; anchors.centerIn: parent; width: parent.width - 12; text: root.card.shortDescription || ""; textFormat: Text.PlainText
                       horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 12; color: "black" }
            }
            Repeater {
                model: root.card.tags || []
                delegate: Row {
                    required property string modelData
                    spacing: 6
                    Text { text: "check"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.accentBlue }
                    Text { text: modelData; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary
                           width: root.width - 60; wrapMode: Text.Wrap }
                }
            }
            Rectangle { width: parent.width - 24; height: 1; color: AppColors.dark ? "#1AFFFFFF" : "#14000000" }
            T.AbstractButton {
                id: openButton
                objectName: "practiceBatchOpen_" + (root.card.id || "")
                width: parent.width - 24
                height: 42
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "OPEN"
                onClicked: root.open()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle { radius: 10; color: AppColors.dark ? "#15803D" : "#16A34A" }
                contentItem: Row {
                    spacing: 6
                    anchors.centerIn: parent
                    Text { text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 17; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "OPEN"; font.family: "Poppins"; font.pixelSize: 14; font.bold: true; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                }
                ZvFocusRing { control: openButton; cornerRadius: 10 }
            }
        }
    }
}
