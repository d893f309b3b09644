/*
 * Runs a round of questions from loading to the result page, with or without a time limit.
 * Questions are either handed in or fetched, and the first successful load starts a clock that
 * ticks once a second. A right answer moves on by itself after a short delay, while Next and Skip
 * move on at once, and each question left behind adds a row. The last question or the end of the
 * time submits the rows. Input is blocked while an advance or a submission is pending or a
 * submission has failed, which keeps the rows fixed for a retry.
 */
#include "screens/math_games_workout_ui/test/game_screen_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "screens/math_games_workout_ui/test/answer_input_state.h"
#include "screens/math_games_workout_ui/workout_format.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

namespace {
Clock *g_gameClock = nullptr;
// Looked up when a state is constructed, which then keeps that clock; a later setClock does not
// reach it.
Clock &gameClock() { return g_gameClock ? *g_gameClock : Clock::system(); }
} // namespace

void GameScreenState::setClock(Clock *clock) { g_gameClock = clock; }

GameScreenState::GameScreenState(QObject *parent)
    : QObject(parent), m_viewModel(new MathWorkoutViewModel(this)), m_clock(&gameClock())
{
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, [this] {
        // The clock starts with the first question shown.
        if (m_viewModel->questionState() == MathWorkoutViewModel::State::success && !m_timer && !m_submitting
            && !m_submitFailed && questionCount() > 0)
            startTimer();
        emit changed();
    });
}

GameScreenState::~GameScreenState()
{
    // Two timers can be pending at once, the tick and the delayed advance, and both are dropped
    // with the object.
    cancelTimer();
    if (m_advanceTimer) m_clock->cancel(*m_advanceTimer);
}

void GameScreenState::setRequest(const QVariant &request)
{
    m_request = request.value<TestRequestModel>();
    bool ok = false;
    // The limit is held in seconds: a time of "2" gives 120. A missing time or one that is not a
    // whole number leaves the round untimed.
    const qint64 minutes = m_request.time ? m_request.time->toLongLong(&ok) : 0;
    m_limit = ok ? std::optional<qint64>(minutes * 60) : std::nullopt;
    emit requestChanged();
    emit tick();
}

void GameScreenState::setQuestions(const QVariant &questions)
{
    m_handed = questions.value<QuestionAnswersModel>();
    emit requestChanged();
}

QVariant GameScreenState::questionsValue() const { return QVariant::fromValue(m_handed); }

void GameScreenState::componentComplete() { start(); }

void GameScreenState::start()
{
    // Keeps a second call from loading the questions again in the middle of a round.
    if (m_started) return;
    m_started = true;
    // Questions handed in are played as they are, and only without them is the service asked. Both
    // routes go through the view model, so the rest of the class reads the set from one place.
    if (!m_handed.questionInfo.isEmpty()) m_viewModel->seedGameQuestions(m_handed);
    else m_viewModel->fetchGameQuestion(m_request);
}

QString GameScreenState::title() const
{
    // Takes the first operation, or empty text when there is none. "Multiplication_Division" reads
    // "Multiplication Division".
    QString name = m_request.operation.value(0);
    return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString GameScreenState::phase() const
{
    // The submission flags outrank the load state, which still says success while the rows are
    // being sent.
    if (m_submitting) return QStringLiteral("submitting");
    if (m_submitFailed) return QStringLiteral("submitFailed");
    const auto state = m_viewModel->questionState();
    if (state == MathWorkoutViewModel::State::error) return QStringLiteral("error");
    if (state != MathWorkoutViewModel::State::success || !m_viewModel->questionAnswers())
        return QStringLiteral("loading");
    // A set without a question cannot be played.
    if (questionCount() == 0) return QStringLiteral("error");
    return QStringLiteral("playing");
}

QString GameScreenState::errorText() const
{
    // Loading succeeded but the phase is still an error, which can only mean a set without
    // questions.
    if (phase() == QLatin1String("error") && m_viewModel->questionState() == MathWorkoutViewModel::State::success)
        return QStringLiteral("No data");
    const QString text = m_viewModel->errorMessage().value_or(QString());
    return text.isEmpty() ? failures::somethingWentWrong() : text;
}

int GameScreenState::remainingSeconds() const
{
    if (!m_limit) return 0;
    // With a limit of 120 and 45 seconds gone this gives 75. An untimed round reports 0, so 0
    // alone does not mean that the time is up.
    return int(std::clamp(*m_limit - m_elapsed, qint64(0), *m_limit));
}

QString GameScreenState::timeText() const { return workout_format::formatTime(remainingSeconds()); }

int GameScreenState::questionCount() const
{
    const auto &set = m_viewModel->questionAnswers();
    return set ? int(set->questionInfo.size()) : 0;
}

const QuestionInfoModel *GameScreenState::current() const
{
    const auto &set = m_viewModel->questionAnswers();
    // Callers must handle null, which covers a set not yet loaded as well as an index outside it.
    // The pointer leads into the view model's set, so it is not to be kept across a reload.
    if (!set || m_index < 0 || m_index >= set->questionInfo.size()) return nullptr;
    return &set->questionInfo.at(m_index);
}

QString GameScreenState::questionText() const { return current() ? current()->questionText : QString(); }
QStringList GameScreenState::options() const { return current() ? current()->options() : QStringList(); }

void GameScreenState::startTimer()
{
    // Cancelling first keeps a single tick chain alive; two would count every second twice.
    cancelTimer();
    m_elapsed = 0;
    m_questionStart = 0;
    scheduleTick();
    emit tick();
}

void GameScreenState::cancelTimer()
{
    if (m_timer) m_clock->cancel(*m_timer);
    m_timer.reset();
}

void GameScreenState::scheduleTick()
{
    // Each timer fires once, so the clock runs only as long as onTick schedules the next one.
    m_timer = m_clock->callLater(1000, this, [this] { onTick(); });
}

void GameScreenState::onTick()
{
    ++m_elapsed;
    // Checked before scheduling again, so with a limit of 60 the 60th tick ends the round and no
    // further one follows.
    if (m_limit && m_elapsed >= *m_limit) {
        m_timer.reset();
        emit tick();
        onTimeUp();
        return;
    }
    scheduleTick();
    emit tick();
}

// In a timed round the clock runs on across questions: one that began at 40 and is left at 52 took
// 12 seconds.
qint64 GameScreenState::questionSeconds() const
{
    // An untimed round restarts its clock for every question.
    return m_limit ? m_elapsed - m_questionStart : m_elapsed;
}

void GameScreenState::onNumberTap(const QString &key)
{
    if (m_advancing || m_submitting || m_submitFailed) return;
    m_answer += key;
    emit changed();
    // Checked after every key, so "12" is accepted at its second digit without Next. A wrong
    // answer just stays on screen.
    advanceIfCorrect();
}

void GameScreenState::onOptionSelected(const QString &text)
{
    if (m_advancing || m_submitting || m_submitFailed) return;
    m_answer = text;
    emit changed();
    advanceIfCorrect();
}

void GameScreenState::onDelete(int lastInputType)
{
    if (m_advancing || m_submitting || m_submitFailed || m_answer.isEmpty()) return;
    // An option is cleared whole because its text was entered in one tap; typed input loses its
    // last character.
    if (lastInputType == AnswerInputState::option) m_answer.clear();
    else m_answer.chop(1);
    emit changed();
}

void GameScreenState::advanceIfCorrect()
{
    const QuestionInfoModel *question = current();
    if (!question || m_answer.trimmed() != question->questionAnswer.trimmed()) return;
    // Blocks further input during the delay, so the right answer on screen cannot be changed
    // before it is recorded.
    m_advancing = true;
    emit changed();
    m_advanceTimer = m_clock->callLater(advanceDelayMs, this, [this] {
        m_advanceTimer.reset();
        // Must be cleared before the call below, since onSkipOrNext returns at once while an
        // advance is pending.
        m_advancing = false;
        onSkipOrNext(false);
    });
}

void GameScreenState::onSkipOrNext(bool isSkip)
{
    if (m_advancing || m_submitting || m_submitFailed) return;
    const QuestionInfoModel *question = current();
    if (!question) return;
    const QString answer = isSkip ? QString() : m_answer;
    if (!isSkip && answer.trimmed().isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Please enter an answer before continuing"));
        return;
    }
    if (isSkip) ToastUtils::showToast(QStringLiteral("Question Skipped"));
    // Stops the untimed clock but leaves m_elapsed as it is, so questionSeconds below still reads
    // the time of this question.
    if (!m_limit) cancelTimer();
    // A skipped question counts as neither correct nor wrong.
    if (!isSkip) {
        // Compared as text: 12.0 is not 12.
        if (answer.trimmed() == question->questionAnswer.trimmed()) ++m_correct;
        else ++m_wrong;
    }
    // Appended before the index and the start mark move, because the seconds and the question
    // belong to the one being left.
    m_rows.append({question->id, std::nullopt, answer, question->questionAnswer, QString::number(questionSeconds())});
    if (m_index + 1 < questionCount()) {
        ++m_index;
        // Marks where the next question begins on the running clock of a timed round. An untimed
        // round sets it back to 0 in startTimer.
        m_questionStart = m_elapsed;
        m_answer.clear();
        emit changed();
        if (!m_limit) startTimer();
        return;
    }
    emit changed();
    submitAnswers();
}

void GameScreenState::onTimeUp()
{
    // A submission already running or waiting for a retry has its rows, and adding more would
    // record questions twice.
    if (m_submitting || m_submitFailed) return;
    const auto &set = m_viewModel->questionAnswers();
    if (set) {
        // Every question not yet answered goes with an empty answer: the one
        // on screen with its seconds so far, the later ones with none.
        for (int i = m_index; i < set->questionInfo.size(); ++i) {
            const QuestionInfoModel &question = set->questionInfo.at(i);
            const QString seconds = i == m_index ? QString::number(m_elapsed - m_questionStart) : QStringLiteral("0");
            m_rows.append({question.id, std::nullopt, QString(), question.questionAnswer, seconds});
        }
    }
    // A delayed advance may still be pending. Left alone, it would call onSkipOrNext after the
    // round had been closed.
    if (m_advanceTimer) m_clock->cancel(*m_advanceTimer);
    m_advanceTimer.reset();
    m_advancing = false;
    m_answer.clear();
    ToastUtils::showToast(QStringLiteral("Time's up"));
    submitAnswers();
}

void GameScreenState::submitAnswers()
{
    if (m_submitting) return;
    // Set before the timer is cancelled and before the view model signals again; its change
    // handler would otherwise see no timer and start the clock anew.
    m_submitting = true;
    m_submitFailed = false;
    cancelTimer();
    emit changed();
    runSubmission();
}

void GameScreenState::retryLoad()
{
    // A set without a question is asked for again as a failed load is.
    if (phase() == QLatin1String("error")) m_viewModel->fetchGameQuestion(m_request);
}

void GameScreenState::retrySubmit()
{
    // Sends the rows already collected. No question is answered again and the clock stays stopped.
    if (!m_submitFailed) return;
    submitAnswers();
}

QCoro::Task<> GameScreenState::runSubmission()
{
    const auto submitted = co_await settle(this, m_viewModel->submitAnswers(m_request, m_rows));
    // The page may have closed during the wait, and then no member may be read or written.
    if (submitted.ownerGone) co_return;
    m_submitting = false;
    // Success alone is not enough: the result page needs the value, and it is dereferenced below
    // without another check.
    const bool accepted = m_viewModel->state() == MathWorkoutViewModel::State::success
        && m_viewModel->submitResult().has_value();
    if (!accepted) {
        // Nothing was saved: the rows stay for Retry.
        m_submitFailed = true;
        emit changed();
        co_return;
    }
    ToastUtils::showToast(QStringLiteral("Test Submitted"));
    emit changed();
    // The result travels by value in the variant, so the new page does not depend on this object's
    // view model. The replacement comes last, when the flags are settled and listeners have been
    // told.
    appRouter().replacePlainPage(QStringLiteral("ResultScreen"),
                                 {{QStringLiteral("result"), QVariant::fromValue(*m_viewModel->submitResult())}}, {});
}

#include "moc_game_screen_state.cpp"
