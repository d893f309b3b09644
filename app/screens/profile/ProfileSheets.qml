pragma Singleton
import QtQml

// Opens the profile's sheets from any screen:
//
//     ProfileSheets.showScheduleSheet(item)
//
// The work is done by ProfileSheetsImpl, loaded on first use, so this
// singleton imports nothing of its own module (see ZvSheets).
QtObject {
    id: opener
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("ProfileSheetsImpl.qml").createObject(opener)
        return _impl
    }

    // The schedule of today's classes; `onClosed` runs when the sheet closes.
    function showScheduleSheet(context, onClosed) {
        return _sheets().showScheduleSheet(context, onClosed)
    }

    // A date of birth, starting from `initialDate` ("yyyy-MM-dd" or "");
    // `onClosed` gets the date set, or undefined when none was.
    function showDobSheet(context, initialDate, onClosed) {
        return _sheets().showDobSheet(context, initialDate, onClosed)
    }

    // A new password; `onClosed` gets true when it was changed.
    function showChangePasswordSheet(context, onClosed) {
        return _sheets().showChangePasswordSheet(context, onClosed)
    }
}
