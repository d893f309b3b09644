import QtQuick
import Zolvani

// The round seal with the application logo; nothing beside the brand pane.
// It stands on the sign-in page colour, which its picture paints around the
// disc, and its soft shadow falls a little below its own height.
Item {
    id: seal
    property real diameter: 96
    property bool hidden: false
    implicitWidth: hidden ? 0 : diameter
    implicitHeight: hidden ? 0 : diameter
    visible: !hidden

    LoginSealPainter {
        objectName: "loginSealPicture"
        width: implicitWidth
        height: implicitHeight
        diameter: seal.diameter
        background: LoginPalette.background
        rim: LoginPalette.faded(LoginPalette.line, 0.6)
        logo: Utils.appLogo(AppColors.dark)
    }
}
