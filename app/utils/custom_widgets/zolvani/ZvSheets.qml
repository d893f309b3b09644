pragma Singleton
import QtQml

// The one way a sheet is opened, and the way its parts find their sheet.
//
// The work is done by ZvSheetsImpl, loaded on first use: a singleton that
// imported its own module would make every engine warn of a type cycle
// (QTBUG-66976), burying real warnings, so this one imports nothing of it.
QtObject {
    id: sheets
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("ZvSheetsImpl.qml").createObject(sheets)
        return _impl
    }

    // Opens `content` (a Component) in the sheet frame over the window of
    // `context`; `onFinished` gets the result, undefined when none. `flags`:
    // dismissible, fullWidth, scroll (the frame scrolls the content),
    // maxHeight (a cap of the sheet's own besides 85 % of the window) and
    // maxFraction (a smaller share of the window, followed as it resizes).
    function show(context, content, properties, flags, onFinished) {
        return _sheets().show(context, content, properties, flags, onFinished)
    }
    // Picks one of `items`; onPicked gets the item, undefined when closed.
    function showPicker(context, labelOf, items, selected, title, options, onPicked) {
        return _sheets().showPicker(context, labelOf, items, selected, title, options, onPicked)
    }
    // Radio rows of [{value, label}]; onSelected gets the value (undefined
    // for the "all" row).
    function showOptions(context, title, options, selected, onSelected, allLabel, onClosed) {
        return _sheets().showOptions(context, title, options, selected, onSelected, allLabel, onClosed)
    }
    // Asks a yes-or-no question; onAnswer gets true only for the confirm
    // answer, false for the other one, the scrim or a plain pop.
    function confirm(context, title, message, confirmLabel, cancelLabel, flags, onAnswer) {
        return _sheets().confirm(context, title, message, confirmLabel, cancelLabel, flags, onAnswer)
    }
    // The menu 6 px below `anchor`; onChosen gets the entry's value, or
    // undefined when the menu is closed otherwise.
    function optionsMenu(anchor, entries, onChosen) {
        return _sheets().optionsMenu(anchor, entries, onChosen)
    }
}
