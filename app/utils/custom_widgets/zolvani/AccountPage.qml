import QtQuick
import Zolvani

// The frame of an account-area page: the header with title and subtitle
// over a body that fills the rest.
Rectangle {
    id: page
    property string title
    property string subtitle
    property Component body: null
    // Set when `back` is handled by the caller; otherwise the back button
    // closes the topmost page when there is one to close.
    property bool handlesBack: false
    signal back()

    color: AppColors.surface

    function _back() {
        if (handlesBack) back()
        else AppRouter.maybePop()
    }

    ZvAppHeader {
        id: header
        objectName: "zvAccountHeader"
        width: page.width
        title: page.title
        subtitle: page.subtitle
        onBack: page._back()
    }
    Loader {
        objectName: "zvAccountBody"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: page.body
    }
}
