import QtQuick
import Zolvani

// The updates page: the service's exam news under the "Updates" title.
Rectangle {
    id: screen
    objectName: "updatesScreen"
    property var zvRouteKey: 0
    color: AppColors.surface
    focus: true
    Keys.onEscapePressed: AppRouter.maybePop()

    ZvAppHeader {
        id: header
        objectName: "updatesHeader"
        width: parent.width
        title: "Updates"
        onBack: AppRouter.maybePop()
    }
    ExamRelatedSection {
        objectName: "examRelatedSection"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
    }
}
