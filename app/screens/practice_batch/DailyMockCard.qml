import QtQuick
import QtQuick.Templates as T
import Zolvani

// A daily test series: its picture, tags and name with an "Open" button
// beside them on a wide card, or the button under them on a narrow one.
// The whole card opens the series, as the button does.
T.AbstractButton {
    id: root
    property var card: ({})
    signal open()
    // Picture, text and button in one row (the list decides by the card's width).
    property bool wide: false
    readonly property var chips: card.chips || []
    objectName: "dailyMockCard_" + (card.id || "")
    implicitHeight: body.implicitHeight + 28
    height: implicitHeight
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: card.name || ""
    TapKeys.onTapped: clicked()
    onClicked: root.open()
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 20
        color: AppColors.containerColor
        border.width: 1
        border.color: AppColors.borderLight
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
            visible: root.pressed
        }
    }

    Item {
        id: body
        x: 14; y: 14
        width: root.width - 28
        implicitHeight: root.wide ? Math.max(frame.height, info.implicitHeight, openButton.height)
                                  : Math.max(frame.height, info.implicitHeight) + 14 + openButton.height

        Rectangle {
            id: frame
            objectName: "dailyMockPicture"
            width: root.wide ? 168 : 112
            height: width * 9 / 16
            anchors.verticalCenter: root.wide ? parent.verticalCenter : undefined
            radius: 10
            color: "white"
            border.width: AppColors.dark ? 0 : 1
            border.color: AppColors.borderLight
            clip: true
            readonly property bool hasUrl: (root.card.image || "").trim() !== ""
            ExtendedNetworkImage {
                id: picture
                anchors.fill: parent
                visible: frame.hasUrl
                url: frame.hasUrl ? root.card.image.trim() : ""
                fit: CachedNetworkImage.Contain
                errorComponent: logo
            }
            Loader {
                anchors.fill: parent
                active: !frame.hasUrl
                sourceComponent: logo
            }
            Component {
                id: logo
                Item {
                    objectName: "dailyMockLogo"
                    Image {
                        anchors.fill: parent
                        anchors.margins: 6
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/assets/images/logo_transparent.png"
                    }
                }
            }
        }

        Column {
            id: info
            x: frame.width + (root.wide ? 18 : 14)
            width: parent.width - x - (root.wide ? openButton.width + 12 : 0)
            anchors.verticalCenter: root.wide ? parent.verticalCenter : undefined
            spacing: 6
            Flow {
                objectName: "dailyMockTags"
                width: parent.width
                visible: root.chips.length > 0
                spacing: 6
                Repeater {
                    model: root.chips
                    ZvTag {
                        required property string modelData
                        required property int index
                        label: modelData
                        hasBackground: true
                        hasForeground: true
                        background: index === 0 ? "#FFD400" : (AppColors.dark ? "#2A2A2E" : "#F1F2F4")
                        foreground: index === 0 || !AppColors.dark ? "#16140F" : "#F5F3EE"
                    }
                }
            }
            Text {
                objectName: "dailyMockName"
                width: parent.width
                text: root.card.name || ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.ExtraBold
                lineHeight: 1.25
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: AppColors.textPrimary
                bottomPadding: 6
            }
        }

        ZvPrimaryButton {
            id: openButton
            objectName: "dailyMockOpen_" + (root.card.id || "")
            brand: true
            compact: true
            label: "Open"
            implicitHeight: Math.max(44, 28 + 16 * AppTheme.textScale)
            // 18 px each side of the label, the compact face giving 12.
            width: root.wide ? implicitWidth + 12 : parent.width
            x: root.wide ? parent.width - width : 0
            y: root.wide ? (parent.height - height) / 2 : Math.max(frame.height, info.implicitHeight) + 14
            onTap: root.open()
        }
    }
    ZvFocusRing { control: root; cornerRadius: 20 }
}
