/*
 * Plays one arithmetic chain from load to submitted answer. Completion of the QML component starts
 * the fetch, and the view model's change signal starts the steps once a question has arrived. A
 * chain of one-shot timers then moves through the steps until the answer may be entered.
 * checkAnswer judges it, freezes the input and builds the row that submit sends, and a retry sends
 * that same row again. The phase is not stored but derived from the flags and the view model on
 * every read.
 */
#include "screens/math_games_workout_ui/test/arithmetic_memory_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "screens/math_games_workout_ui/test/answer_input_state.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

namespace {
Clock *g_memoryClock = nullptr;
} // namespace

// The pointer is not owned and is read when a state is constructed, so a clock set later affects
// new states only. Null brings back the system clock.
void ArithmeticMemoryState::setClock(Clock *clock) { g_memoryClock = clock; }

ArithmeticMemoryState::ArithmeticMemoryState(QObject *parent)
    : QObject(parent), m_viewModel(new MathWorkoutViewModel(this)), m_clock(g_memoryClock ? g_memoryClock : &Clock::system())
{
    // The steps are set up before the signal goes out, so listeners already see the first step.
    // beginStepsIfReady does not emit by itself.
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, [this] {
        beginStepsIfReady();
        emit changed();
    });
}

ArithmeticMemoryState::~ArithmeticMemoryState()
{
    // Drops the pending step, so that no timer stays scheduled for an object that is gone.
    if (m_stepTimer) m_clock->cancel(*m_stepTimer);
}

QStringList ArithmeticMemoryState::parseArithmeticSteps(const QString &questionText)
{
    const QStringList tokens = questionText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList steps;
    if (tokens.isEmpty()) return steps;
    steps << tokens.first();
    // Walks over operator and number pairs. A trailing operator stands alone: "7 + 2 -" gives "7",
    // "+2", "-".
    for (qsizetype i = 1; i < tokens.size(); i += 2)
        steps << tokens.at(i) + (i + 1 < tokens.size() ? tokens.at(i + 1) : QString());
    return steps;
}

void ArithmeticMemoryState::setRequest(const QVariant &request)
{
    m_request = request.value<TestRequestModel>();
    emit changed();
}

void ArithmeticMemoryState::componentComplete()
{
    // One object fetches only once this way. The request must be set by now, because the fetch
    // uses it as it stands.
    if (m_started) return;
    m_started = true;
    m_viewModel->fetchArithmeticMemoryGameQuestion(m_request);
}

void ArithmeticMemoryState::beginStepsIfReady()
{
    // The view model also signals changes during submission, and without this check those could
    // restart the chain.
    if (!m_steps.isEmpty() || m_answerShown) return;
    const auto &set = m_viewModel->memoryQuestionAnswers();
    if (!set || set->questionInfo.isEmpty()) return;
    m_steps = parseArithmeticSteps(set->questionInfo.first().questionText);
    if (m_steps.isEmpty()) return;
    m_stepIndex = 0;
    startStep();
}

void ArithmeticMemoryState::startStep()
{
    // At most one step timer is pending; a second one would make the steps advance twice as often.
    if (m_stepTimer) m_clock->cancel(*m_stepTimer);
    m_stepTimer = m_clock->callLater(stepMs, this, [this] {
        // The timer has already fired, so its id is forgotten before nextStep stores a new one.
        m_stepTimer.reset();
        nextStep();
    });
}

void ArithmeticMemoryState::nextStep()
{
    // The last step also stays for its full time. With 4 steps the first three calls move the
    // index to 3 and the fourth, 12 seconds after the start, opens the answer.
    if (m_stepIndex + 1 < m_steps.size()) {
        ++m_stepIndex;
        emit changed();
        startStep();
        return;
    }
    m_answerShown = true;
    emit changed();
}

QString ArithmeticMemoryState::phase() const
{
    // The submission flags are checked first because loading and submitting share the view model's
    // state. Otherwise a failed submission would read as a failed load and offer the wrong retry.
    if (m_submitting) return QStringLiteral("submitting");
    if (m_submitFailed) return QStringLiteral("failed");
    if (m_submitted) return QStringLiteral("done");
    const auto state = m_viewModel->state();
    if (state == MathWorkoutViewModel::State::error) return QStringLiteral("error");
    const auto &set = m_viewModel->memoryQuestionAnswers();
    if (state == MathWorkoutViewModel::State::loading || !set) return QStringLiteral("loading");
    if (set->questionInfo.isEmpty() || m_steps.isEmpty()) return QStringLiteral("empty");
    return m_answerShown ? QStringLiteral("answer") : QStringLiteral("steps");
}

QString ArithmeticMemoryState::errorText() const
{
    // An empty set comes from a load that succeeded, so there is no error message to show for it.
    if (phase() == QLatin1String("empty")) return QStringLiteral("No data");
    const QString text = m_viewModel->errorMessage().value_or(QString());
    return text.isEmpty() ? failures::somethingWentWrong() : text;
}

QString ArithmeticMemoryState::stepLabel() const
{
    return QStringLiteral("Step %1 of %2").arg(m_stepIndex + 1).arg(m_steps.size());
}

QStringList ArithmeticMemoryState::options() const
{
    const auto &set = m_viewModel->memoryQuestionAnswers();
    return set && !set->questionInfo.isEmpty() ? set->questionInfo.first().options() : QStringList();
}

void ArithmeticMemoryState::onNumberTap(const QString &key)
{
    // Input counts only between the end of the steps and the verdict, so the answer cannot be
    // typed while the chain is still showing.
    if (m_finished || !m_answerShown) return;
    m_answer += key;
    emit changed();
}

void ArithmeticMemoryState::onOptionSelected(const QString &text)
{
    if (m_finished || !m_answerShown) return;
    m_answer = text;
    emit changed();
}

void ArithmeticMemoryState::onDelete(int lastInputType)
{
    if (m_finished || m_answer.isEmpty()) return;
    // A chosen option is removed whole, a typed answer one character at a time.
    if (lastInputType == AnswerInputState::option) m_answer.clear();
    else m_answer.chop(1);
    emit changed();
}

void ArithmeticMemoryState::checkAnswer(bool isSkip)
{
    const auto &set = m_viewModel->memoryQuestionAnswers();
    // m_finished makes the verdict final: a second tap can neither judge again nor send another
    // row.
    if (m_finished || !m_answerShown || !set || set->questionInfo.isEmpty()) return;
    const QuestionInfoModel &question = set->questionInfo.first();
    // A skip discards whatever was typed, so the row carries an empty answer.
    const QString answer = isSkip ? QString() : m_answer;
    if (!isSkip && answer.trimmed().isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Please enter an answer"));
        return;
    }
    m_correctAnswer = question.questionAnswer;
    // The stored answer is compared as it is: spaces around it never match.
    m_result = isSkip ? QStringLiteral("Skipped")
        : answer.trimmed() == m_correctAnswer ? QStringLiteral("Correct") : QStringLiteral("InCorrect");
    m_finished = true;
    // Kept as a member because retrySubmit sends it again without judging anew.
    m_rows = {{question.id, std::nullopt, answer, m_correctAnswer, std::nullopt}};
    emit changed();
    submit();
}

void ArithmeticMemoryState::retryLoad()
{
    // Limited to a failed load, so a running game is not fetched again.
    if (phase() == QLatin1String("error")) m_viewModel->fetchArithmeticMemoryGameQuestion(m_request);
}

void ArithmeticMemoryState::retrySubmit()
{
    if (m_submitFailed) submit();
}

QCoro::Task<> ArithmeticMemoryState::submit()
{
    // Both flags change before the signal, so a retry goes straight from "failed" to "submitting".
    m_submitting = true;
    m_submitFailed = false;
    emit changed();
    const auto submitted = co_await settle(this, m_viewModel->submitAnswers(m_request, m_rows));
    // The object may be destroyed while the request is under way; after that no member may be
    // touched, not even to clear a flag.
    if (submitted.ownerGone) co_return;
    m_submitting = false;
    // The outcome is read from the view model's state, which must be done after the wait.
    // m_finished stays set on failure, so the answer cannot change before a retry.
    if (m_viewModel->state() != MathWorkoutViewModel::State::success) {
        m_submitFailed = true;
        emit changed();
        co_return;
    }
    m_submitted = true;
    ToastUtils::showToast(m_result == QLatin1String("Skipped") ? QStringLiteral("Question Skipped")
                                                              : QStringLiteral("Answer Submitted"));
    emit changed();
}

void ArithmeticMemoryState::playMore()
{
    // The new page gets the same request and builds its own state, so nothing here has to be
    // reset.
    appRouter().replacePlainPage(QStringLiteral("ArithmeticMemoryScreen"),
                                 {{QStringLiteral("request"), QVariant::fromValue(m_request)}}, {});
}

#include "moc_arithmetic_memory_state.cpp"
