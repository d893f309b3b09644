pragma Singleton
import QtQml

// Asks which list a tests-hub screen should show. It does not store the
// answer: the caller hands it to the repository (ZvTestsModeKit.choose).
// The work is done by ZvTestsModePickerImpl, loaded on first use, so that
// this singleton imports nothing of its own module (see ZvSheets).
QtObject {
    id: picker
    property QtObject _impl: null
    function _picker() {
        if (!_impl) _impl = Qt.createComponent("ZvTestsModePickerImpl.qml").createObject(picker)
        return _impl
    }

    // `onChosen` gets "old", "new" or undefined when the sheet ended without
    // a choice. The sheet cannot be dismissed by the scrim or Escape.
    function show(context, screen, onChosen) {
        return _picker().show(context, screen, onChosen)
    }
    // The mode of the test-series screen (resolveZvTestsMode): asks the
    // first time the service lets the student switch without a stored
    // choice, and stores the answer. `onResolved` gets "old", "new" or
    // undefined (nothing to change, or the screen went away).
    function resolve(context, onResolved) {
        _picker().resolve(context, onResolved)
    }
}
