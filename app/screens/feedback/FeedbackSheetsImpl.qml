import QtQuick
import Zolvani

// What FeedbackSheets does; see there.
QtObject {
    readonly property Component sheet: Component { FeedbackSheet { } }

    function show(context, kind, title, id, options, onDone) {
        let top = context
        while (top.parent) top = top.parent
        const parentItem = options.parent || null
        const dialog = sheet.createObject(top, {
            kind: kind, title: title || "", itemId: id || "",
            parentKind: parentItem ? parentItem.kind || "" : "",
            parentId: parentItem ? parentItem.id || "" : "",
            attempt: options.attempt === undefined ? null : options.attempt,
            initialRating: options.initialRating || 0,
            finishedCallback: onDone
        })
        dialog.open()
        return dialog
    }
}
