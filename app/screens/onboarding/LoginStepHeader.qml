import QtQuick
import Zolvani

// The sign-in top bar with "2/3" at the right, over three thin step bars.
Column {
    id: header
    property int step: 1
    property int count: 3
    property bool sealHidden: false
    signal back()

    LoginTopBar {
        width: header.width
        sealHidden: header.sealHidden
        onBack: header.back()
        trailing: Text {
            objectName: "sign_up_step_count"
            text: header.step + "/" + header.count
            font.pixelSize: 14
            font.bold: true
            color: LoginPalette.mutedInk
        }
    }
    Row {
        x: 20
        width: header.width - 40
        spacing: 6
        Repeater {
            model: 3
            Rectangle {
                required property int index
                objectName: "sign_up_step_bar_" + (index + 1)
                width: (parent.width - 12) / 3
                height: 3
                radius: 1.5
                color: index + 1 <= header.step ? LoginPalette.accent : LoginPalette.line
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 250 } }
            }
        }
    }
}
