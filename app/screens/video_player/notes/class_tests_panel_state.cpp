/*
 * Turns the tests of a class into rows of action chips and runs the action of a tapped chip.
 * actionsFor() is the one rule for what a test offers: rows() builds the chips from it and act()
 * checks each tap against it, so the two cannot disagree. Starting, resuming and re-attempting
 * pass through the zone gate before the test dialog opens, while solutions and analysis open
 * directly.
 */
#include "screens/video_player/notes/class_tests_panel_state.h"

#include "screens/test_analysis/test_analysis_navigation.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/navigation/test_layout_launch.h"

#include <QJSValue>
#include <QJsonObject>
#include <QPointer>

namespace class_tests_panel_detail {

// These strings link the chips to the taps: rows() hands them out and act() finds the action by
// comparing with them again. Each action therefore needs its own non-empty string.
QString kindOf(ClassTestsPanelState::Action action)
{
    switch (action) {
    case ClassTestsPanelState::Action::start: return QStringLiteral("start");
    case ClassTestsPanelState::Action::resume: return QStringLiteral("resume");
    case ClassTestsPanelState::Action::reAttempt: return QStringLiteral("reAttempt");
    case ClassTestsPanelState::Action::solution: return QStringLiteral("solution");
    case ClassTestsPanelState::Action::analysis: return QStringLiteral("analysis");
    }
    return {};
}

QString colorOf(ClassTestsPanelState::Action action)
{
    switch (action) {
    case ClassTestsPanelState::Action::start:
    case ClassTestsPanelState::Action::resume: return QStringLiteral("#2196F3");
    case ClassTestsPanelState::Action::reAttempt: return QStringLiteral("#151F42");
    case ClassTestsPanelState::Action::solution: return QStringLiteral("#4CAF50");
    case ClassTestsPanelState::Action::analysis: return QStringLiteral("#F44336");
    }
    return {};
}

} // namespace class_tests_panel_detail

ClassTestsPanelState::ClassTestsPanelState(QObject *parent) : QObject(parent) {}

QList<ClassTestsPanelState::Action> ClassTestsPanelState::actionsFor(const ClassTest &test)
{
    // The paused flag counts only while the test is not attempted; once it is, resume is no longer
    // offered.
    if (!test.isSeriesAttempted) return {test.isSeriesPaused ? Action::resume : Action::start};
    QList<Action> actions;
    // With a limit of 2, one attempt gives re-attempt, solution and analysis; after the second
    // attempt only solution and analysis remain.
    if (test.attemptedCount < test.maxAttemptedLimit) actions << Action::reAttempt;
    actions << Action::solution << Action::analysis;
    return actions;
}

QString ClassTestsPanelState::labelOf(Action action)
{
    switch (action) {
    case Action::start: return QStringLiteral("Start Test");
    case Action::resume: return QStringLiteral("Resume");
    case Action::reAttempt: return QStringLiteral("Re-Attempt");
    case Action::solution: return QStringLiteral("Solution");
    case Action::analysis: return QStringLiteral("Analysis");
    }
    return {};
}

void ClassTestsPanelState::setTests(QList<ClassTest> tests)
{
    m_tests = std::move(tests);
    emit changed();
}

void ClassTestsPanelState::setTestsFromMaps(const QVariantList &tests)
{
    QList<ClassTest> read;
    for (const QVariant &item : tests) {
        // The try stands inside the loop, so an unreadable entry is left out and the others stay.
        // The kept list can then be shorter than the one passed in, and the index for act() counts
        // the rows shown, not the entries given.
        try {
            // An item from QML may be a QJSValue around a script object, which has to be unwrapped
            // before it can be read as a map.
            const QVariantMap map = item.canConvert<QJSValue>() ? item.value<QJSValue>().toVariant().toMap() : item.toMap();
            read << ClassTest::fromJson(QJsonObject::fromVariantMap(map));
        } catch (const std::exception &) {
            // A test without its name or id cannot be offered.
        }
    }
    setTests(read);
}

// Built from the parsed tests, so entries that were skipped on reading, and keys other than those
// below, do not come back to a reader of the property.
QVariantList ClassTestsPanelState::testsView() const
{
    QVariantList list;
    for (const ClassTest &test : m_tests)
        list << QVariantMap{{QStringLiteral("name"), test.name},
                            {QStringLiteral("id"), test.id},
                            {QStringLiteral("isSeriesAttempted"), test.isSeriesAttempted},
                            {QStringLiteral("isSeriesPaused"), test.isSeriesPaused},
                            {QStringLiteral("attemptedCount"), test.attemptedCount},
                            {QStringLiteral("maxAttemptedLimit"), test.maxAttemptedLimit},
                            {QStringLiteral("pattern"), testPatternName(test.pattern)}};
    return list;
}

QVariantList ClassTestsPanelState::rows() const
{
    using namespace class_tests_panel_detail;
    QVariantList rows;
    // Row i belongs to test i, the index that act() expects back.
    for (const ClassTest &test : m_tests) {
        QVariantList chips;
        for (Action action : actionsFor(test))
            chips << QVariantMap{{QStringLiteral("kind"), kindOf(action)},
                                 {QStringLiteral("label"), labelOf(action)},
                                 {QStringLiteral("color"), colorOf(action)}};
        rows << QVariantMap{{QStringLiteral("name"), test.name}, {QStringLiteral("chips"), chips}};
    }
    return rows;
}

void ClassTestsPanelState::act(int index, const QString &kind)
{
    if (index < 0 || index >= m_tests.size()) return;
    // A copy, so that the calls below do not hang on a list element that setTests() may replace.
    const ClassTest test = m_tests.at(index);
    // Only what the test offers runs: a stale tap cannot start a finished test.
    Action action{};
    bool offered = false;
    for (Action a : actionsFor(test))
        if (class_tests_panel_detail::kindOf(a) == kind) {
            action = a;
            offered = true;
        }
    if (!offered) return;
    switch (action) {
    case Action::start:
    // One call serves both: start is offered only when isSeriesPaused is false and resume only
    // when it is true, so the flag passed always fits the action.
    case Action::resume: startThroughZoneGate(test, test.isSeriesPaused); break;
    // A re-attempt is a new run, so the paused flag of the test is not passed on.
    case Action::reAttempt: startThroughZoneGate(test, false); break;
    case Action::solution:
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(SolutionLaunch{
            .context = this, .pattern = test.pattern, .testId = test.id, .categoryId = QStringLiteral("6"),
            .packageId = QStringLiteral("0")});
        break;
    case Action::analysis:
        // Rated as a test of the course it belongs to.
        TestAnalysisNavigation::open(test.id, std::nullopt, std::nullopt, false, test.pattern, {},
                                     FeedbackParent{FeedbackKind::course, m_courseId});
        break;
    }
}

void ClassTestsPanelState::startThroughZoneGate(const ClassTest &test, bool isPause)
{
    // The callback may run later, so it holds its own copies of the course and the test. The
    // dialog then opens for the course the gate was asked about, even if courseId has changed
    // since.
    const QString courseId = m_courseId;
    QPointer<ClassTestsPanelState> self(this);
    ZoneGate::start(QPointer<QObject>(this), courseId, ZoneScope::course, [self, test, courseId, isPause] {
        // The panel may have been destroyed while the gate was deciding; without it there is no
        // context to open the dialog in.
        if (!self) return;
        TestLayoutLaunch::showTestInterfaceSelectionDialog(TestLaunch{
            .context = self.data(), .pattern = test.pattern, .testId = test.id, .categoryId = QStringLiteral("6"),
            .courseId = courseId, .isPause = isPause, .packageId = courseId, .testType = QStringLiteral("course-test")});
    });
}

#include "moc_class_tests_panel_state.cpp"
