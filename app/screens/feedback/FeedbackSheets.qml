pragma Singleton
import QtQml

// Opens the feedback sheet, from any screen:
//
//     FeedbackSheets.show(item, "pdf", title, pdfId, {parent: {kind: "course", id: courseId}},
//                         function(saved) { if (saved) stars = saved.rating })
//     FeedbackSheets.showClass(item, classId, classTitle, courseId, onDone)
//
// `onDone` gets the saved feedback ({rating, tags, note}), or undefined when
// the sheet was closed without saving. Options of show(): attempt,
// initialRating, parent ({kind, id} with the kinds' service names).
//
// The work is done by FeedbackSheetsImpl, loaded on first use, so this
// singleton imports nothing of its own module (see ZvSheets).
QtObject {
    id: opener
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("FeedbackSheetsImpl.qml").createObject(opener)
        return _impl
    }

    function show(context, kind, title, id, options, onDone) {
        return _sheets().show(context, kind, title, id, options || {}, onDone)
    }
    function showCourse(context, courseId, courseTitle, onDone) {
        return show(context, "course", courseTitle, courseId, {}, onDone)
    }
    function showClass(context, classId, classTitle, courseId, onDone) {
        return show(context, "class", classTitle, classId, {parent: {kind: "course", id: courseId}}, onDone)
    }
    // `parent` may be null.
    function showTest(context, attempt, initialRating, parent, testId, title, onDone) {
        return show(context, "test", title, testId,
                    {attempt: attempt, initialRating: initialRating, parent: parent}, onDone)
    }
}
