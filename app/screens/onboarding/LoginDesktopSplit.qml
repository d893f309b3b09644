import QtQuick
import Zolvani

// Below 840 px the screen alone; from 840 px the brand pane in the left half,
// a faint rule, and the screen in the right half (where `brandBeside` is true).
LoginBackdrop {
    id: split
    objectName: "login_desktop_split"
    default property alias content: formPane.data
    readonly property bool brandBeside: width >= 840

    LoginBrandPane {
        id: brand
        objectName: "login_brand_pane"
        visible: split.brandBeside
        width: split.brandBeside ? Math.floor(split.width / 2) : 0
        height: split.height
    }
    Rectangle {
        visible: split.brandBeside
        x: brand.width
        width: 1
        height: split.height
        color: LoginPalette.faded(LoginPalette.line, 0.4)
    }
    Item {
        id: formPane
        x: split.brandBeside ? brand.width + 1 : 0
        width: split.width - x
        height: split.height
    }
}
