import QtQuick
import Zolvani

// A text button of a dialog: label only, a faint highlight when pressed.
Item {
    id: button
    property string text
    property color color: AppTheme.data.textButtonForeground
    signal clicked()

    implicitWidth: Math.max(64, label.implicitWidth + 24)
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tap.pressed ? button.AppTheme.data.splashColor : "transparent"
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: button.color
        font.family: button.AppTheme.data.fontFamily
        font.pixelSize: button.AppTheme.data.textTheme.labelLarge.pixelSize * button.AppTheme.textScale
        font.weight: button.AppTheme.data.textTheme.labelLarge.weight
    }

    TapHandler {
        id: tap
        onTapped: button.clicked()
    }
}
