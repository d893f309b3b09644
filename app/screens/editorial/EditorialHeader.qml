import QtQuick
import Zolvani

// The editorial pages' header: back, the title and an optional subtitle.
Item {
    id: header
    property string title
    property string subtitle
    implicitHeight: Math.max(56, texts.implicitHeight + 16)

    ZvBackButton {
        id: back
        objectName: "editorialBack"
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        onClicked: AppRouter.maybePop()
    }
    Column {
        id: texts
        anchors { left: back.right; leftMargin: 8; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            text: header.title
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
            color: AppColors.textPrimary
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: header.subtitle !== ""
            text: header.subtitle
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
    }
}
