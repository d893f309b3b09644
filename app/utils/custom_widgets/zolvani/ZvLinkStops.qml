import QtQuick
import Zolvani

// Put inside a rich text (a Text drawing rich text, or the HTML content
// view when its links open): the keyboard reaches the text's links, each a
// stop of Tab and Shift+Tab in reading order, ringed while it holds the
// keys and scrolled into sight; Enter or Space open it through the text's
// linkActivated, as a tap does. A text without links adds no stop.
ZvTextLinks {
    objectName: "richTextLinks"
    target: parent
    z: 1
    Accessible.role: Accessible.Link
    Accessible.name: currentWords
    Accessible.description: currentAddress
    ZvFocusRing { objectName: "richTextLinkRing"; cornerRadius: 2 }
}
