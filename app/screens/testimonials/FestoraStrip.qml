import QtQuick
import QtQuick.Templates as T
import Zolvani

// The story's moment at a ceremony; a button only when there is a moment
// to watch.
T.AbstractButton {
    id: strip
    property var story: ({})
    readonly property bool tappable: story.festoraTappable === true
    readonly property color ink: AppColors.dark ? "#FFD400" : "#6E4E14"
    signal tap()
    enabled: tappable
    focusPolicy: tappable ? Qt.TabFocus : Qt.NoFocus
    implicitHeight: 40
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: story.festoraLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: if (tappable) tap()
    background: Rectangle {
        radius: 12
        color: AppColors.dark ? AppColors.iconBg("#FFD400") : "#FFF6D8"
        Rectangle { anchors.fill: parent; radius: 12; color: "#16000000"; visible: strip.pressed }
    }
    contentItem: Row {
        leftPadding: 12; rightPadding: 12; spacing: 8
        Text { anchors.verticalCenter: parent.verticalCenter; text: "🎖"; font.pixelSize: 15; Accessible.ignored: true }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - 23 - (watch.visible ? watch.implicitWidth + 8 : 0)
            text: "Felicitated at <b>Festora " + strip.story.festoraYear + "</b>"
            textFormat: Text.StyledText
            color: strip.ink
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
            Accessible.ignored: true
        }
        Text {
            id: watch
            visible: strip.tappable
            anchors.verticalCenter: parent.verticalCenter
            text: "Watch moment ›"
            color: AppColors.dark ? "#FFD400" : "#8A6420"
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
            Accessible.ignored: true
        }
    }
    ZvFocusRing { cornerRadius: 12 }
}
