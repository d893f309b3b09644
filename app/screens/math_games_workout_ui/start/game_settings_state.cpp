/*
 * Fills a settings form from the saved workout settings and sends the student's changes back as
 * one update. load() starts two requests on the view model, and its changed signal brings the
 * results in through takeSettings(), which copies them into the form fields a single time. After
 * that the fields belong to the student, while the view model's settings remain the reference for
 * the lists, the range switch and the "Same Settings" check. update() lets runUpdate() run only
 * when the form is showing, which guarantees that settings are there to compare with.
 */
#include "screens/math_games_workout_ui/start/game_settings_state.h"

#include "core/async/owned_task.h"
#include "model/math_workout/response/math_settings_records.h"
#include "network/failures.h"
#include "screens/math_games_workout_ui/start/workout_setup.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

using State = MathWorkoutViewModel::State;

GameSettingsState::GameSettingsState(QObject *parent) : QObject(parent), m_viewModel(new MathWorkoutViewModel(this))
{
    // The fields are filled before the signal goes out, so whoever reads them on changed sees the
    // loaded values.
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, [this] {
        takeSettings();
        emit changed();
    });
}

GameSettingsState::~GameSettingsState() = default;

void GameSettingsState::componentComplete() { load(); }

void GameSettingsState::load()
{
    // Neither request is waited for here, so the limits may arrive before or after the settings.
    m_viewModel->fetchGameSettings();
    m_viewModel->fetchGameDifficultyLevelWise();
}

void GameSettingsState::takeSettings()
{
    const auto &settings = m_viewModel->gameSettings();
    // The view model signals more than once, and without m_initialised a later signal would
    // overwrite the student's edits. The flag is set only when settings are present, so a failed
    // first load can still be followed by a successful one.
    if (m_initialised || !settings) return;
    m_initialised = true;
    m_difficulty = settings->selectedDifficulty;
    m_questionCount = settings->selectedNoOfQuestions;
    if (settings->includeRange) {
        // A saved range of fewer than two texts falls back to its numbers.
        const bool texts = settings->selectedNoRange.size() >= 2;
        m_minText = texts ? settings->selectedNoRange.at(0) : QString::number(settings->selectedNumberRange.min);
        m_maxText = texts ? settings->selectedNoRange.at(1) : QString::number(settings->selectedNumberRange.max);
    }
}

QString GameSettingsState::phase() const
{
    // Checked first because the update reports through the same state() as the load; the form
    // stays visible while it is being sent.
    if (m_updating) return QStringLiteral("form");
    if (m_viewModel->state() == State::loading) return QStringLiteral("loading");
    // Without settings, every state other than error reads as loading, so the page never shows a
    // form with nothing behind it. With settings held, a later error leaves the form up.
    if (!m_viewModel->gameSettings())
        return m_viewModel->state() == State::error ? QStringLiteral("error") : QStringLiteral("loading");
    return QStringLiteral("form");
}

QString GameSettingsState::errorText() const { return m_viewModel->errorMessage().value_or(QString()); }

QStringList GameSettingsState::difficulties() const
{
    const auto &settings = m_viewModel->gameSettings();
    return settings ? settings->difficulties : QStringList();
}

QVariantList GameSettingsState::questionChoices() const
{
    QVariantList choices;
    if (const auto &settings = m_viewModel->gameSettings())
        for (const qint64 count : settings->noOfQuestionsList) choices << int(count);
    return choices;
}

bool GameSettingsState::includeRange() const
{
    const auto &settings = m_viewModel->gameSettings();
    return settings && settings->includeRange;
}

void GameSettingsState::chooseDifficulty(const QString &level)
{
    m_difficulty = level;
    const auto &limits = m_viewModel->rangeLimits();
    if (includeRange() && limits) {
        // A level without limits keeps the range texts as they are.
        if (const std::optional<LimitRange> range = limits->of(level)) {
            m_minText = QString::number(range->min);
            m_maxText = QString::number(range->max);
        }
    }
    LoggingManager::logDebug(QStringLiteral("Workout settings level ") + level + QStringLiteral(": ") + m_minText
                             + QStringLiteral(" to ") + m_maxText);
    emit changed();
}

void GameSettingsState::chooseQuestionCount(int count)
{
    if (m_questionCount == count) return;
    m_questionCount = count;
    emit changed();
}

void GameSettingsState::setMinText(const QString &text)
{
    if (m_minText == text) return;
    m_minText = text;
    emit changed();
}

void GameSettingsState::setMaxText(const QString &text)
{
    if (m_maxText == text) return;
    m_maxText = text;
    emit changed();
}

void GameSettingsState::update()
{
    // With no update running, phase() is "form" only if the settings exist, and runUpdate()
    // dereferences them unchecked.
    if (m_updating || phase() != QLatin1String("form")) return;
    runUpdate();
}

QCoro::Task<> GameSettingsState::runUpdate()
{
    const GameSettingsModel opened = *m_viewModel->gameSettings();
    const bool withRange = opened.includeRange;
    const std::optional<qint64> min = workout_setup::integerOf(m_minText);
    const std::optional<qint64> max = workout_setup::integerOf(m_maxText);
    // Short-circuiting matters here and below: the optionals are dereferenced only when a range is
    // in use and both texts have parsed.
    if (withRange && (!min || !max)) {
        ToastUtils::showToast(QStringLiteral("Please enter valid numbers"));
        co_return;
    }
    // Equal ends are refused too: 5 to 5 gets the message, 5 to 6 passes.
    if (withRange && *min >= *max) {
        ToastUtils::showToast(QStringLiteral("Min should be less than Max"));
        co_return;
    }
    // Compared with what the page opened with: the saved settings are not
    // read again after an update.
    const bool same = m_difficulty == opened.selectedDifficulty && m_questionCount == opened.selectedNoOfQuestions
        && (!withRange || (*min == opened.selectedNumberRange.min && *max == opened.selectedNumberRange.max));
    if (same) {
        ToastUtils::showToast(QStringLiteral("Same Settings"));
        co_return;
    }
    m_updating = true;
    emit changed();
    // The range travels as the texts in the fields, not as the parsed numbers; without a range
    // nothing is passed for it.
    const std::optional<QStringList> range =
        withRange ? std::optional<QStringList>(QStringList{m_minText, m_maxText}) : std::nullopt;
    const auto sent = co_await settle(this, m_viewModel->updateSettings(m_difficulty, QString::number(m_questionCount), range));
    if (sent.ownerGone) co_return;
    // Cleared on success and failure alike, so the form can be sent again. The fields are not
    // touched.
    m_updating = false;
    emit changed();
    // Saved only when the service said so; an empty failure text is still a failure.
    const bool saved = !sent.failure && m_viewModel->state() == State::success;
    ToastUtils::showToast(saved ? QStringLiteral("Settings Updated") : QStringLiteral("Unable to Update Settings"));
}

#include "moc_game_settings_state.cpp"
