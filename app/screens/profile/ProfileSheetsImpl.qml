import QtQuick
import Zolvani

// What ProfileSheets does; see there.
QtObject {
    readonly property Component schedule: Component { ScheduleSheet { } }
    readonly property Component changePassword: Component { ChangePasswordSheet { } }
    readonly property Component dob: Component { DobSheet { } }

    function takeFocus(context) {
        const focused = context && context.Window.window ? context.Window.window.activeFocusItem : null
        if (focused) focused.focus = false
    }

    function showScheduleSheet(context, onClosed) {
        return ZvSheets.show(context, schedule, {}, {scroll: false},
                             function() { if (onClosed) onClosed() })
    }

    function showChangePasswordSheet(context, onClosed) {
        // The field that held the keyboard gives it up to the sheet.
        takeFocus(context)
        return ZvSheets.show(context, changePassword, {}, {},
                             function(changed) { if (onClosed) onClosed(changed === true) })
    }

    function showDobSheet(context, initialDate, onClosed) {
        takeFocus(context)
        return ZvSheets.show(context, dob, {initialDate: initialDate || ""}, {},
                             function(date) { if (onClosed) onClosed(typeof date === "string" && date !== "" ? date : undefined) })
    }
}
