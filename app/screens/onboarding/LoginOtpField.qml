import QtQuick
import QtQuick.Controls
import Zolvani

// Four boxes over one hidden input of at most four characters; `completed`
// fires once when the fourth character arrives.
Item {
    id: field
    objectName: "login_otp_field"
    property bool fieldEnabled: true
    property bool verified: false
    readonly property alias text: input.text
    readonly property bool active: fieldEnabled && !verified
    signal completed(string code)

    function clear() { input.text = "" }
    function takeFocus() { input.forceActiveFocus() }

    implicitWidth: boxes.implicitWidth
    implicitHeight: 60

    onActiveChanged: if (active) Qt.callLater(takeFocus)

    TextInput {
        id: input
        objectName: "login_otp_input"
        width: 1; height: 1
        opacity: 0
        maximumLength: 4
        enabled: field.active
        inputMethodHints: Qt.ImhDigitsOnly
        onTextChanged: {
            if (text.length === 4) {
                focus = false
                field.completed(text)
            }
        }
        Component.onCompleted: forceActiveFocus()
    }

    Row {
        id: boxes
        anchors.centerIn: parent
        spacing: 14
        Repeater {
            model: 4
            Rectangle {
                id: box
                readonly property bool current: field.active && input.activeFocus && index === Math.min(input.text.length, 3)
                readonly property string digit: input.text.length > index ? input.text.charAt(index) : ""
                width: 56; height: 56
                radius: 12
                color: "transparent"
                border.width: current || field.verified ? 2 : 1.5
                border.color: field.verified ? LoginPalette.success
                            : current ? LoginPalette.ink : LoginPalette.faded(LoginPalette.ink, 0.12)
                Text {
                    anchors.centerIn: parent
                    text: box.digit
                    font.pixelSize: 22
                    font.bold: true
                    color: LoginPalette.ink
                    scale: box.digit === "" ? 0.6 : 1
                    Behavior on scale { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 180; easing.type: Easing.InQuad } }
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: box.current && box.digit === ""
                    width: 2; height: 24
                    color: LoginPalette.accent
                }
                MouseArea { anchors.fill: parent; onClicked: if (field.active) input.forceActiveFocus() }
            }
        }
    }
}
