import QtQuick
import QtQuick.Templates as T
import Zolvani

// One numbered step of the generator. It folds only when it has a summary
// and a header tap; folded, the summary stands under the title.
Rectangle {
    id: card
    AiTestLook { id: look }
    property int number: 1
    property string title
    property string subtitle
    property string summary
    property bool folded: false
    property bool foldable: false
    default property alias body: bodyColumn.data
    signal headerTapped()
    readonly property bool canFold: foldable && summary !== ""
    readonly property bool open: !canFold || !folded

    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    implicitHeight: header.height + bodyClip.height + 8
    clip: true
    // A folded step's choices are out of sight: out of Tab's way and deaf to
    // Enter. The choice that folded it by keyboard hands the keys to its
    // header.
    onOpenChanged: {
        if (!open && bodyClip.activeFocus) header.forceActiveFocus(Qt.TabFocusReason)
        bodyClip.enabled = open
    }
    Component.onCompleted: bodyClip.enabled = open

    T.AbstractButton {
        id: header
        objectName: "stepHeader"
        width: parent.width
        height: headerRow.implicitHeight + 28
        enabled: card.canFold
        focusPolicy: card.canFold ? Qt.TabFocus : Qt.NoFocus
        TapKeys.onTapped: clicked()
        onClicked: card.headerTapped()
        Accessible.role: Accessible.Button
        Accessible.name: card.title
        Row {
            id: headerRow
            x: 14; y: 14
            width: parent.width - 28
            spacing: 10
            Rectangle {
                width: 24; height: 24; radius: 12
                color: "#FFD400"
                Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: card.number; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: "#1A1A1A" }
            }
            Column {
                width: parent.width - 24 - 10 - (card.canFold ? 34 : 0)
                spacing: 2
                Flow {
                    width: parent.width
                    spacing: 10
                    TextMetrics { id: titleLine; font: titleText.font; text: titleText.text }
                    Text {
                        id: titleText
                        textFormat: Text.PlainText
                        width: Math.min(Math.ceil(titleLine.advanceWidth) + 1, parent.width)
                        text: card.title
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "stepSubtitle"
                        visible: card.subtitle !== ""
                        height: titleText.height
                        verticalAlignment: Text.AlignVCenter
                        text: card.subtitle
                        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                        color: AppColors.textSecondary
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    visible: card.canFold && card.folded
                    width: parent.width
                    text: card.summary
                    elide: Text.ElideRight; maximumLineCount: 1
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: look.accent
                }
            }
            Text {
                visible: card.canFold
                text: "expand_more"
                rotation: card.open ? 180 : 0
                Behavior on rotation { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                font.family: "Material Icons Round"; font.pixelSize: 24
                color: AppColors.textSecondary
            }
        }
        ZvFocusRing { cornerRadius: 16 }
    }
    // A scope, so it knows when one of its choices has the keys.
    FocusScope {
        id: bodyClip
        anchors.top: header.bottom
        width: parent.width
        clip: true
        visible: height > 0
        height: card.open ? bodyColumn.implicitHeight + 8 : 0
        Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Column {
            id: bodyColumn
            x: 14
            width: parent.width - 28
            spacing: 10
        }
    }
}
