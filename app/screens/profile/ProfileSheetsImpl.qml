import QtQuick
import Zolvani

// What ProfileSheets does; see there.
QtObject {
    readonly property Component schedule: Component { ScheduleSheet { } }

    function showScheduleSheet(context, onClosed) {
        return ZvSheets.show(context, schedule, {}, {scroll: false},
                             function() { if (onClosed) onClosed() })
    }
}
