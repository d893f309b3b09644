import QtQuick
import QtQuick.Controls
import Zolvani

// The three-dot menu of a class: mark it complete or not complete, and rate
// it once it has begun. While a change runs it shows a small spinner.
Item {
    id: button
    objectName: "classOptions_" + (row.id || "")
    property var row: ({})
    property string courseId: ""
    property bool busy: false
    signal toggle()
    width: 32; height: 32
    // Reached by Tab and opened by Enter or Space, like a click; the ring
    // shows only then.
    activeFocusOnTab: !busy
    readonly property bool visualFocus: activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Class options"
    TapKeys.space: true
    TapKeys.onTapped: if (!button.busy) button.openOptions()
    ZvSpinner {
        anchors.centerIn: parent
        visible: button.busy
        size: 16
        color: "#F59E0B"
    }
    Text {
        anchors.centerIn: parent
        visible: !button.busy
        text: "more_vert"
        font.family: "Material Icons Round"; font.pixelSize: 20
        color: AppColors.textSecondary
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !button.busy
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.openOptions()
    }
    ZvFocusRing { cornerRadius: button.width / 2 }
    ToolTip.visible: area.containsMouse
    ToolTip.text: "Class options"
    function openOptions() {
        const completed = !!button.row.completed
        const entries = [{
            icon: completed ? "remove_done" : "check_circle_outline",
            title: completed ? "Mark as not completed" : "Mark as completed",
            subtitle: completed ? "Takes it out of your course progress" : "Counts towards your course progress",
            value: "toggleComplete"
        }]
        // A class that has not begun cannot be rated yet.
        if (button.row.canFeedback)
            entries.push({icon: "chat_bubble_outline", title: "Give feedback",
                          subtitle: "Rate this class and tell the teacher", value: "feedback"})
        ZvSheets.optionsMenu(button, entries, function(choice) {
            if (!button) return
            if (choice === "toggleComplete") button.toggle()
            else if (choice === "feedback")
                FeedbackSheets.showClass(button, button.row.id, button.row.title || "", button.courseId)
        })
    }
}
