import QtQuick
import QtQuick.Templates as T
import Zolvani

// The study planner: the builder, then the plan just created. Back on the
// created plan returns to the builder with every choice in place.
Rectangle {
    id: screen
    objectName: "studyPlannerScreen"
    color: AppColors.surface
    focus: true

    StudyPlannerScreenState { id: planner; objectName: "studyPlannerState" }

    PopScope {
        canPop: !planner.hasCreatedPlan
        onPopRefused: planner.backToBuild()
    }

    Component { id: examSheet; PlannerExamSheet { } }

    // Until the store is open: a spinner; a store that cannot open: a note and Back.
    ZvSpinner { anchors.centerIn: parent; visible: !planner.started && !planner.storeFailed; size: 24 }
    Column {
        objectName: "plannerStoreFailed"
        visible: planner.storeFailed
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        PlannerNote { width: parent.width; text: "Couldn't open your plans on this device." }
        ZvOutlinedButton {
            objectName: "plannerStoreFailedBack"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Back"
            onTap: AppRouter.maybePop()
        }
    }

    PlannerBuildView {
        objectName: "plannerBuildView"
        anchors.fill: parent
        visible: planner.started && !planner.hasCreatedPlan
        holder: planner
        onExamsTapped: ZvSheets.show(screen, examSheet, { exams: planner.examRows }, { scroll: true },
                                     id => { if (id !== undefined) planner.selectExam(id) })
    }
    Loader {
        objectName: "plannerReadyView"
        anchors.fill: parent
        active: planner.hasCreatedPlan
        sourceComponent: PlannerReadyView { holder: planner }
    }

    T.StackView.onActivated: forceActiveFocus()
}
