import QtQuick
import Zolvani

// Title in small muted ink, the subtitle in large bold ink, a short gold rule.
Column {
    id: heading
    property string title
    property string subtitle
    // Replaces the plain subtitle text (a tappable row, for example).
    property Component subtitleItem: null
    spacing: 8

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: heading.title
        font.pixelSize: 15
        color: LoginPalette.mutedInk
        horizontalAlignment: Text.AlignHCenter
    }
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        sourceComponent: heading.subtitleItem ? heading.subtitleItem : plainSubtitle
    }
    LoginGoldRule {
        anchors.horizontalCenter: parent.horizontalCenter
        ruleColor: LoginPalette.accent
    }
    Component {
        id: plainSubtitle
        Text {
            text: heading.subtitle
            font.pixelSize: 26
            font.bold: true
            color: LoginPalette.ink
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
