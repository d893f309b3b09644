/*
 * Keeps the state of attempt PDF jobs by test id and turns it into label texts. seed, request and
 * refresh write the state through the test's notifier, which signals only a real change. A pending
 * job gets a poll entry whose timer calls tick; tick starts pollOnce, and pollOnce stores the
 * answer and decides whether the watch goes on. Late answers are told apart by two numbers: the
 * session, raised by clearAll, for requests and refreshes, and the run for polls.
 */
#include "view_model/attempt_pdf_view_model.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "repository/test_result_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <cmath>

AttemptPdfState AttemptPdfState::copyWith(std::optional<UserPdfResult> newPdf, bool clearPdf,
                                          std::optional<bool> newKnown, std::optional<bool> newWatching,
                                          std::optional<bool> newBusy) const
{
    AttemptPdfState next = *this;
    // An empty newPdf means "leave as it is", so removing the job needs clearPdf. That is why code
    // storing an answer that may be empty sets next.pdf directly instead of calling this.
    if (clearPdf) next.pdf.reset();
    else if (newPdf) next.pdf = newPdf;
    if (newKnown) next.known = *newKnown;
    if (newWatching) next.watching = *newWatching;
    if (newBusy) next.busy = *newBusy;
    return next;
}

namespace attempt_pdf_labels {
std::optional<QString> wait(const std::optional<qint64> &seconds)
{
    if (!seconds || *seconds <= 0) return std::nullopt;
    if (*seconds < 60) return QStringLiteral("~%1 sec").arg(*seconds);
    // Rounds up to whole minutes: 60 s gives (60 + 59) / 60 = 1 and 61 s gives 120 / 60 = 2, so
    // the text does not promise less than the estimate.
    return QStringLiteral("~%1 min").arg((*seconds + 59) / 60);
}
} // namespace attempt_pdf_labels

QString attemptPdfLabel(const AttemptPdfState &state, bool shortForm)
{
    const std::optional<UserPdfResult> &pdf = state.pdf;
    if (!pdf || pdf->needsNew())
        return shortForm ? QStringLiteral("PDF") : QStringLiteral("Analysis & solutions PDF");
    if (pdf->isReady()) return QStringLiteral("PDF generated");
    // Pending but not polled: the position and the wait would grow old on screen, so the label
    // leaves them out.
    if (!state.watching) return shortForm ? QStringLiteral("In progress") : QStringLiteral("PDF in progress");
    const std::optional<QString> wait = attempt_pdf_labels::wait(pdf->estimatedSeconds);
    QStringList parts;
    if (pdf->status == UserPdfStatus::processing) {
        if (shortForm) return QStringLiteral("Generating");
        parts << QStringLiteral("Generating");
        if (wait) parts << *wait;
        return parts.join(QStringLiteral(" · "));
    }
    // Position 3 with a 90 s estimate reads "In queue · #3 · ~2 min" in the long form and "#3 · ~2
    // min" in the short one. With neither number known both forms say "In queue".
    if (!shortForm) parts << QStringLiteral("In queue");
    if (pdf->position) parts << QStringLiteral("#%1").arg(*pdf->position);
    if (wait) parts << *wait;
    if (parts.isEmpty()) return QStringLiteral("In queue");
    return parts.join(QStringLiteral(" · "));
}

void AttemptPdfNotifier::set(const AttemptPdfState &value)
{
    // Stops needless updates: a poll that brings the same job again does not make the buttons
    // redraw.
    if (m_value == value) return;
    m_value = value;
    emit changed();
}

AttemptPdfViewModel &AttemptPdfViewModel::getInstance()
{
    static AttemptPdfViewModel instance;
    return instance;
}

AttemptPdfViewModel::AttemptPdfViewModel()
{
    // The jobs are the signed-in student's.
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("attempt pdf jobs"), [this] { clearAll(); });
}

void AttemptPdfViewModel::clearAll()
{
    // Raised before the states are reset, so requests still waiting find another session and write
    // nothing.
    ++m_session;
    for (auto &entry : m_polls) m_clock->cancel(entry.second.timer);
    // A poll still awaiting its answer finds no entry for its run and stops. m_nextRun is not
    // reset, so an old run number cannot match a later poll.
    m_polls.clear();
    // The notifiers are emptied, not deleted, because live buttons hold pointers to them. The
    // attach counts stay too, as those buttons will still detach.
    for (auto &entry : m_notifiers) entry.second->set(AttemptPdfState{});
}

AttemptPdfNotifier *AttemptPdfViewModel::notifier(const QString &testId)
{
    auto it = m_notifiers.find(testId);
    // Held by unique_ptr, so the address of a notifier stays the same while others are added.
    if (it == m_notifiers.end()) it = m_notifiers.emplace(testId, std::make_unique<AttemptPdfNotifier>()).first;
    return it->second.get();
}

void AttemptPdfViewModel::resetForTest()
{
    // Must run before the clock is swapped: the timers have to be cancelled on the clock that
    // started them.
    clearAll();
    m_attach.clear();
    m_clock = &Clock::system();
}

void AttemptPdfViewModel::seed(const QString &testId, std::optional<UserPdfResult> pdf, bool watchIt)
{
    // A running poll has fresher news than the value a page brings, so the seed is dropped.
    if (testId.isEmpty() || isPolling(testId)) return;
    AttemptPdfState next = state(testId);
    next.pdf = pdf;
    // Known even when pdf is empty: that records "no job", and a tap then opens the picker without
    // asking the service first.
    next.known = true;
    next.watching = false;
    set(testId, next);
    if (watchIt && pdf && pdf->isPending()) watch(testId, *pdf);
}

int AttemptPdfViewModel::attach(const QString &testId)
{
    const int count = m_attach.value(testId) + 1;
    m_attach.insert(testId, count);
    return count;
}

void AttemptPdfViewModel::detach(const QString &testId)
{
    const int count = m_attach.value(testId);
    // The key goes away at the last detach, because tick takes the mere presence of the key as "a
    // button is attached".
    if (count <= 1) m_attach.remove(testId);
    else m_attach.insert(testId, count - 1);
}

QCoro::Task<UserPdfResult> AttemptPdfViewModel::request(QString testId, QString languageCode,
                                                        std::optional<int> attempt,
                                                        std::optional<QList<PdfQuestionGroup>> include,
                                                        bool regenerate)
{
    set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, std::nullopt, true));
    const quint64 session = m_session;
    UserPdfResult job;
    try {
        job = co_await TestResultRepository::getInstance().requestAttemptPdf(attempt, include, languageCode,
                                                                             regenerate, testId);
    } catch (...) {
        // Busy is cleared only within the same session. After a sign-out the state was already
        // reset and may belong to the next student's request.
        if (session == m_session)
            set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, std::nullopt, false));
        throw;
    }
    // Asked by a student who has signed out since: the job is not the next one's.
    if (session != m_session) co_return job;
    // The old run ends before the new job is stored, so a late poll answer cannot overwrite it.
    stopPoll(testId);
    // Starts from a blank state, which also clears busy and watching. watch has to come after the
    // set, since it turns watching on again.
    AttemptPdfState next;
    next.pdf = job;
    next.known = true;
    set(testId, next);
    if (job.isPending()) watch(testId, job);
    co_return job;
}

QCoro::Task<std::optional<UserPdfResult>> AttemptPdfViewModel::refresh(QString testId)
{
    set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, std::nullopt, true));
    const quint64 session = m_session;
    std::optional<UserPdfResult> job;
    try {
        job = co_await TestResultRepository::getInstance().getAttemptPdfState(testId);
    } catch (...) {
        if (session == m_session)
            set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, std::nullopt, false));
        throw;
    }
    if (session != m_session) co_return job;
    // Built on the current state, unlike in request, because a poll may be running and its
    // watching flag must survive.
    AttemptPdfState next = state(testId);
    next.pdf = job;
    next.known = true;
    next.busy = false;
    set(testId, next);
    co_return job;
}

QCoro::Task<std::optional<QString>> AttemptPdfViewModel::queueMessage()
{
    try {
        co_return co_await TestResultRepository::getInstance().getAttemptPdfQueueMessage();
    } catch (...) {
        // The message is an extra, so a failure counts as no message and does not reach the
        // caller.
        co_return std::nullopt;
    }
}

void AttemptPdfViewModel::watch(const QString &testId, const UserPdfResult &job)
{
    // A wait that long is not followed: the student comes back later.
    if (job.estimatedSeconds && *job.estimatedSeconds > longestPolledWait) return;
    stopPoll(testId);
    Poll poll;
    // The number ties the timer and its answers to this run. When a new request replaces the poll,
    // the leftovers of the old one no longer match.
    poll.run = m_nextRun++;
    const quint64 run = poll.run;
    poll.timer = m_clock->callLater(pollPeriodMs, this, [this, testId, run] { tick(testId, run); });
    m_polls.emplace(testId, poll);
    set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, true));
}

void AttemptPdfViewModel::stopPoll(const QString &testId)
{
    const auto it = m_polls.find(testId);
    if (it == m_polls.end()) return;
    m_clock->cancel(it->second.timer);
    m_polls.erase(it);
}

void AttemptPdfViewModel::endWatch(const QString &testId, quint64 run)
{
    const auto it = m_polls.find(testId);
    // Only the entry of the given run is removed, so an ended run does not cancel the timer of its
    // successor.
    if (it != m_polls.end() && it->second.run == run) {
        m_clock->cancel(it->second.timer);
        m_polls.erase(it);
    }
    set(testId, state(testId).copyWith(std::nullopt, false, std::nullopt, false));
}

void AttemptPdfViewModel::tick(const QString &testId, quint64 run)
{
    const auto it = m_polls.find(testId);
    if (it == m_polls.end() || it->second.run != run) return;
    Poll &poll = it->second;
    // Periodic: the next tick is due 4 s after this one, whatever this one does.
    poll.timer = m_clock->callLater(pollPeriodMs, this, [this, testId, run] { tick(testId, run); });
    // A slow answer is not overtaken by a second request, and the skipped tick is not counted
    // towards the limit.
    if (poll.inFlight) return;
    // With no button left, the watch ends here and also cancels the timer set just above.
    if (!m_attach.contains(testId)) {
        endWatch(testId, run);
        return;
    }
    ++poll.ticks;
    poll.inFlight = true;
    pollOnce(testId, run);
}

QCoro::Task<> AttemptPdfViewModel::pollOnce(QString testId, quint64 run)
{
    std::optional<UserPdfResult> job;
    bool failed = false;
    try {
        job = co_await TestResultRepository::getInstance().getAttemptPdfState(testId);
    } catch (...) {
        failed = true;
        const std::exception_ptr failure = std::current_exception();
        if (!ApiManager::isPageLeft(failure))
            LoggingManager::logWarning(QStringLiteral("attempt pdf poll: ") + failures::textOf(failure), failure);
    }
    const auto it = m_polls.find(testId);
    // A new request or run replaced this one: its answer is stale.
    if (it == m_polls.end() || it->second.run != run) co_return;
    // Frees the next tick to ask again. It follows the run check because the entry could otherwise
    // belong to another poll.
    it->second.inFlight = false;
    if (!failed) {
        AttemptPdfState next = state(testId);
        next.pdf = job;
        next.known = true;
        set(testId, next);
        // A missing job ends the watch just as a finished one does, but only a job has a message
        // to show.
        if (!job || !job->isPending()) {
            endWatch(testId, run);
            if (job) toast(job->message);
            co_return;
        }
    }
    // Reached after a failed poll and after a still pending answer, so failures use up the limit
    // as well. With prompt answers the fifteenth poll goes out at 15 × 4 s = 60 s.
    if (it->second.ticks >= maxPolls) {
        endWatch(testId, run);
        const AttemptPdfState &now = state(testId);
        if (now.pdf) toast(now.pdf->message);
    }
}

void AttemptPdfViewModel::toast(const QString &text)
{
    if (!text.trimmed().isEmpty()) ToastUtils::showToast(text);
}

#include "moc_attempt_pdf_view_model.cpp"
