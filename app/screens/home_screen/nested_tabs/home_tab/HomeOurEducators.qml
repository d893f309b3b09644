import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Our Educators": one portrait card per educator with a name, the head of
// a cut-out photo rising above its card; the error with "Try again" when they
// failed to load; nothing at all without any. A card opens the educator's
// page, "View all" the teachers of the catalogue.
Column {
    id: root
    property HomePageState home
    readonly property var educators: home.educators
    readonly property bool failed: home.educatorsError !== ""
    objectName: "ourEducators"
    visible: educators.length > 0 || failed
    height: visible ? implicitHeight : 0

    ZvSectionHeader {
        width: root.width
        insets: ({ left: 16, top: 22, right: 16, bottom: 10 })
        title: "Our Educators"
        actionLabel: "View all"
        onAction: root.home.openTeachers()
    }
    ZvLoadError {
        objectName: "ourEducatorsError"
        visible: root.failed
        width: root.width
        height: visible ? implicitHeight : 0
        error: root.home.educatorsError
        onRetry: root.home.retryEducators()
    }
    ListView {
        id: strip
        visible: !root.failed
        // Room above the cards for the rising photos, and below for shadows.
        x: 12
        width: root.width - 24
        height: visible ? 31.03 + cardHeight + 6 : 0
        readonly property real cardHeight: 103.68 + 1 + textHeight
        readonly property real textHeight: 8 + 2 * 12 * 1.25 + 3 + 14 + 8
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        model: root.educators
        delegate: T.AbstractButton {
            id: card
            required property var modelData
            required property int index
            objectName: "educatorCard" + index
            y: 31.03
            width: 108
            height: strip.cardHeight
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            TapKeys.onTapped: clicked()
            onClicked: root.home.openEducator(index)
            // Tab may land on a card outside the strip's view: bring it in.
            onActiveFocusChanged: if (activeFocus) strip.positionViewAtIndex(index, ListView.Contain)

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
            }
            // The photo area: a soft glow behind the portrait.
            // Its top corners follow the card's; the bottom ones are cut square.
            Item {
                x: 1; y: 1
                width: parent.width - 2
                height: 103.68 - 1
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height + 14
                    radius: 13
                    gradient: Gradient {
                        GradientStop { position: 0; color: AppColors.dark ? "#2A2A2E" : "#FFF8EC" }
                        GradientStop { position: 1; color: AppColors.dark ? "#3A3A40" : "#F6E7C8" }
                    }
                }
            }
            // The picture layer starts above the card's top edge, so the
            // head of a cut-out portrait stands over it.
            Item {
                id: pictureLayer
                y: -29.03
                width: parent.width
                height: 103.68 + 29.03
                clip: true
                CachedNetworkImage {
                    id: photo
                    anchors.fill: parent
                    visible: card.modelData.photo !== "" && status !== CachedNetworkImage.Error
                    url: card.modelData.photo
                    fit: CachedNetworkImage.Cover
                    boxWidth: width; boxHeight: height
                    decodeWidth: 108
                }
                Rectangle {
                    objectName: "educatorInitials"
                    visible: card.modelData.photo === "" || photo.status === CachedNetworkImage.Error
                    width: 52; height: 52; radius: 26
                    x: (parent.width - width) / 2
                    // Vertical alignment 0.5 on a scale from -1 to 1.
                    y: (parent.height - height) * 0.75
                    color: card.modelData.badgeColor
                    Text {
                        anchors.centerIn: parent
                        text: card.modelData.initials
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 17; font.bold: true
                        color: "white"
                    }
                }
            }
            Rectangle { y: 103.68; width: parent.width; height: 1; color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F" }
            Item {
                x: 9; y: 103.68 + 1 + 8
                width: parent.width - 9 - 7
                height: parent.height - y - 8
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 4 - 22
                    spacing: 3
                    // The service's texts show as typed, never as markup.
                    Text {
                        width: parent.width
                        text: card.modelData.twoLineName
                        textFormat: Text.PlainText
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                        lineHeight: 1.25
                        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Text {
                        width: parent.width
                        visible: card.modelData.subject !== ""
                        text: card.modelData.subject.toUpperCase()
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 11; font.bold: true; font.letterSpacing: 0.8
                        color: AppColors.dark ? "#E8A500" : "#B07D1A"
                    }
                }
                Rectangle {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 22; height: 22; radius: 11
                    color: AppColors.dark ? "#1FFFFFFF" : "#1216140F"
                    Text {
                        anchors.centerIn: parent
                        text: "arrow_forward"
                        font.family: "Material Icons Round"; font.pixelSize: 14
                        color: AppColors.textPrimary
                    }
                }
            }
            ZvFocusRing { cornerRadius: 14 }
        }
    }
}
