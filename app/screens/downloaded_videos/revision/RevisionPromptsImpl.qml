import QtQuick
import Zolvani

// The work behind RevisionPrompts, made on first use.
QtObject {
    id: prompts
    readonly property Component stateComponent: Component { RevisionSheetState { } }
    readonly property Component sheetComponent: Component { RevisionSheet { } }

    function _root(context) {
        let top = context
        while (top.parent) top = top.parent
        return top
    }
    function _open(context, state, onDone) {
        ZvSheets.show(context, sheetComponent, { sheetState: state }, { scroll: false }, function(result) {
            state.destroy()
            if (typeof onDone === "function") onDone(result)
        })
    }

    // Keys whose question is on its way or up: a "Save for offline" tapped
    // twice saves twice, and is still asked once.
    property var _asking: ({})

    // After an item was saved for offline use: asks whether to tag it,
    // unless it already has a tag.
    function showRevisionPrompt(context, key, kind, title, onDone) {
        if (!context || !key || prompts._asking[key]) {
            if (typeof onDone === "function") onDone(undefined)
            return
        }
        prompts._asking[key] = true
        const finish = function(result) {
            delete prompts._asking[key]
            if (typeof onDone === "function") onDone(result)
        }
        const state = stateComponent.createObject(_root(context), { key: key, kind: kind, title: title })
        state.decided.connect(function(ask) {
            // The page that asked may have gone while the store was read.
            if (!ask || !context) { state.destroy(); finish(undefined); return }
            _open(context, state, finish)
        })
        state.prepare()
    }

    // From a download's menu: straight to the exam picker, ticked with the
    // item's own exams.
    function showRevisionCategoryPicker(context, key, kind, cubit, title, onDone) {
        const state = stateComponent.createObject(_root(context), { key: key, kind: kind, title: title, cubit: cubit })
        state.pickExams()
        _open(context, state, onDone)
    }
}
