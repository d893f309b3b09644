import QtQuick
import Zolvani

// Below this item text follows the desktop's own text scale, also below
// 1.0; everywhere else the application never shows text smaller than 1.0.
Item {
    AppTheme.systemTextScale: true
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
