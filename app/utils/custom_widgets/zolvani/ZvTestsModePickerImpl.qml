import QtQuick
import Zolvani

// What ZvTestsModePicker does; see there.
QtObject {
    // `onChosen` gets "old", "new" or undefined when the sheet ended without
    // a choice. The sheet cannot be dismissed by the scrim or Escape.
    function show(context, screen, onChosen) {
        return ZvSheets.show(context, sheetContent, {screen: screen}, {dismissible: false}, onChosen)
    }
    // The mode of the test-series screen (resolveZvTestsMode): asks the
    // first time the service lets the student switch without a stored
    // choice, and stores the answer. `onResolved` gets "old", "new" or
    // undefined (nothing to change, or the screen went away).
    function resolve(context, onResolved) {
        ZvTestsModeKit.resolve(context, function(screen, answer) {
            show(context, screen, function(mode) { answer.deliver(mode === undefined ? null : mode) })
        }, onResolved)
    }
    readonly property Component sheetContent: Component { ZvTestsModePickerSheet { } }
}
