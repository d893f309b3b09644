import QtQuick
import QtQuick.Templates as T
import Zolvani

// A subject of the chapter tests: its name art, name and test count.
T.AbstractButton {
    id: card
    property var subject: ({})
    signal tap()
    readonly property bool dark: AppColors.dark
    readonly property color tone: subject.color || "#6B3626"
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    implicitHeight: 94
    Accessible.role: Accessible.Button
    Accessible.name: subject.accessibleName || ""
    background: Rectangle {
        radius: 18
        color: card.dark ? Qt.tint("#2A2A2E", AppColors.withOpacity(card.tone, 0.45)) : card.tone
        border.width: card.dark ? 1 : 0
        border.color: AppColors.withOpacity(card.tone, 0.9)
    }
    contentItem: Item {
        Rectangle {
            id: art
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 104; height: 66; radius: 10
            color: "#16140F"
            border.width: 1
            border.color: AppColors.withOpacity("#E8A500", 0.55)
            Flow {
                id: words
                anchors.centerIn: parent
                width: parent.width - 12
                spacing: 3.6
                scale: Math.min(1, (parent.height - 12) / Math.max(1, implicitHeight))
                Repeater {
                    model: card.subject.artWords || []
                    Text {
                        textFormat: Text.PlainText
                        required property string modelData
                        text: modelData
                        width: Math.min(implicitWidth, words.width)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Black; font.letterSpacing: 0.3
                        lineHeight: 1.1
                        color: "#FFD400"
                    }
                }
            }
        }
        Column {
            anchors { left: art.right; leftMargin: 14; right: chevron.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: card.subject.name || ""
                maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                objectName: "practiceSubjectCount"
                text: card.subject.countText || ""
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
        Rectangle {
            id: chevron
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            width: 38; height: 38; radius: 19
            color: Qt.rgba(1, 1, 1, 0.18)
            Text {
                anchors.centerIn: parent
                text: "chevron_right"
                font.family: "Material Icons"; font.pixelSize: 22
                color: "white"
            }
        }
    }
    ZvFocusRing { cornerRadius: 18 }
}
