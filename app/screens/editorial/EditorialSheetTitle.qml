import QtQuick
import QtQuick.Templates as T
import Zolvani

// The title row of the editorial sheets, with its round close button.
Item {
    id: row
    property string title
    signal close()
    width: parent ? parent.width : 0
    implicitHeight: 44
    Text {
        anchors { left: parent.left; right: closeButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        textFormat: Text.PlainText
        text: row.title
        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
        color: AppColors.textPrimary
        elide: Text.ElideRight
    }
    T.AbstractButton {
        id: closeButton
        objectName: "editorialSheetClose"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 32; height: 32
        activeFocusOnTab: true
        // Not where the keyboard lands when the sheet opens: a typed space
        // or Enter there would throw the sheet away.
        property bool closesSheet: true
        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        onClicked: row.close()
        background: Rectangle { radius: 16; color: AppColors.dark ? AppColors.softBg : "#F4F3F0" }
        contentItem: Text { text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        ZvFocusRing { cornerRadius: 16 }
    }
}
