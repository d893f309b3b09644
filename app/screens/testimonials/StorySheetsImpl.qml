import QtQuick
import Zolvani

// What StorySheets does; see there. The decisions are the flow's; this
// only opens what it asks for.
QtObject {
    id: impl
    readonly property Component shareSheet: Component { ShareStorySheet { } }
    readonly property Component interviewSheet: Component { InterviewSheet { } }
    readonly property Component dialog: Component { CreateTestimonialDialog { } }
    readonly property Component flowComponent: Component { ShareStoryFlow { } }

    function takeFocus(context) {
        const focused = context && context.Window.window ? context.Window.window.activeFocusItem : null
        if (focused) focused.focus = false
    }

    function showCreateTestimonialDialog(context, initialPhoto, onFinished) {
        takeFocus(context)
        let top = context
        while (top.parent) top = top.parent
        const d = dialog.createObject(top, {initialPhoto: initialPhoto || ""})
        d.finished.connect(function(submitted) { if (typeof onFinished === "function") onFinished(submitted === true) })
        d.open()
        return d
    }

    function showShareStorySheet(context, onFinished) {
        const flow = flowComponent.createObject(impl, {context: context})
        if (!flow.alone) {
            flow.destroy()
            return null
        }
        flow.openDialog.connect(function(photo) {
            impl.showCreateTestimonialDialog(context, photo, function(submitted) { flow.dialogClosed(submitted) })
        })
        flow.openInterview.connect(function() {
            ZvSheets.show(context, interviewSheet, {}, {}, function(result) { flow.interviewClosed(result === "editProfile") })
        })
        flow.finished.connect(function(submitted) { if (typeof onFinished === "function") onFinished(submitted) })
        flow.ended.connect(function() { flow.destroy() })
        // The sheet keeps what held the keys (the plus) as it opens, and
        // gives them back there when it closes.
        return ZvSheets.show(context, shareSheet, {}, {}, function(choice) { flow.choose(choice) })
    }
}
