import QtQuick
import Zolvani

// The sheets the sign-up steps ask their choices in, opened in the sheet
// frame with the sign-in palette.
QtObject {
    // Picks one of `items`; onPicked gets the item, undefined when the sheet
    // was closed without a choice.
    function showSearchPickerSheet(context, labelOf, items, searchHint, selected, title, onPicked) {
        const sheet = ZvSheets.show(context, searchPickerContent, {
            labelOf: labelOf, items: items, searchHint: searchHint, selected: selected, title: title
        }, {scroll: false}, onPicked)
        return sheet
    }

    // onAnswer gets true for the primary button, false otherwise.
    function showLoginChoiceSheet(context, icon, title, body, secondaryLabel, primaryLabel, onAnswer) {
        const sheet = ZvSheets.show(context, choiceContent, {
            icon: icon, title: title, body: body, secondaryLabel: secondaryLabel, primaryLabel: primaryLabel
        }, {}, function(result) { if (typeof onAnswer === "function") onAnswer(result === true) })
        return sheet
    }

    function showUseLocationSheet(context, onAnswer) {
        return showLoginChoiceSheet(context, "location_on", "Use your location?",
            "Zolvani will set your state and city automatically so you see exams and updates for your area. You can change it any time.",
            "I'll pick myself", "Allow", onAnswer)
    }

    readonly property Component searchPickerContent: Component { LoginSearchPickerSheet { } }
    readonly property Component choiceContent: Component { LoginChoiceSheet { } }
}
