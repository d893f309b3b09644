import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A two-button question in the sign-in look: the icon in a tinted tile, the
// title, the body and a secondary and a primary button of equal width.
// The primary button answers true; anything else closes with false.
ColumnLayout {
    id: choice
    objectName: "loginChoiceSheet"
    property var sheet
    property string icon
    property string title
    property string body
    property string secondaryLabel
    property string primaryLabel
    spacing: 14
    onSheetChanged: if (sheet) sheet.surfaceColor = Qt.binding(function() { return choice.LoginPalette.background })

    LoginSheetHandle { Layout.alignment: Qt.AlignHCenter }

    RowLayout {
        Layout.fillWidth: true
        Rectangle {
            implicitWidth: 48; implicitHeight: 48
            radius: 14
            color: LoginPalette.faded(LoginPalette.accent, 0.16)
            Text {
                anchors.centerIn: parent
                text: choice.icon
                font.family: "Material Icons Outlined"
                font.pixelSize: 26
                color: LoginPalette.deepAccent
            }
        }
        Item { Layout.fillWidth: true }
        T.AbstractButton {
            objectName: "loginChoiceClose"
            implicitWidth: 36; implicitHeight: 36
            Accessible.name: "Close"
            onClicked: choice.sheet.done(false)
            background: Rectangle { radius: 18; color: LoginPalette.faded(LoginPalette.line, 0.35) }
            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: LoginPalette.ink
            }
        }
    }

    Text {
        objectName: "loginChoiceTitle"
        Layout.fillWidth: true
        text: choice.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 22
        font.bold: true
        color: LoginPalette.ink
    }
    Text {
        objectName: "loginChoiceBody"
        Layout.fillWidth: true
        text: choice.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        lineHeight: 1.3
        color: LoginPalette.mutedInk
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        spacing: 12
        T.AbstractButton {
            id: secondary
            objectName: "loginChoiceSecondary"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 52
            text: choice.secondaryLabel
            onClicked: choice.sheet.done(false)
            background: Rectangle {
                radius: 14
                color: LoginPalette.faded(LoginPalette.accent, secondary.down ? 0.24 : 0.14)
            }
            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: secondary.text; textFormat: Text.PlainText
                font.pixelSize: 16; font.bold: true; color: LoginPalette.ink
            }
        }
        LoginPrimaryButton {
            objectName: "loginChoicePrimary"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: choice.primaryLabel
            onActivated: choice.sheet.done(true)
        }
    }
}
