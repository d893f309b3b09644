import QtQuick
import QtQuick.Templates as T
import Zolvani

// The shared face of the text buttons: heights, radii, loading and layout.
T.AbstractButton {
    id: button
    property string label
    property string glyph
    property color fillColor: "transparent"
    property color foreground: AppColors.textPrimary
    property color borderColor: "transparent"
    property bool hasBorder: false
    property bool loading: false
    property bool compact: false
    signal tap()

    readonly property int radius: compact ? 12 : 14
    readonly property int sideInset: compact ? 12 : 16

    enabled: true
    implicitHeight: compact ? 42 : 50
    height: implicitHeight
    readonly property real leadSpace: loading ? (compact ? 25 : 27) : (glyph !== "" ? glyphText.implicitWidth + 6 : 0)
    implicitWidth: labelText.implicitWidth + leadSpace + 2 * sideInset
    Accessible.role: Accessible.Button
    Accessible.name: label
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once however
    // long they are held (the button that takes the keyboard after an Enter
    // must not be pressed by that same Enter); Space is handled by the template.
    TapKeys.onTapped: clicked()
    onClicked: if (!loading) tap()

    background: Rectangle {
        radius: button.radius
        color: button.fillColor
        border.width: button.hasBorder ? 1 : 0
        border.color: button.borderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
            visible: button.pressed && !button.loading
        }
    }

    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 0
            Item {
                objectName: "zvButtonSpinner"
                visible: button.loading
                width: (button.compact ? 15 : 17) + 10
                height: parent.height
                ZvSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    size: button.compact ? 15 : 17
                    color: button.foreground
                }
            }
            Text {
                id: glyphText
                objectName: "zvButtonIcon"
                visible: !button.loading && button.glyph !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? implicitWidth + 6 : 0
                text: button.glyph
                font.family: "Material Icons Round"
                font.pixelSize: button.compact ? 16 : 18
                color: button.foreground
            }
            Text {
                id: labelText
                objectName: "zvButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, button.width - 2 * button.sideInset - button.leadSpace))
                text: button.label
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"
                font.pixelSize: button.compact ? 13.5 : 15
                font.weight: Font.Bold
                color: button.foreground
            }
        }
    }

    ZvFocusRing { cornerRadius: button.radius }
}
