import QtQuick
import QtQuick.Templates as T
import Zolvani

// A choice of the AI test generator: its label centred on at most two lines;
// picked, it takes the accent tint and border. A dimmed choice still takes
// the tap (the page then says why it is off).
T.AbstractButton {
    id: choice
    AiTestLook { id: look }
    property string label
    property bool selected: false
    property bool multi: false
    property bool dimmed: false
    property string glyph
    signal tap()
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    readonly property string leading: glyph !== "" ? glyph : (multi && selected ? "check" : "")
    implicitHeight: Math.max(46, content.implicitHeight + 20)
    background: Rectangle {
        radius: 12
        color: choice.selected ? look.accentTint : AppColors.containerColor
        border.width: choice.selected ? 1.6 : 1
        border.color: choice.selected ? look.accentLine : AppColors.borderLight
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            width: Math.min(implicitWidth, choice.width - 16)
            spacing: 6
            Text {
                visible: choice.leading !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: choice.leading
                font.family: "Material Icons Round"; font.pixelSize: 16
                color: choice.selected ? look.accent : AppColors.textSecondary
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, choice.width - 16 - (choice.leading !== "" ? 22 : 0))
                text: choice.label
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font.family: "Poppins"; font.pixelSize: 13
                font.weight: choice.selected ? Font.Bold : Font.Medium
                color: choice.dimmed ? AppColors.textTertiary : AppColors.textPrimary
            }
        }
    }
    ZvFocusRing { cornerRadius: 12 }
}
