pragma Singleton
import QtQml

// The two ways into the revision sheet. Both call `onDone` exactly once,
// when the sheet has closed (or was never shown), with the toast's text
// after a save and undefined otherwise.
//
// Like ZvSheets, it imports nothing of its own module and loads its work
// on first use, so that no engine warns of a type cycle.
QtObject {
    id: prompts
    property QtObject _impl: null
    function _prompts() {
        if (!_impl) _impl = Qt.createComponent("RevisionPromptsImpl.qml").createObject(prompts)
        return _impl
    }

    // After an item was saved for offline use: asks whether to tag it,
    // unless it already has a tag. `kind` empty: a saved PDF, told by its key.
    function showRevisionPrompt(context, key, kind, title, onDone) {
        _prompts().showRevisionPrompt(context, key, kind, title, onDone)
    }
    // From a download's menu: straight to the exam picker, ticked with the
    // item's own exams.
    function showRevisionCategoryPicker(context, key, kind, cubit, title, onDone) {
        _prompts().showRevisionCategoryPicker(context, key, kind, cubit, title, onDone)
    }
}
