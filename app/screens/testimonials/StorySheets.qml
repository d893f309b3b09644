pragma Singleton
import QtQml

// Opens a student's own story flows from any screen:
//
//     StorySheets.showShareStorySheet(item, function(submitted) { ... })
//
// The work is done by StorySheetsImpl, loaded on first use, so this
// singleton imports nothing of its own module (see ZvSheets).
QtObject {
    id: opener
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("StorySheetsImpl.qml").createObject(opener)
        return _impl
    }

    // Submit a selection, add a photo or ask for an interview; `onFinished`
    // gets true only when a story was submitted.
    function showShareStorySheet(context, onFinished) {
        return _sheets().showShareStorySheet(context, onFinished)
    }

    // The story form, with `initialPhoto` (a file, or "") already in place;
    // `onFinished` gets true when the story was submitted.
    function showCreateTestimonialDialog(context, initialPhoto, onFinished) {
        return _sheets().showCreateTestimonialDialog(context, initialPhoto, onFinished)
    }
}
