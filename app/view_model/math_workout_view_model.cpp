/*
 * Loads math workout data through a repository and keeps the results, choices and error text for
 * the screens. A load usually marks its state as loading, awaits the repository through settle(),
 * stores either the result or the failure, and emits changed. Game questions, the range setup and
 * everything else have separate states, so one can load while another shows its result. The range
 * setup has an order: fetchGameDifficultyLevelWise() brings the limits that fetchGameStats() needs
 * for a known level. ResultHistoryList supplies result pages to its paged base class.
 */
#include "view_model/math_workout_view_model.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

#include <QMetaEnum>

MathWorkoutViewModel::MathWorkoutViewModel(QObject *parent) : MathWorkoutViewModel(MathWorkoutRepository(), parent) {}

MathWorkoutViewModel::MathWorkoutViewModel(MathWorkoutRepository repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository))
{
}

QString MathWorkoutViewModel::stateName(State state)
{
    // The key lookup works because the enum is registered with Q_ENUM. The prefix is a plain
    // literal, so renaming the enum would not change it.
    return QStringLiteral("MathWorkoutViewState.")
        + QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(state)));
}

// Goes straight to success without passing through loading, so a screen given its questions up
// front shows no loading step.
void MathWorkoutViewModel::seedGameQuestions(const QuestionAnswersModel &questions)
{
    m_questionAnswers = questions;
    m_questionState = State::success;
    emit changed();
}

// The request is taken by value because the coroutine can outlive the caller's argument; a
// reference could dangle after the first suspension.
QCoro::Task<> MathWorkoutViewModel::fetchGameQuestion(TestRequestModel request)
{
    m_questionState = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchGameQuestions(std::move(request)));
    // The view model may be destroyed during the await. This check has to come before any member
    // is touched, and the same holds after every settle() below.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_questionState = State::error;
    } else {
        m_questionAnswers = *outcome.value;
        m_questionState = State::success;
    }
    emit changed();
}

// Reports through m_state, not m_questionState, and fills its own field, so memory questions and
// ordinary game questions do not overwrite each other.
QCoro::Task<> MathWorkoutViewModel::fetchArithmeticMemoryGameQuestion(TestRequestModel request)
{
    m_state = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchArithmeticMemoryGameQuestions(std::move(request)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_state = State::error;
    } else {
        m_memoryQuestionAnswers = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::submitAnswers(TestRequestModel request, QList<SubmitAnswerRequestModel> answers)
{
    m_state = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.submitGameAnswers(std::move(request), std::move(answers)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_state = State::error;
    } else {
        m_submitResult = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

ResultHistoryList::ResultHistoryList(QStringList operations, QObject *parent)
    : ResultHistoryList(MathWorkoutRepository(), std::move(operations), parent)
{
}

ResultHistoryList::ResultHistoryList(MathWorkoutRepository repository, QStringList operations, QObject *parent)
    : PagedListModel<SubmitAnswerModel>(parent), m_repository(std::move(repository)), m_operations(std::move(operations))
{
}

QString ResultHistoryList::keyOf(const SubmitAnswerModel &row) const
{
    // Two rows count as the same round only if all five parts match. A missing total time becomes
    // an empty part, which keeps the other parts in their places.
    return QStringList{row.submittedAt.toString(Qt::ISODateWithMs), row.score, row.accuracy,
                       row.totalTimeTaken.value_or(QString()), QString::number(row.attemptedQuestions)}
        .join(QLatin1Char('|'));
}

QString ResultHistoryList::failureText(std::exception_ptr failure) const
{
    // A failure without text still gives the list something to show.
    const QString text = failures::textOf(failure);
    return text.isEmpty() ? QStringLiteral("Error") : text;
}

// Nothing is caught here: a repository failure leaves through the returned task as an exception.
QCoro::Task<ResultHistoryList::Page> ResultHistoryList::fetchPage(int pageNumber)
{
    const SubmitAnswerResponseModel answer = co_await m_repository.fetchResultHistory(m_operations, pageNumber);
    // An empty page ends the list even if the service announces a next one; otherwise paging could
    // go on without ever gaining a row.
    co_return Page{.rows = answer.data, .hasMore = answer.pagination.hasNext && !answer.data.isEmpty()};
}

QCoro::Task<bool> MathWorkoutViewModel::fetchGamesTopics(bool background)
{
    if (!background) {
        m_state = State::loading;
        emit changed();
    }
    // Each call takes a number. If calls 1 and 2 overlap, answer 1 finds the counter at 2 and is
    // dropped, whichever arrives first.
    const quint64 asked = ++m_topicsAsked;
    const auto outcome = co_await settle(this, m_repository.fetchGamesTopic());
    if (outcome.ownerGone) co_return false;
    // A later request is under way or answered: this older answer, whatever
    // it says, would show progress from before it.
    if (asked != m_topicsAsked) co_return false;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_lastError = outcome.failure;
        // The error text and lastError are already recorded at this point, but no signal is sent
        // and the state stays. A background success, by contrast, sets success and emits, so it
        // can replace an earlier error.
        if (background) co_return false;
        m_state = State::error;
    } else {
        m_topics = *outcome.value;
        m_state = State::success;
    }
    emit changed();
    co_return m_state == State::success;
}

QCoro::Task<> MathWorkoutViewModel::fetchGameSettings()
{
    m_state = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchGameSettings());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_state = State::error;
    } else {
        m_gameSettings = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::updateSettings(QString difficulty, QString noOfQuestions,
                                                   std::optional<QStringList> range)
{
    m_state = State::loading;
    emit changed();
    // No await comes before this check, so the task finishes within the call, and listeners see
    // loading followed directly by error.
    if (!range) {
        // The service always wants a range; settings without one are not sent.
        m_errorMessage = QStringLiteral("No number range to save");
        m_state = State::error;
        emit changed();
        co_return;
    }
    const auto outcome = co_await settle(this, m_repository.updateSettings(difficulty, noOfQuestions, *range));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        // The call itself can succeed while the service refuses the settings, so the status inside
        // the answer is checked as well. Success leaves an empty error text, not an absent one.
        m_state = State::error;
    } else if (outcome.value->state == 200) {
        m_errorMessage = QString();
        m_state = State::success;
    } else {
        m_errorMessage = outcome.value->message;
        m_state = State::error;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::fetchGameDifficultyLevelWise(std::optional<QString> operation)
{
    m_rangeState = State::loading;
    // A limits failure recorded below remains readable while fetchGameStats() runs, since that
    // load does not clear lastError when it starts.
    m_lastError = nullptr;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchGameDifficultyLevelWise(std::move(operation)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_lastError = outcome.failure;
        m_rangeState = State::error;
    } else {
        // Success is not set here, so calling this load alone leaves rangeState at loading;
        // fetchGameStats() has to follow to settle it.
        m_rangeLimits = outcome.value->limitsByDifficulty;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::fetchGameStats(QStringList operations)
{
    m_rangeState = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchGameStats(std::move(operations)));
    if (outcome.ownerGone) co_return;
    // A copy, because applying the range below can add a failure of its own to a request that went
    // well.
    std::exception_ptr failure = outcome.failure;
    // An empty answer is no failure: the earlier choices stay and the state becomes success.
    if (!failure && !outcome.value->isEmpty()) {
        const GameStatsModel &first = outcome.value->first();
        m_noOfQuestions = first.noOfQuestions;
        m_minRange = first.from;
        m_maxRange = first.to;
        m_includeRange = first.includeRange;
        m_difficulty = first.difficulty;
        // For a known level without limits the call throws. Catching it here turns that into the
        // error state instead of letting it escape the task; the values copied from the record
        // stay in place.
        try {
            setRangeBasedOnDifficulty();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        m_errorMessage = failures::textOf(failure);
        m_lastError = failure;
        m_rangeState = State::error;
    } else {
        m_rangeState = State::success;
    }
    emit changed();
}

void MathWorkoutViewModel::setRangeBasedOnDifficulty()
{
    // For a known level the limits replace the range set before: a record with 1 to 50 and level
    // limits of 10 to 99 ends up with 10 and 99. Another level keeps the range it has, and needs
    // no limits.
    if (math_levels::keyOf(m_difficulty)) {
        if (!m_rangeLimits) throw std::runtime_error("No range limits for the level " + m_difficulty.toStdString());
        const LimitRange range = *m_rangeLimits->of(m_difficulty);
        m_minRange = QString::number(range.min);
        m_maxRange = QString::number(range.max);
    }
    LoggingManager::logDebug(QStringLiteral("_setRangeBasedOnDifficulty _minRange ") + m_minRange
                             + QStringLiteral(" : _maxRange ") + m_maxRange);
}

void MathWorkoutViewModel::updateDifficulty(const QString &difficulty)
{
    m_difficulty = difficulty;
    try {
        // Missing limits are only logged here, whereas fetchGameStats() reports them as an error,
        // so picking a level does not put the screen into its error state.
        setRangeBasedOnDifficulty();
    } catch (const std::exception &error) {
        // Without limits the range stays as it was; the level is still taken.
        LoggingManager::logWarning(QString::fromUtf8(error.what()));
    }
    emit changed();
}

void MathWorkoutViewModel::updateMinRange(const QString &value)
{
    // The text is kept as given; it is not parsed or compared with the level's bounds here.
    m_minRange = value;
    emit changed();
}

void MathWorkoutViewModel::updateMaxRange(const QString &value)
{
    m_maxRange = value;
    emit changed();
}

void MathWorkoutViewModel::updateQuestionCount(const QString &value)
{
    m_noOfQuestions = value;
    emit changed();
}

qint64 MathWorkoutViewModel::currentDifficultyMinBound() const
{
    // Missing limits and an unknown level both end as an empty optional, so unlike
    // setRangeBasedOnDifficulty() this can be asked before the limits have loaded.
    const std::optional<LimitRange> range = m_rangeLimits ? m_rangeLimits->of(m_difficulty) : std::nullopt;
    return range ? range->min : 0;
}

qint64 MathWorkoutViewModel::currentDifficultyMaxBound() const
{
    const std::optional<LimitRange> range = m_rangeLimits ? m_rangeLimits->of(m_difficulty) : std::nullopt;
    return range ? range->max : 100000;
}

QCoro::Task<> MathWorkoutViewModel::fetchPerformance()
{
    m_state = State::loading;
    // Cleared at the start, so a lastError seen after this load does not stem from an attempt made
    // before it.
    m_lastError = nullptr;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchPerformance());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_lastError = outcome.failure;
        m_state = State::error;
    } else {
        m_performance = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

#include "moc_math_workout_view_model.cpp"
