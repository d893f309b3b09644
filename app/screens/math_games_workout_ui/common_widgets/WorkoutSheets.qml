pragma Singleton
import QtQml

// The workout screens' sheets: a titled sheet with a close button, the
// leave question and the list picker. The work is done by
// WorkoutSheetsImpl, loaded on first use (a singleton that imported its own
// module would make every engine warn of a type cycle).
QtObject {
    id: sheets
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("WorkoutSheetsImpl.qml").createObject(sheets)
        return _impl
    }
    // Opens `content` (a Component) under `title`; `onFinished` gets the value
    // the content closed it with, undefined for the close button, a tap
    // outside or a drag down.
    function show(context, title, content, properties, onFinished) {
        return _sheets().show(context, title, content, properties, onFinished)
    }
    // "Leave the workout?": onAnswer gets true only for the leave button.
    function leave(context, texts, onAnswer) {
        return _sheets().leave(context, texts, onAnswer)
    }
    // Picks one of `items` (texts); onPicked gets the item after the sheet
    // has closed, and is not called when it is closed without a choice.
    function picker(context, title, items, selected, onPicked) {
        return _sheets().picker(context, title, items, selected, onPicked)
    }
}
