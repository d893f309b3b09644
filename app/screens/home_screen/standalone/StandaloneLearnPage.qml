import QtQuick
import Zolvani

// The learning library's learn screen under a plain title bar.
Rectangle {
    id: page
    objectName: "standaloneLearnPage"
    color: AppColors.surface

    ZvAppHeader {
        id: header
        objectName: "learnHeader"
        width: parent.width
        title: "PYP PDF"
        onBack: AppRouter.maybePop()
    }
    LearnScreen {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
    }
}
