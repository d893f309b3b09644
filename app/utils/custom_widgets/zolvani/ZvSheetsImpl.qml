import QtQuick
import Zolvani

// What ZvSheets does; see there.
QtObject {
    readonly property Component frame: Component { ZvSheet { } }

    // Opens `content` (a Component) in the sheet frame over the window of
    // `context`; `onFinished` gets the result, undefined when none.
    function show(context, content, properties, flags, onFinished) {
        let top = context
        while (top.parent) top = top.parent
        const f = flags || {}
        const sheet = frame.createObject(top, {
            content: content,
            contentProperties: properties || {},
            dismissible: f.dismissible === undefined ? true : f.dismissible,
            fullWidth: !!f.fullWidth,
            scroll: f.scroll === undefined ? true : f.scroll,
            maxHeight: f.maxHeight || 0,
            maxFraction: f.maxFraction || 0,
            finishedCallback: onFinished
        })
        sheet.open()
        return sheet
    }

    // Picks one of `items`; onPicked gets the item, undefined when closed.
    function showPicker(context, labelOf, items, selected, title, options, onPicked) {
        const o = options || {}
        const searchFrom = o.searchFrom === undefined ? 12 : o.searchFrom
        const win = context.Window ? context.Window.window : null
        const opener = win ? win.activeFocusItem : null
        // The sheet keeps the opener, with its ring, as it is built; only
        // then does the opener let the keyboard go.
        const sheet = show(context, pickerContent, {
            labelOf: labelOf, items: items, selected: selected, title: title,
            subtitle: o.subtitle || "", searchHint: o.searchHint === undefined ? "Search" : o.searchHint,
            showSearch: ZvKit.pickerShowsSearch(items.length, searchFrom)
        }, {scroll: false}, onPicked)
        if (opener && opener !== win.contentItem) opener.focus = false
        return sheet
    }

    // Radio rows of [{value, label}]; onSelected gets the value (undefined
    // for the "all" row).
    function showOptions(context, title, options, selected, onSelected, allLabel, onClosed) {
        return show(context, optionContent, {
            title: title, options: options, selected: selected, selectedCallback: onSelected,
            allLabel: allLabel === undefined ? null : allLabel
        }, {scroll: false}, onClosed)
    }

    // Asks a yes-or-no question; onAnswer gets true only for the confirm
    // answer, false for the other one, the scrim or a plain pop.
    function confirm(context, title, message, confirmLabel, cancelLabel, flags, onAnswer) {
        const f = flags || {}
        const sheet = show(context, confirmContent, {
            title: title, message: message || "", confirmLabel: confirmLabel, cancelLabel: cancelLabel,
            confirmIsPrimary: !!f.confirmIsPrimary, destructive: !!f.destructive
        }, {}, function(result) { if (typeof onAnswer === "function") onAnswer(ZvKit.confirmResult(result)) })
        sheet.body.confirm.connect(function() { sheet.done(true) })
        sheet.body.cancel.connect(function() { sheet.done(false) })
        return sheet
    }

    // The menu 6 px below `anchor`; onChosen gets the entry's value, or
    // undefined when the menu is closed otherwise.
    function optionsMenu(anchor, entries, onChosen) {
        let top = anchor
        while (top.parent) top = top.parent
        const menu = menuComponent.createObject(top, {anchor: anchor, entries: entries, chosenCallback: onChosen})
        menu.open()
        return menu
    }

    readonly property Component pickerContent: Component { ZvPickerSheet { } }
    readonly property Component optionContent: Component { ZvOptionSheet { } }
    readonly property Component confirmContent: Component { ZvConfirmSheet { } }
    readonly property Component menuComponent: Component { ZvOptionsMenu { } }

}
