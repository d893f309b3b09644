import QtQuick
import Zolvani

// What an account page shows instead of a list or form with nothing to show
// or that failed to load.
Item {
    id: empty
    property string message
    property Component action: null

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 80

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, empty.width - 80)
        spacing: 16
        Text {
            objectName: "zvAccountEmptyMessage"
            width: parent.width
            text: empty.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
            lineHeight: 1.5
            color: AppColors.textSecondary
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: empty.action !== null
            visible: active
            sourceComponent: empty.action
        }
    }
}
