import QtQuick
import Zolvani

// The seal square of `side`; its glows spill beyond the square, so the
// painter is larger and centred on it.
Item {
    id: seal
    property real side: 248
    property SplashClock clock
    property real elapsedMs: clock ? clock.elapsedMs : 0
    property bool intro: false
    width: side
    height: side

    SealPainter {
        objectName: "sealPainter"
        anchors.centerIn: parent
        width: seal.side * 2.2
        height: seal.side * 2.2
        side: seal.side
        clock: seal.clock
        elapsedMs: seal.elapsedMs
        intro: seal.intro
    }
}
