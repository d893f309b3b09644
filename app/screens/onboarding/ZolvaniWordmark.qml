import QtQuick
import Zolvani

// The product wordmark: the name in large light capitals over the tagline
// set between two thin gold rules, each line shrinking to fit the width.
// Nothing beside the sign-in brand pane (the pane already shows it).
Column {
    id: mark
    objectName: "zolvaniWordmark"
    // The name's colour; unset: the sign-in palette's wordmark tone.
    property color wordColor: LoginPalette.wordmark
    property bool hidden: false
    // The room it may take; the lines shrink below their natural width.
    property real availableWidth: parent ? parent.width : 400
    readonly property string tagline: "LEARN \u00B7 PRACTISE \u00B7 SUCCEED"
    readonly property color gold: LoginPalette.accent

    visible: !hidden
    width: hidden ? 0 : Math.min(availableWidth, Math.max(name.implicitWidth, taglineRow.naturalWidth))
    height: hidden ? 0 : implicitHeight
    spacing: 6

    Text {
        id: name
        objectName: "zolvaniWordmarkName"
        width: mark.width
        horizontalAlignment: Text.AlignHCenter
        text: "ZOLVANI"
        color: mark.wordColor
        font.pixelSize: 34
        font.weight: Font.Light
        font.letterSpacing: 12
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        maximumLineCount: 1
    }
    Row {
        id: taglineRow
        readonly property real naturalWidth: 28 + 10 + taglineText.implicitWidth + 10 + 28
        // The row as a whole scales down when the width runs short.
        readonly property real fit: Math.min(1, mark.width / Math.max(1, naturalWidth))
        anchors.horizontalCenter: parent.horizontalCenter
        scale: fit
        height: taglineText.implicitHeight * fit
        spacing: 10
        LoginGoldRule {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 28; implicitHeight: 1
            ruleColor: LoginPalette.faded(mark.gold, 0.4)
        }
        Text {
            id: taglineText
            objectName: "zolvaniWordmarkTagline"
            text: mark.tagline
            color: LoginPalette.faded(mark.gold, 0.75)
            font.pixelSize: 11
            font.letterSpacing: 2.2
        }
        LoginGoldRule {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 28; implicitHeight: 1
            ruleColor: LoginPalette.faded(mark.gold, 0.4)
        }
    }
}
