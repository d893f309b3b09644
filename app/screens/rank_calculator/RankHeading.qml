import QtQuick
import Zolvani

// A heading of the result with its trailing text at the right; when the two
// do not fit side by side (a narrow window, a large text scale) the trailing
// text goes under the title, still at the right.
Item {
    id: heading
    property string title
    property string trailing
    property alias trailingName: trailingText.objectName
    readonly property bool stacked: titleText.implicitWidth + 8 + trailingText.implicitWidth > width
    implicitHeight: stacked ? titleText.height + trailingText.height : Math.max(titleText.height, trailingText.height)
    height: implicitHeight
    ZvFieldLabel { id: titleText; width: Math.min(implicitWidth, heading.width); wrapMode: Text.Wrap; text: heading.title }
    ZvFieldLabel {
        id: trailingText
        anchors.right: parent.right
        y: heading.stacked ? titleText.height : 0
        width: Math.min(implicitWidth, heading.width)
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: heading.trailing
    }
}
