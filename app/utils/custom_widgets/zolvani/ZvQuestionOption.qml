import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One lettered option card. `state_` is "idle", "selected", "correct" or
// "wrong"; an empty `tag` shows none.
T.AbstractButton {
    id: option
    property string optionKey
    property string state_: "idle"
    property string tag
    property bool tappable: false
    property Component content
    property int contentIndex: 0
    signal tap()
    readonly property var colors: ZvQuestionOptionKit.colors(state_, AppColors.textPrimary, AppColors.dark)

    enabled: tappable
    focusPolicy: tappable ? Qt.TabFocus : Qt.NoFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    onClicked: if (tappable) tap()
    Accessible.role: Accessible.Button
    Accessible.name: ZvQuestionOptionKit.accessibleName(optionKey, state_)
    Accessible.selectable: true
    Accessible.selected: state_ !== "idle"

    leftPadding: 14; rightPadding: 14; topPadding: 10; bottomPadding: 10
    implicitWidth: 360
    implicitHeight: Math.max(56, row.implicitHeight + topPadding + bottomPadding)

    background: Rectangle {
        objectName: "zvQuestionOptionCard"
        radius: 14
        color: option.colors.hasBackground ? option.colors.background : AppColors.containerColor
        border.width: 1.5
        border.color: option.colors.border
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1.5
            radius: 12.5
            visible: option.pressed
            color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.04) : "#FAFAF8"
        }
    }
    contentItem: RowLayout {
        id: row
        spacing: 0
        Rectangle {
            objectName: "zvQuestionOptionBadge"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 28; implicitHeight: 28; radius: 14
            color: option.colors.badge
            Accessible.ignored: true
            Text {
                anchors.centerIn: parent
                text: option.optionKey
                font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold
                color: option.colors.badgeText
            }
        }
        Item { implicitWidth: 12 }
        Loader {
            id: contentLoader
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: option.content
            onLoaded: if ("optionIndex" in item) item.optionIndex = option.contentIndex
        }
        Item { implicitWidth: 8; visible: option.tag !== "" }
        Text {
            objectName: "zvQuestionOptionTag"
            visible: option.tag !== ""
            Layout.alignment: Qt.AlignVCenter
            text: option.tag
            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Bold
            color: option.colors.tagText
            Accessible.ignored: true
        }
    }

    ZvFocusRing { cornerRadius: 14 }
}
