import QtQuick
import Zolvani

// The frame of the legal page: the kit's header over the body. It stands in
// for the account-area page frame until the kit has one, and is the only
// place the legal page names its frame.
Rectangle {
    id: frame
    objectName: "legalPageFrame"
    property string title
    default property alias body: holder.data
    color: AppColors.surface

    ZvAppHeader {
        id: header
        width: parent.width
        title: frame.title
        onBack: AppRouter.maybePop()
    }
    Item {
        id: holder
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
    }
}
