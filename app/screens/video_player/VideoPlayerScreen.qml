import QtQuick
import Zolvani

// The class player page: the class's video with the student's fingerprint
// over it, under the class title.
Item {
    id: screen
    objectName: "videoPlayerScreen"

    property string courseName: ""
    property string courseId: ""
    property string className: ""
    property string classId: ""
    property string videoUrl: ""
    property bool isLive: false
    property var initialPosition
    property var zvRouteKey: 0

    Rectangle { anchors.fill: parent; color: AppColors.dark ? "#0E0E10" : "#F7F6F3" }

    ZvAppHeader {
        id: header
        objectName: "videoPlayerHeader"
        width: parent.width
        title: screen.className
        subtitle: screen.courseName !== screen.className ? screen.courseName : ""
        onBack: AppRouter.maybePop()
    }

    AppropriateVideoPlayer {
        id: player
        objectName: "classVideoPlayer"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.min(width * 9 / 16, screen.height - header.height)
        classId: screen.classId
        courseId: screen.courseId
        videoUrl: screen.videoUrl
        isLive: screen.isLive
        showFingerprint: true
        fullscreenHandled: true
        initialPositionMs: typeof screen.initialPosition === "number" ? screen.initialPosition : -1
    }
}
