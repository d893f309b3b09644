pragma Singleton
import QtQml

// The sheets the sign-up steps ask their choices in, opened in the sheet
// frame with the sign-in palette.
//
// The work is done by LoginSheetsImpl, loaded on first use: a singleton that
// imported its own module would make every engine warn of a type cycle.
QtObject {
    id: loginSheets
    property QtObject _impl: null
    function _sheets() {
        if (!_impl) _impl = Qt.createComponent("LoginSheetsImpl.qml").createObject(loginSheets)
        return _impl
    }

    // Picks one of `items`; onPicked gets the item, undefined when the sheet
    // was closed without a choice.
    function showSearchPickerSheet(context, labelOf, items, searchHint, selected, title, onPicked) {
        return _sheets().showSearchPickerSheet(context, labelOf, items, searchHint, selected, title, onPicked)
    }
    // onAnswer gets true for the primary button, false otherwise.
    function showLoginChoiceSheet(context, icon, title, body, secondaryLabel, primaryLabel, onAnswer) {
        return _sheets().showLoginChoiceSheet(context, icon, title, body, secondaryLabel, primaryLabel, onAnswer)
    }
    function showUseLocationSheet(context, onAnswer) {
        return _sheets().showUseLocationSheet(context, onAnswer)
    }
}
