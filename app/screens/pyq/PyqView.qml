import QtQuick
import Zolvani

// The previous-year papers tab of the practice page, under that page's header.
PyqPapersScreen {
    objectName: "pyqView"
    embedded: true
}
