import QtQuick
import Zolvani

// The state of the picked exam's sections where a step needs them.
AiStepBody {
    property var holder
    loading: holder.sectionsState.kind === "loading"
    error: holder.sectionsState.kind === "error" ? holder.sectionsState.text : ""
    note: holder.sectionsState.kind === "note" ? holder.sectionsState.text : ""
    onRetry: holder.retrySections()
}
