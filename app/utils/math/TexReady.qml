import QtQuick
import Zolvani

// Shows `placeholder` until the TeX engine has started (starting it when
// nobody has), then `builder`.
Item {
    id: root

    property Component builder: null
    property Component placeholder: null

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    TexReadyGate {
        id: gate
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: gate.ready ? root.builder : root.placeholder
    }
}
