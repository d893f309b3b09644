import QtQuick
import QtQuick.Templates as T
import Zolvani

// The profile tab. Of its page only the sign-out stands so far: the
// "Log out" button and its confirmation.
Rectangle {
    id: screen
    objectName: "profileScreen"
    color: AppColors.surface

    ProfileLogout { id: logout }

    function openLogoutDialog() {
        ZvSheets.confirm(screen, logout.confirmTitle(), logout.confirmMessage(), "Log out", "Cancel",
                         {destructive: true}, function(confirmed) { if (confirmed) logout.logOut() })
    }

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Profile"
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: AppColors.borderLight
        }
    }

    T.AbstractButton {
        id: logoutButton
        objectName: "profileLogoutButton"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; margins: 16; topMargin: 26 }
        height: 50
        focus: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Log out"
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        onClicked: screen.openLogoutDialog()
        background: Rectangle {
            radius: 16
            color: logoutButton.pressed ? AppColors.withOpacity("#E5484D", 0.08) : "transparent"
            border.width: 1
            border.color: AppColors.withOpacity("#E5484D", 0.3)
        }
        contentItem: Text {
            text: "Log out"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
            color: "#E5484D"
            Accessible.ignored: true
        }
        ZvFocusRing { cornerRadius: 16 }
    }
}
