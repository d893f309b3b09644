import QtQuick
import Zolvani

// The centred one-line message of an empty or failed course list.
Text {
    id: line
    property alias message: line.text
    objectName: "courseListMessage"
    padding: 24
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    font.pixelSize: 13 * AppTheme.textScale
    color: AppColors.textSecondaryStrong
}
