import QtQuick

// An empty box `size` wide and 0 high (no space at all without a size).
Item {
    property real size: 0
    implicitWidth: size
    implicitHeight: 0
}
