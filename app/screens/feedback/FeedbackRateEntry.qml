import QtQuick
import Zolvani

// A "rate this" element for a header or app bar. Nothing is shown until the
// service said the student may rate the item; then `builder` is shown. The
// builder's root may declare `property var entry`: it is given this element,
// whose `rating` (0: not rated), `mine` ({rating, tags, note} or undefined)
// and open() it uses:
//
//     FeedbackRateEntry {
//         kind: "pdf"; itemId: pdfId; title: pdfTitle
//         parentKind: "course"; parentId: courseId
//         builder: Component { MyStars { property var entry; stars: entry ? entry.rating : 0
//                                       onTapped: entry.open() } }
//     }
Item {
    id: rateEntry
    objectName: "feedbackRateEntry"
    property alias kind: state.kind
    property alias itemId: state.itemId
    property alias parentKind: state.parentKind
    property alias parentId: state.parentId
    property string title
    property Component builder
    readonly property alias shown: state.shown
    readonly property alias rating: state.rating
    readonly property alias mine: state.mine

    function open() {
        const parentItem = state.parentKind !== "" && state.parentId !== ""
                ? {kind: state.parentKind, id: state.parentId} : null
        FeedbackSheets.show(rateEntry, state.kind, rateEntry.title, state.itemId, {parent: parentItem},
                            function(saved) { if (saved && state) state.takeSaved(saved) })
    }

    FeedbackRateEntryState { id: state }

    implicitWidth: shown && loader.item ? loader.item.implicitWidth : 0
    implicitHeight: shown && loader.item ? loader.item.implicitHeight : 0
    visible: shown
    Loader {
        id: loader
        active: rateEntry.shown
        sourceComponent: rateEntry.builder
        onLoaded: if (item && item.hasOwnProperty("entry")) item.entry = rateEntry
    }
}
