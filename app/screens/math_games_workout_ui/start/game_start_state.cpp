/*
 * Prepares one topic's round, from loading its limits and stats to opening the countdown or the
 * memory page. The view model holds the range, count and level, and most getters read straight
 * from it, while its changed signal is passed on so the page reads them again. The title and the
 * timer are kept here. start() checks that the form is showing, then runStart() clamps the range,
 * builds the request and either passes it on directly or loads the questions first. As on the
 * mixed-round page, an attempt counter drops abandoned loads and m_roundOpened holds back a second
 * round until pageShown().
 */
#include "screens/math_games_workout_ui/start/game_start_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "model/math_workout/response/math_settings_records.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "screens/math_games_workout_ui/start/workout_setup.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

#include <algorithm>

using State = MathWorkoutViewModel::State;

GameStartState::GameStartState(QObject *parent) : QObject(parent), m_viewModel(new MathWorkoutViewModel(this))
{
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, &GameStartState::changed);
}

GameStartState::~GameStartState() = default;

void GameStartState::setTitle(const QString &title)
{
    if (m_title == title) return;
    m_title = title;
    emit titleChanged();
    emit changed();
    // Before the component is complete the title is only stored, and componentComplete() does the
    // first load. Later a new title loads its own data at once.
    if (m_completed) load();
}

void GameStartState::componentComplete()
{
    m_completed = true;
    LoggingManager::logDebug(QStringLiteral("GameStartScreen ") + m_title);
    load();
}

QString GameStartState::displayTitle() const { return workout_setup::displayName(m_title); }
QString GameStartState::glyph() const { return workout_setup::glyphOf(m_title); }
QString GameStartState::icon() const { return workout_setup::iconOf(m_title); }
// Arithmetic memory is the one topic without a timer. runStart() uses the same test to decide
// whether questions are loaded here.
bool GameStartState::canTime() const { return m_title != workout_setup::arithmeticMemory; }

QString GameStartState::phase() const
{
    // The phase follows rangeState(), not the state of the question load, so fetching a round does
    // not by itself replace the form.
    switch (m_viewModel->rangeState()) {
    case State::loading: return QStringLiteral("loading");
    case State::error: return QStringLiteral("error");
    case State::idle: return QStringLiteral("empty");
    case State::success: break;
    }
    return QStringLiteral("form");
}

QString GameStartState::errorText() const
{
    // Stats of a known level cannot be shown without that level's limits:
    // then the limits' own failure is the one worth telling.
    if (m_limitsFailure && !m_viewModel->rangeLimits()) return failures::textOf(m_limitsFailure);
    // A stored exception takes precedence over the view model's message text, which is used only
    // when there is none.
    return m_viewModel->lastError() ? failures::textOf(m_viewModel->lastError())
                                    : m_viewModel->errorMessage().value_or(QString());
}

bool GameStartState::includeRange() const { return m_viewModel->includeRange(); }
QString GameStartState::fromText() const { return m_viewModel->minRange(); }
QString GameStartState::toText() const { return m_viewModel->maxRange(); }
QString GameStartState::questionCount() const { return m_viewModel->noOfQuestions(); }
QString GameStartState::difficulty() const { return m_viewModel->difficulty(); }
QStringList GameStartState::levels() const { return math_levels::labels(); }

workout_setup::StepperActions GameStartState::steppers() const
{
    // Worked out afresh from the current texts and bounds on each call, so the four button flags
    // cannot lag behind what was typed.
    return workout_setup::stepperActions(fromText(), toText(), m_viewModel->currentDifficultyMinBound(),
                                         m_viewModel->currentDifficultyMaxBound());
}

int GameStartState::sliderValue() const
{
    // A count of 80 puts the slider at 50, and a text that is no number puts it at 5. Only the
    // position is held in range; questionCount() is unchanged.
    const qint64 count = workout_setup::integerOf(questionCount()).value_or(sliderMin);
    return int(std::clamp<qint64>(count, sliderMin, sliderMax));
}

QString GameStartState::minutesText() const
{
    // Until the first edit the suggestion is recomputed on each read, so it follows changes of
    // count and level.
    if (m_minutesTouched) return m_minutes;
    return QString::number(workout_setup::defaultMinutes(questionCount(), difficulty()));
}

std::optional<int> GameStartState::timeLimit() const { return workout_setup::timeLimit(minutesText()); }

QString GameStartState::summary() const
{
    // An untimed round of 10 questions from 1 to 20 on Easy reads "10 questions · 1–20 · Untimed ·
    // Easy". A topic that cannot be timed shows neither the count nor the timer part.
    QStringList parts;
    if (canTime()) parts << questionCount() + QStringLiteral(" questions");
    if (includeRange()) parts << fromText() + QStringLiteral("\u2013") + toText();
    if (canTime()) {
        const std::optional<int> limit = timeLimit();
        if (!m_timed) parts << QStringLiteral("Untimed");
        else parts << (limit ? QString::number(*limit) + QStringLiteral(" min") : QStringLiteral("Set a time"));
    }
    parts << difficulty();
    return parts.join(QStringLiteral(" \u00b7 "));
}

void GameStartState::load() { runLoad(); }

QCoro::Task<> GameStartState::runLoad()
{
    // Copied because m_title can change during the wait; both requests of this load then still ask
    // for the same topic.
    const QString title = m_title;
    // Whatever the limits did, the stats decide what the page shows.
    if ((co_await settle(this, m_viewModel->fetchGameDifficultyLevelWise(title))).ownerGone) co_return;
    // Taken before the stats request, which works on the same view model. A load whose limits
    // succeed resets it to null, so an old failure does not outlive a successful retry.
    m_limitsFailure = m_viewModel->rangeState() == State::error ? m_viewModel->lastError() : nullptr;
    co_await m_viewModel->fetchGameStats({title});
}

void GameStartState::setFromText(const QString &text)
{
    if (text != fromText()) m_viewModel->updateMinRange(text);
}

void GameStartState::setToText(const QString &text)
{
    if (text != toText()) m_viewModel->updateMaxRange(text);
}

void GameStartState::stepFrom(int delta)
{
    // Only the sign of delta counts: -5 moves the value by one, just as -1 does, and 0 counts as a
    // step up. The enabled flags are checked here as well, so a call for a disabled button changes
    // nothing.
    if (delta < 0 ? !fromMinusEnabled() : !fromPlusEnabled()) return;
    const qint64 from = workout_setup::integerOf(fromText()).value_or(0);
    m_viewModel->updateMinRange(QString::number(from + (delta < 0 ? -1 : 1)));
}

void GameStartState::stepTo(int delta)
{
    if (delta < 0 ? !toMinusEnabled() : !toPlusEnabled()) return;
    const qint64 to = workout_setup::integerOf(toText()).value_or(0);
    m_viewModel->updateMaxRange(QString::number(to + (delta < 0 ? -1 : 1)));
}

void GameStartState::clampRange()
{
    if (!includeRange()) return;
    // Both ends are computed from the two texts before either is written back, so storing the
    // first cannot influence the second. The setters skip a value that is already in place.
    const workout_setup::NumberRange range =
        workout_setup::clampRange(fromText(), toText(), m_viewModel->currentDifficultyMinBound(),
                                  m_viewModel->currentDifficultyMaxBound());
    setFromText(QString::number(range.from));
    setToText(QString::number(range.to));
}

void GameStartState::setQuestionCount(int count)
{
    const QString text = QString::number(count);
    if (includeRange() && text != questionCount()) m_viewModel->updateQuestionCount(text);
}

void GameStartState::setTimed(bool timed)
{
    if (m_timed == timed) return;
    m_timed = timed;
    emit changed();
}

void GameStartState::editMinutes(const QString &text)
{
    const QString kept = workout_setup::minutesFieldText(text);
    // The first edit must pass even when the kept text equals the still empty m_minutes. Otherwise
    // clearing the field would not count as an edit and the suggestion would come back.
    if (m_minutesTouched && kept == m_minutes) return;
    m_minutesTouched = true;
    m_minutes = kept;
    emit changed();
}

void GameStartState::chooseDifficulty(const QString &level)
{
    if (level != difficulty()) m_viewModel->updateDifficulty(level);
}

TestRequestModel GameStartState::request() const
{
    TestRequestModel request;
    request.userId = MyDevice::userId();
    request.noOfQuestions = questionCount();
    request.difficulty = difficulty();
    request.operation = {workout_setup::serviceOperation(m_title)};
    // The service reads the pair even for topics that take no range.
    request.numberRange = QStringList{fromText(), toText()};
    // The time is filled in only for a timed round whose minutes parse; in the other cases the
    // request keeps its default time.
    const std::optional<int> limit = timeLimit();
    if (canTime() && m_timed && limit) request.time = QString::number(*limit);
    request.includeAnswers = true;
    return request;
}

void GameStartState::start()
{
    // Outside the form phase there are no loaded values to build a request from.
    if (m_starting || m_roundOpened || phase() != QLatin1String("form")) return;
    runStart();
}

QCoro::Task<> GameStartState::runStart()
{
    // Start can be pressed while a range field still has unchecked text, so the pair is clamped
    // before request() reads it.
    clampRange();
    // Checked before m_starting is set, so this early return has nothing to undo.
    if (canTime() && m_timed && !timeLimit()) {
        ToastUtils::showToast(QStringLiteral("Enter the time limit in minutes"));
        co_return;
    }
    m_starting = true;
    emit changed();
    const TestRequestModel round = request();
    // This topic's page gets the request itself and no questions are loaded here. Nothing is
    // awaited on this path, so it needs no attempt number.
    if (!canTime()) {
        if (appRouter().pushPlainPage(QStringLiteral("ArithmeticMemoryScreen"),
                                      {{QStringLiteral("request"), QVariant::fromValue(round)}}))
            m_roundOpened = true;
        else
            ToastUtils::showToast(QStringLiteral("Test coming soon"));
        m_starting = false;
        emit changed();
        co_return;
    }
    // Leaving for the history during attempt 1 raises the counter to 2, and the load that then
    // returns no longer matches.
    const int attempt = ++m_startAttempt;
    const auto loaded = co_await settle(this, m_viewModel->fetchGameQuestion(round));
    // Must come first after the wait, since every line below uses members.
    if (loaded.ownerGone) co_return;
    if (attempt != m_startAttempt) {
        // The student went on to another page meanwhile: the round is dropped
        // rather than started over a page it was not asked from.
        m_starting = false;
        emit changed();
        co_return;
    }
    const std::optional<QuestionAnswersModel> &questions = m_viewModel->questionAnswers();
    // Either sign of failure is enough: the exception from the awaited call or a question state
    // other than success.
    const bool failed = loaded.failure || m_viewModel->questionState() != State::success;
    if (!failed && questions && !questions->questionInfo.isEmpty()) {
        // With 20 asked for and 12 received the notice appears and the round still opens with the
        // 12. A count that does not parse gives no notice.
        const std::optional<qint64> asked = workout_setup::integerOf(round.noOfQuestions);
        if (asked && questions->questionInfo.size() < *asked)
            ToastUtils::showToast(QStringLiteral("We have limited number of questions for the selected range."));
        if (workout_setup::openCountdown(round, *questions)) m_roundOpened = true;
        else ToastUtils::showToast(QStringLiteral("Test coming soon"));
    } else {
        // Only a failed load has a text of its own; an empty set has none.
        const QString text = failed ? m_viewModel->errorMessage().value_or(QString()) : QString();
        ToastUtils::showToast(text.isEmpty() ? QStringLiteral("Test coming soon") : text);
    }
    // Reached by success and failure alike; after a failure m_roundOpened is still false, so Start
    // works again at once.
    m_starting = false;
    emit changed();
}

void GameStartState::pageShown()
{
    // Being shown without a round having been opened changes nothing, so no signal is sent.
    if (!m_roundOpened) return;
    m_roundOpened = false;
    emit changed();
}

void GameStartState::openHistory()
{
    // Moved on before the push, so a round still loading cannot open over the history page.
    ++m_startAttempt;
    appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{QStringLiteral("topic"), m_title}});
}

#include "moc_game_start_state.cpp"
