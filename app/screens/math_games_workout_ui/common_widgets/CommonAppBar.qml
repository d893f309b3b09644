import QtQuick
import QtQuick.Layouts
import Zolvani

// The app bar of the workout screens: back, title (with an optional badge)
// over an optional subtitle, then the screen's actions.
Rectangle {
    id: bar
    objectName: "commonAppBar"
    property string title
    property string subtitle
    property bool showBack: true
    // Runs instead of the default back (closing the page when it can be closed).
    property var backAction: null
    default property alias actions: actionRow.data
    property Component badge: null

    width: parent ? parent.width : 400
    implicitHeight: 60
    height: 60
    color: AppColors.surface

    function goBack() {
        if (typeof bar.backAction === "function") bar.backAction()
        else AppRouter.maybePop()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.showBack ? 12 : 16
        anchors.rightMargin: 12
        spacing: 0
        ZvBackButton {
            objectName: "commonAppBarBack"
            visible: bar.showBack
            onTap: bar.goBack()
        }
        Item { visible: bar.showBack; implicitWidth: 6 }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            RowLayout {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "commonAppBarTitle"
                    Layout.fillWidth: badgeLoader.item === null
                    Layout.maximumWidth: parent.width - (badgeLoader.item ? badgeLoader.width + 8 : 0)
                    text: bar.title
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                    font.letterSpacing: -0.27
                    color: AppColors.textPrimary
                }
                Loader { id: badgeLoader; sourceComponent: bar.badge }
                Item { Layout.fillWidth: badgeLoader.item !== null }
            }
            Text {
                objectName: "commonAppBarSubtitle"
                visible: bar.subtitle !== ""
                width: parent.width
                text: bar.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Medium
                color: AppColors.textSecondary
            }
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 6
        }
    }
}
