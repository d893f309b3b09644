import QtQuick
import Zolvani

// What WorkoutSheets does; see there.
QtObject {
    readonly property Component frame: Component { WorkoutSheetBody { } }
    readonly property Component leaveContent: Component { WorkoutLeaveContent { } }
    readonly property Component pickerContent: Component { WorkoutPickerContent { } }

    function show(context, title, content, properties, onFinished) {
        // The properties go in before the content, which reads them as it loads.
        return ZvSheets.show(context, frame, { title: title, innerProperties: properties || {}, inner: content },
                             {}, onFinished)
    }
    function leave(context, texts, onAnswer) {
        const t = texts || {}
        return show(context, t.title || "Leave the workout?", leaveContent, {
            message: t.message || "Your progress in this round will be lost.",
            leaveLabel: t.leaveLabel || "Leave"
        }, function(result) { if (typeof onAnswer === "function") onAnswer(result === true) })
    }
    function picker(context, title, items, selected, onPicked) {
        return show(context, title, pickerContent, { items: items, selected: selected }, function(result) {
            if (result !== undefined && result !== null && typeof onPicked === "function") onPicked(result.item)
        })
    }
}
