/*
 * Runs the end of a test attempt from the moment the review dialog opens until it hands over a
 * result. The start step takes a request, builds the section summary and then either submits at
 * once or starts a countdown, whose ticks only read a stopwatch. Time running out, the user's own
 * submission and a retry go through the same locked submission, whose coroutine ends in success or
 * in the failure step. Success opens the way to the list, the solutions or the analysis, the last
 * also by a short automatic timer. The done flag is shared by these paths: whichever ends the
 * dialog first sets it, and the others then return early.
 */
#include "view_model/review_test_dialog_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/system_sleep.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_attempt_submission.h"
#include "view_model/test_ranking_screen_state.h"

#include <QLocale>
#include <QVariantMap>

namespace review_dialog_state {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");
// Serves both as the first entry of the section list and as the key that makes the summary span
// all sections.
const QString all = QStringLiteral("All");

QVariantMap summaryRow(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace review_dialog_state

namespace rds = review_dialog_state;

// One instance is shared by the whole process. The constructor reads it, so a stopwatch or clock
// set here affects only dialogs created afterwards.
ReviewTestDialogTestRankingState::Sources &ReviewTestDialogTestRankingState::sources()
{
    static Sources sources;
    return sources;
}

ReviewTestDialogTestRankingState::ReviewTestDialogTestRankingState(QObject *parent) : QObject(parent)
{
    m_stopwatch = sources().stopwatch ? sources().stopwatch() : TestStopwatch::system();
    m_clock = sources().clock ? sources().clock : &Clock::system();
    m_countdown.setInterval(kTickMs);
    connect(&m_countdown, &QTimer::timeout, this, &ReviewTestDialogTestRankingState::tick);
    // No test time passes while the machine sleeps, here as on the test screen.
    connect(&SystemSleep::instance(), &SystemSleep::sleepChanged, this, [this](bool goingToSleep) {
        // On waking, the stopwatch resumes only while the countdown is active, so a wake before
        // the start or during a submission does not start it here.
        if (goingToSleep) m_stopwatch->stop();
        else if (m_countdown.isActive()) m_stopwatch->start();
    });
    if (sources().created) sources().created(this);
}

ReviewTestDialogTestRankingState::~ReviewTestDialogTestRankingState()
{
    m_done = true;
    m_countdown.stop();
    // An id of 0 means that no automatic step is pending.
    if (m_autoTimer) m_clock->cancel(m_autoTimer);
}

void ReviewTestDialogTestRankingState::setTestState(QObject *state)
{
    if (m_testState == state) return;
    m_testState = state;
    emit changed();
}

void ReviewTestDialogTestRankingState::setRequest(TestSubmitRequest request)
{
    m_request = std::move(request);
    m_haveRequest = true;
}

// Whole elapsed seconds are subtracted, so with 60 seconds remaining and 1.9 elapsed the answer is
// 59. An overrun gives 0, not a negative number.
int ReviewTestDialogTestRankingState::secondsLeft() const
{
    const qint64 left = m_request.remainingSeconds - m_stopwatch->elapsedMicroseconds() / 1'000'000;
    return left < 1 ? 0 : int(left);
}

bool ReviewTestDialogTestRankingState::handsTimeUpToEngine() const
{
    for (const SectionPtr &section : m_request.model.dataList)
        if (!section->skippable) return true;
    return false;
}

bool ReviewTestDialogTestRankingState::isSolutionAnalysisOpen() const
{
    // Without a date the results are open at once. The comparison is strict: at exactly the given
    // moment they are still closed.
    return !m_request.analysisDate || *m_request.analysisDate < m_clock->now();
}

// Any kind other than "solution" gets the analysis wording. For 5 March, 14:30, it ends in "would
// be live on 05 Mar at 02:30 PM", in English whatever the system language.
QString ReviewTestDialogTestRankingState::alertMessage(const QString &kind, const QDateTime &analysisDate)
{
    const QString what = kind == QLatin1String("solution") ? QStringLiteral("The solutions") : QStringLiteral("The analysis");
    return what + QStringLiteral(" would be live on ")
           + QLocale(QLocale::English).toString(analysisDate, QStringLiteral("dd MMM 'at' hh:mm AP"));
}

// --- start and summary ---------------------------------------------------------------------------

void ReviewTestDialogTestRankingState::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_haveRequest) {
        if (auto *screen = qobject_cast<StartTestScreenTestRankingState *>(m_testState.data()))
            setRequest(screen->submitRequest(m_autoSubmit));
    }
    // Overwrites whatever the request said: until the countdown runs out, only an automatic
    // submission counts as time up.
    m_request.isTimeUp = m_autoSubmit;
    m_isFinalSubmit = m_autoSubmit;
    m_isSubmitting = m_autoSubmit;
    // "All" first, then each name once: a section named "All" or a repeated
    // name adds nothing.
    m_sectionNameList = {rds::all};
    for (const SectionPtr &section : m_request.model.dataList)
        if (!m_sectionNameList.contains(section->sectionName)) m_sectionNameList << section->sectionName;
    m_selectedSectionName = rds::all;
    makeTestSummaryList(rds::all);
    emit changed();
    if (m_autoSubmit) {
        m_isSubmitting = false; // the attempt below sets it again
        submit();
    } else {
        startTimer();
    }
}

void ReviewTestDialogTestRankingState::makeTestSummaryList(const QString &name)
{
    QList<QuestionPtr> chosen;
    for (const SectionPtr &section : m_request.model.dataList) {
        if (name == rds::all) {
            chosen += section->questionList;
        } else if (section->sectionName == name) {
            // Takes the first section of that name only, in step with the list, which holds each
            // name once.
            chosen = section->questionList;
            break;
        }
    }
    // The four counts may overlap, because a question both answered and marked counts in both
    // rows. Take five questions: one answered and marked, one answered, one only marked, one only
    // visited and one untouched. They give 2 answered, 1 not answered, 2 marked and 1 not visited,
    // which adds up to 6.
    int answered = 0, notAnswered = 0, marked = 0, notVisited = 0;
    for (const QuestionPtr &q : chosen) {
        if (q->isAnswered) ++answered;
        if (!q->isAnswered && !q->isMarked && q->isVisited) ++notAnswered;
        if (q->isMarked) ++marked;
        if (!q->isVisited && !q->isAnswered && !q->isMarked) ++notVisited;
    }
    m_summaryRows = {rds::summaryRow(QStringLiteral("Section"), name),
                     rds::summaryRow(QStringLiteral("No. of questions"), QString::number(chosen.size())),
                     rds::summaryRow(QStringLiteral("Answered"), QString::number(answered)),
                     rds::summaryRow(QStringLiteral("Not answered"), QString::number(notAnswered)),
                     rds::summaryRow(QStringLiteral("Marked for review"), QString::number(marked)),
                     rds::summaryRow(QStringLiteral("Not visited"), QString::number(notVisited))};
}

void ReviewTestDialogTestRankingState::changedDropDownItem(const QString &name)
{
    if (!m_sectionNameList.contains(name)) return;
    m_selectedSectionName = name;
    makeTestSummaryList(name);
    emit changed();
}

void ReviewTestDialogTestRankingState::stepSection(int by)
{
    // From "All" at index 0 a step of -1 gives -1 and is ignored. Before the start the list is
    // empty, so no step finds an entry.
    const qsizetype next = m_sectionNameList.indexOf(m_selectedSectionName) + by;
    if (next >= 0 && next < m_sectionNameList.size()) changedDropDownItem(m_sectionNameList.at(next));
}

// --- countdown ------------------------------------------------------------------------------------

void ReviewTestDialogTestRankingState::startTimer()
{
    m_countdown.stop();
    // It resumes: time spent on a failed attempt still counts.
    m_stopwatch->start();
    m_countdown.start();
}

void ReviewTestDialogTestRankingState::tick()
{
    // A direct call while the countdown is stopped does nothing, so a tick cannot end the time
    // during a submission.
    if (m_done || !m_countdown.isActive()) return;
    if (secondsLeft() >= 1) return;
    m_countdown.stop();
    onTimeUp();
}

void ReviewTestDialogTestRankingState::onTimeUp()
{
    if (m_done || m_submitLocked) return;
    // When the screen decides, the dialog submits nothing: it ends with "0" and leaves the next
    // step to the receiver.
    if (handsTimeUpToEngine()) {
        m_done = true;
        emit finished(QStringLiteral("0"));
        return;
    }
    // Set before submitting, so that a failure offers a retry instead of going back to reviewing.
    m_isFinalSubmit = true;
    m_request.isTimeUp = true;
    emit changed();
    submit();
}

// --- submission ----------------------------------------------------------------------------------

void ReviewTestDialogTestRankingState::submit()
{
    if (m_submitLocked || m_done || !m_started) return;
    // Taken before the coroutine starts, so a second click or the end of time cannot send the
    // attempt twice. Only a failure releases it; after success it stays.
    m_submitLocked = true;
    // Stops the ticks but not the stopwatch, so test time goes on passing while the request is
    // under way.
    m_countdown.stop();
    m_isSubmitting = true;
    m_submitFailed = false;
    emit changed();
    submitTest();
}

QCoro::Task<> ReviewTestDialogTestRankingState::submitTest()
{
    QString result;
    const TestSubmission::Submit &send = TestSubmission::submit();
    if (send) {
        const auto outcome = co_await settle(this, send(m_request));
        // The dialog was destroyed during the wait, so no member may be touched from here on.
        if (outcome.ownerGone) co_return;
        if (outcome.failure) {
            const QString text = failures::textOf(outcome.failure);
            LoggingManager::logError(QStringLiteral("Error = ") + text, outcome.failure);
            // Only the missing connection is named to the user; other failures show the general
            // text, and the log keeps the detail.
            ToastUtils::showToast(text == failures::checkInternetConnection() ? text : rds::somethingWrong);
        } else {
            result = outcome.value.value_or(QString());
        }
    } else {
        ToastUtils::showToast(rds::somethingWrong);
    }
    if (m_done) co_return;
    // Success is this exact text. An empty result, as after a failure or without a submission
    // function, counts as failed.
    if (result != QLatin1String("back_to_list")) {
        // The submission said why in its own toast.
        failSubmit();
        co_return;
    }
    AppEvents::testSubmitted(m_request.courseId.value_or(QString()), m_request.testId, m_request.testType,
                             TestAttemptSubmission::spentSeconds(m_request.model),
                             TestAttemptSubmission::answeredCount(m_request.model));
    m_isSubmitting = false;
    // A voluntary submission becomes final only here, which unlocks the list and the results and
    // bars closing back into the test.
    m_isFinalSubmit = true;
    // The attempt is over: the screen's clock behind the dialog stops with it.
    if (auto *screen = qobject_cast<StartTestScreenTestRankingState *>(m_testState.data())) screen->stopClock();
    if (isSolutionAnalysisOpen()) startAutoAnalysisTimer();
    emit changed();
}

void ReviewTestDialogTestRankingState::failSubmit()
{
    // Released first, because the end of time handled below returns early while the lock is held.
    m_submitLocked = false;
    m_isSubmitting = false;
    if (m_isFinalSubmit) m_submitFailed = true;
    else if (secondsLeft() > 0) startTimer();
    emit changed();
    // The time ran out during a voluntary attempt. With 3 seconds left and an answer after 5, the
    // countdown is not restarted and the end of time is handled at once, normally as a final
    // submission. A failed final attempt does not enter here, so it waits for the user's retry.
    if (!m_isFinalSubmit && secondsLeft() <= 0) onTimeUp();
}

// --- after success -------------------------------------------------------------------------------

void ReviewTestDialogTestRankingState::startAutoAnalysisTimer()
{
    m_autoAnalysisActive = true;
    m_autoAnalysisSeconds = kAutoAnalysisSeconds;
    QPointer<ReviewTestDialogTestRankingState> self(this);
    m_autoTimer = m_clock->callLater(1000, this, [self] {
        if (self) self->autoAnalysisStep();
    });
}

// Each step books the next one. From 5 the display goes 4, 3, 2, 1, 0, and the analysis is
// requested at 0, about five seconds after success.
void ReviewTestDialogTestRankingState::autoAnalysisStep()
{
    m_autoTimer = 0;
    if (m_done) return;
    --m_autoAnalysisSeconds;
    emit changed();
    if (m_autoAnalysisSeconds > 0) {
        QPointer<ReviewTestDialogTestRankingState> self(this);
        m_autoTimer = m_clock->callLater(1000, this, [self] {
            if (self) self->autoAnalysisStep();
        });
        return;
    }
    m_autoAnalysisActive = false;
    m_done = true;
    emit resultRequested(QStringLiteral("analysis"));
}

void ReviewTestDialogTestRankingState::close()
{
    // A final attempt cannot be closed even when it failed; submitting again is then the way on.
    if (m_done || m_isFinalSubmit || m_isSubmitting) return;
    m_done = true;
    m_countdown.stop();
    emit finished(QString::number(secondsLeft()));
}

void ReviewTestDialogTestRankingState::backToList()
{
    if (m_done || !m_isFinalSubmit || m_isSubmitting || m_submitFailed) return;
    m_done = true;
    if (m_autoTimer) m_clock->cancel(m_autoTimer);
    m_autoTimer = 0;
    m_autoAnalysisActive = false;
    emit finished(QStringLiteral("back_to_list"));
}

void ReviewTestDialogTestRankingState::openResult(const QString &kind)
{
    if (m_done || !m_isFinalSubmit || m_isSubmitting || m_submitFailed) return;
    // The alert leaves the dialog open. The date is present whenever this branch runs, since a
    // missing one counts as open, so reading it below is valid.
    if (!isSolutionAnalysisOpen()) {
        emit alertRequested(kind == QLatin1String("solution") ? QStringLiteral("Solutions not live yet")
                                                              : QStringLiteral("Analysis not live yet"),
                            alertMessage(kind, *m_request.analysisDate));
        return;
    }
    m_done = true;
    // Cancels the automatic opening, so that the analysis is not requested a second time after the
    // user's choice.
    if (m_autoTimer) m_clock->cancel(m_autoTimer);
    m_autoTimer = 0;
    m_autoAnalysisActive = false;
    emit resultRequested(kind);
}

#include "moc_review_test_dialog_state.cpp"
