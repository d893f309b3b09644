/*
 * Drives the calculator by copying the current state, changing the copy and handing it to publish,
 * which swaps it in and signals. The form is loaded per exam, calculate checks it and then makes
 * two requests in a row, evaluate and loadResult, and the result opens the way to top tens, topper
 * sections and the score card. After an await the code first asks whether its owner still exists,
 * and copies the state afresh so that changes made during the wait survive. m_generation marks
 * calculation and topper answers as stale; form answers are matched by exam instead.
 */
#include "screens/rank_calculator/cubit/rank_calculator_cubit.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Lower-cased like the host from webHost, so the comparison in isValidLink does not depend on
// letter case.
QString responseSheetHost() { return Settings::responseSheetHost().trimmed().toLower(); }

// The host of an http(s) link, lower-cased; none for anything else.
std::optional<QString> webHost(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return std::nullopt;
    return url.host().toLower();
}

} // namespace

RankCalculatorCubit::RankCalculatorCubit(std::shared_ptr<RankCalculatorRepository> repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository))
{
    loadExams();
}

void RankCalculatorCubit::close() { m_closed = true; }

// The equality test keeps listeners from being told about changes that changed nothing, such as
// choosing the same option twice. After close() requests may still finish, but their states are
// dropped here.
void RankCalculatorCubit::publish(RankCalculatorState next)
{
    if (m_closed || next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

bool RankCalculatorCubit::isValidLink(const QString &link)
{
    const std::optional<QString> host = webHost(link);
    const QString sheets = responseSheetHost();
    return host && !sheets.isEmpty() && (*host == sheets || host->endsWith(QLatin1Char('.') + sheets));
}

// The checks run from general to specific, so the message fits the first thing wrong. Text without
// a scheme or without a dot in its host gets the "doesn't look like a link" line; a well-formed
// link to another site, or one with a scheme such as ftp, gets the line naming the expected host.
std::optional<QString> RankCalculatorCubit::linkProblem(const QString &link)
{
    if (link.isEmpty()) return QStringLiteral("Paste your response sheet link first.");
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || !url.host().contains(QLatin1Char('.')))
        return QStringLiteral("That doesn't look like a link. It should start with https://");
    if (!isValidLink(link))
        return QStringLiteral("Paste the link of your response sheet from the exam website. It has ")
               + responseSheetHost() + QStringLiteral(" in it.");
    return std::nullopt;
}

QCoro::Task<> RankCalculatorCubit::loadExams()
{
    // A call made while the list is being fetched joins nothing and sends nothing. The constructor
    // already starts a load, so an early repeat ends here.
    if (m_state.examsStatus == RankCallStatus::loading) co_return;
    RankCalculatorState loading = m_state;
    loading.examsStatus = RankCallStatus::loading;
    loading.examsError = nullptr;
    publish(loading);
    const auto outcome = co_await settle(this, m_repository->exams());
    if (outcome.ownerGone) co_return;
    // The copy is taken after the wait, not reused from before it. On failure the exams fetched
    // earlier stay in the list.
    RankCalculatorState next = m_state;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("RankCalculatorCubit.loadExams failed"), outcome.failure);
        next.examsStatus = RankCallStatus::failed;
        next.examsError = outcome.failure;
    } else {
        next.examsStatus = RankCallStatus::done;
        next.exams = *outcome.value;
    }
    publish(next);
}

// Clears the messages of the previous visit before the form appears. setExam then decides whether
// a request is needed; reopening the same exam keeps its loaded form and the choices made in it.
void RankCalculatorCubit::openExam(const RankExam &exam)
{
    RankCalculatorState next = m_state;
    next.step = RankStep::form;
    next.linkError.clear();
    next.detailsError.clear();
    next.resultStatus = RankCallStatus::idle;
    publish(next);
    setExam(exam);
}

// The exam is taken by value because the coroutine can outlive the caller's reference. The same
// exam is fetched again only if its form failed; if it is loading or loaded, nothing happens.
QCoro::Task<> RankCalculatorCubit::setExam(RankExam exam)
{
    if (m_state.exam == exam && m_state.formStatus != RankCallStatus::failed) co_return;
    co_await loadForm(exam, QString());
}

// Drops the old form at once, so the lists of one exam are not shown under another. The message
// becomes the details line: empty for a normal choice, an explanation when calculate() switches
// the exam.
QCoro::Task<> RankCalculatorCubit::loadForm(RankExam exam, QString message)
{
    RankCalculatorState loading = m_state;
    loading.exam = exam;
    loading.form.reset();
    loading.formStatus = RankCallStatus::loading;
    loading.detailsError = message;
    publish(loading);
    const auto outcome = co_await settle(this, m_repository->examForm(exam));
    // Another exam was picked meanwhile: this answer is for nobody.
    if (outcome.ownerGone || m_state.exam != exam) co_return;
    RankCalculatorState next = m_state;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("RankCalculatorCubit.examForm failed"), outcome.failure);
        next.formStatus = RankCallStatus::failed;
        publish(next);
        co_return;
    }
    const RankExamForm &form = *outcome.value;
    next.formStatus = RankCallStatus::done;
    next.form = form;
    // Choices are carried over to the new exam where they still exist. A horizontal option the new
    // list lacks falls back to that list's noneOf value, a missing language becomes unanswered,
    // and zone and trade start over in either case. The category is left as it was.
    if (!(next.horizontal && form.horizontalList.contains(*next.horizontal)))
        next.horizontal = RankExamForm::noneOf(form.horizontalList);
    if (next.language && !form.languageList.contains(*next.language)) next.language.reset();
    next.zone = RankExamForm::noneOf(form.zonesList);
    next.trade = RankExamForm::noneOf(form.tradesList);
    publish(next);
}

void RankCalculatorCubit::setUrl(const QString &url)
{
    if (url == m_state.url) return;
    RankCalculatorState next = m_state;
    next.url = url;
    next.linkError.clear();
    publish(next);
}

// One body serves the setters below; the member pointer says which optional of the state to fill.
// It can stay in this source file because its callers are here too.
template <class T>
void RankCalculatorCubit::choose(std::optional<T> RankCalculatorState::*field, const T &value)
{
    RankCalculatorState next = m_state;
    next.*field = value;
    next.detailsError.clear();
    publish(next);
}

void RankCalculatorCubit::setCategory(RankCategory category) { choose(&RankCalculatorState::category, category); }
void RankCalculatorCubit::setHorizontal(const RankOption &option) { choose(&RankCalculatorState::horizontal, option); }
void RankCalculatorCubit::setLanguage(const RankOption &option) { choose(&RankCalculatorState::language, option); }
void RankCalculatorCubit::setZone(const RankOption &option) { choose(&RankCalculatorState::zone, option); }
void RankCalculatorCubit::setTrade(const RankOption &option) { choose(&RankCalculatorState::trade, option); }

// The service's own words are shown when the failure carries a status code and a message that is
// not blank. A failure without a status code, or of another type, gets the general sentence.
QString RankCalculatorCubit::messageFor(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        if (e.statusCode() && !e.message().trimmed().isEmpty()) return e.message();
    } catch (...) {
    }
    return QStringLiteral("We couldn't calculate your score. Please try again.");
}

QCoro::Task<> RankCalculatorCubit::calculate()
{
    // Snapshot of the form as submitted. The requests and the later comparison with a redirected
    // exam use it, even if the live state changes during the waits.
    const RankCalculatorState at = m_state;
    // Only the form calculates: a second tap while the first is being
    // answered would send the sheet again and race its own result.
    if (!at.exam || at.step != RankStep::form) co_return;
    const QString link = at.url.trimmed();
    // Ends an attempt that cannot be sent. It replaces both messages, so callers that want to keep
    // the link message pass it in again.
    const auto stop = [&](QString linkError, QString detailsError) {
        RankCalculatorState next = m_state;
        next.linkError = std::move(linkError);
        next.detailsError = std::move(detailsError);
        publish(next);
    };
    if (const std::optional<QString> problem = linkProblem(link)) {
        stop(*problem, QString());
        co_return;
    }
    if (!at.form) {
        // The reload must come before stop(): loadForm publishes an empty details line before it
        // first waits, and would wipe the message if it ran second.
        if (at.formStatus == RankCallStatus::failed) setExam(*at.exam);
        stop(m_state.linkError, QStringLiteral("Loading your exam's details. Try again in a moment."));
        co_return;
    }
    if (!at.category) {
        stop(at.linkError, QStringLiteral("Choose your category."));
        co_return;
    }
    // A question counts as open only if the form offers options for it, so an exam without
    // horizontal options or languages is not held up here.
    if (!at.form->horizontalList.isEmpty() && !at.horizontal) {
        stop(at.linkError, QStringLiteral("Choose your horizontal reservation."));
        co_return;
    }
    if (!at.form->languageList.isEmpty() && !at.language) {
        stop(at.linkError, QStringLiteral("Select the language of your paper."));
        co_return;
    }
    // From here on, answers to an earlier calculation no longer match and are thrown away.
    const int generation = ++m_generation;
    RankCalculatorState running = m_state;
    // Moving to the result step is also what makes the check at the top refuse a second call. The
    // values of the previous calculation are emptied so that they cannot show beside the new wait.
    running.step = RankStep::result;
    running.url = link;
    running.linkError.clear();
    running.detailsError.clear();
    running.resultStatus = RankCallStatus::loading;
    running.score.reset();
    running.candidate.reset();
    running.resultExamName.reset();
    running.result.reset();
    running.scoreCardStatus = RankCallStatus::idle;
    publish(running);

    std::exception_ptr failure;
    const auto evaluated = co_await settle(this, m_repository->evaluate(*at.category, *at.exam, at.horizontal, at.language,
                                                                       at.trade, link, at.zone));
    // The owner test has to stand first, because m_generation may not be read after the object is
    // gone.
    if (evaluated.ownerGone || generation != m_generation) co_return;
    failure = evaluated.failure;
    if (!failure) {
        const RankEvaluation &evaluation = *evaluated.value;
        // The score is published between the two requests while resultStatus is still loading, so
        // it is available before the ranks are. The exam name falls back to the title of the
        // submitted exam.
        RankCalculatorState scored = m_state;
        scored.score = evaluation.score;
        scored.candidate = evaluation.candidate;
        scored.resultExamName = evaluation.saved.examName.value_or(at.exam->title);
        publish(scored);
        const auto loaded = co_await settle(this, m_repository->loadResult(evaluation.saved, at.hasZone()));
        if (loaded.ownerGone || generation != m_generation) co_return;
        failure = loaded.failure;
        if (!failure) {
            // Both belong to the previous result. The exam group is entered as already asked, so
            // loadToppers sends no request of its own for it.
            m_topperSections.clear();
            m_toppersAsked = {RankGroup::exam};
            RankCalculatorState done = m_state;
            done.resultStatus = RankCallStatus::done;
            done.result = *loaded.value;
            publish(done);
            co_return;
        }
    }
    LoggingManager::logError(QStringLiteral("RankCalculatorCubit.calculate failed"), failure);
    RankCalculatorState failed = m_state;
    // Back to the form with the link and choices intact, so the student can try again.
    failed.step = RankStep::form;
    failed.resultStatus = RankCallStatus::failed;
    failed.detailsError = messageFor(failure);
    publish(failed);
    // A sheet of another offered exam: that exam is chosen for the student.
    std::optional<QString> slug;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        // The slug is looked for only in a 422 answer that carries data; other failures end with
        // the message just published.
        if (e.statusCode() == 422)
            if (const std::optional<QJsonObject> data = e.data())
                slug = rank_read::text(data->value(QStringLiteral("redirect_slug")));
    } catch (...) {
    }
    if (!slug) co_return;
    for (const RankExam &exam : m_state.exams) {
        if (exam.slug != *slug) continue;
        // A redirect to the exam that was submitted would change nothing, so the failure message
        // stays.
        if (exam == *at.exam) co_return;
        // The coroutine must end after this load and not go on with the loop: publishing has
        // replaced the state whose list is being walked.
        co_await loadForm(exam, QStringLiteral("This response sheet is for ") + exam.title
                                    + QStringLiteral(". We've picked it for you; check your details and calculate again."));
        co_return;
    }
}

// Raising the generation on both steps back discards answers still under way. Leaving the result
// empties it but keeps the score in the state until the next calculation; leaving the form keeps
// the exam, its form and the choices.
bool RankCalculatorCubit::back()
{
    RankCalculatorState next = m_state;
    switch (m_state.step) {
    case RankStep::result:
        ++m_generation;
        next.step = RankStep::form;
        next.resultStatus = RankCallStatus::idle;
        next.result.reset();
        publish(next);
        return true;
    case RankStep::form:
        ++m_generation;
        next.step = RankStep::exams;
        next.linkError.clear();
        next.detailsError.clear();
        publish(next);
        return true;
    case RankStep::exams: return false;
    }
    return false;
}

QCoro::Task<> RankCalculatorCubit::loadToppers(RankGroup group)
{
    if (!m_state.result || m_toppersAsked.contains(group)) co_return;
    // Entered before the request goes out, so choosing the same tab twice does not ask twice. An
    // empty answer leaves the group entered and is not asked for again.
    m_toppersAsked.insert(group);
    const int generation = m_generation;
    const auto outcome = co_await settle(this, m_repository->topTen(m_state.result->saved, group));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("Rank calculator top ten ") + rank_group::name(group)
                                   + QStringLiteral(" failed: ") + failures::textOf(outcome.failure));
        // Asked again next time.
        if (generation == m_generation) m_toppersAsked.remove(group);
        co_return;
    }
    if (generation != m_generation || !m_state.result || outcome.value->isEmpty()) co_return;
    RankCalculatorState next = m_state;
    // Built on the current result rather than the one at the start, so top tens of other groups
    // that arrived meanwhile are kept.
    next.result = m_state.result->withToppers(group, *outcome.value);
    publish(next);
}

QCoro::Task<QList<RankTopperSection>> RankCalculatorCubit::topperSections(QString topperId)
{
    if (!m_state.result) co_return QList<RankTopperSection>{};
    // operator[] creates an empty entry on first use, filled just below. Callers asking for the
    // same topper then share one request.
    std::shared_ptr<SharedRequest<QList<RankTopperSection>>> &entry = m_topperSections[topperId];
    if (!entry) {
        // The request holds the repository itself and not this object, so it does not depend on
        // the cubit's lifetime.
        const std::shared_ptr<RankCalculatorRepository> repository = m_repository;
        const QString examId = m_state.result->saved.examId;
        // Kept once it answered; a failure is forgotten, so a later call asks again.
        entry = std::make_shared<SharedRequest<QList<RankTopperSection>>>(
            [repository, examId, topperId] { return repository->topperSections(examId, topperId); },
            [](const QList<RankTopperSection> &) { return true; });
    }
    // A copy of the pointer is awaited because the reference points into the hash, and a new
    // calculation may clear that hash during the wait.
    const std::shared_ptr<SharedRequest<QList<RankTopperSection>>> request = entry;
    co_return co_await request->get();
}

QString RankCalculatorCubit::scoreCardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/zolvani-score-card.pdf");
}

QCoro::Task<std::optional<QString>> RankCalculatorCubit::downloadScoreCard()
{
    if (!m_state.result || !m_state.category || m_state.scoreCardStatus == RankCallStatus::loading)
        co_return std::nullopt;
    RankCalculatorState loading = m_state;
    loading.scoreCardStatus = RankCallStatus::loading;
    publish(loading);
    // Copied because the state may be replaced while the card is being fetched.
    const RankResult result = *m_state.result;
    const std::optional<RankOption> zone = m_state.hasZone() ? m_state.zone : std::nullopt;
    const std::optional<RankStanding> zoneStanding =
        result.standings.contains(RankGroup::zone) ? std::optional(result.standings.value(RankGroup::zone)) : std::nullopt;
    const auto outcome = co_await settle(this, m_repository->scoreCard(*m_state.category, result.overall(), result.saved,
                                                                       zone, zoneStanding));
    if (outcome.ownerGone) co_return std::nullopt;
    std::exception_ptr failure = outcome.failure;
    const QString path = scoreCardPath();
    if (!failure) {
        // Written whole or not at all, the user's alone, over the last one.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        // A short write counts as a failure. The permissions are narrowed before commit() puts the
        // file under its final name; if a step fails, commit() is not reached and the previous
        // card stays in place.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(*outcome.value) == outcome.value->size()
                             && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.commit();
        if (!written)
            failure = std::make_exception_ptr(ApiStatusException(std::nullopt, QStringLiteral("The score card could not be saved: ")
                                                                               + file.errorString()));
    }
    RankCalculatorState next = m_state;
    if (failure) {
        LoggingManager::logError(QStringLiteral("RankCalculatorCubit.downloadScoreCard failed"), failure);
        next.scoreCardStatus = RankCallStatus::failed;
        publish(next);
        co_return std::nullopt;
    }
    next.scoreCardStatus = RankCallStatus::done;
    publish(next);
    co_return path;
}

#include "moc_rank_calculator_cubit.cpp"
