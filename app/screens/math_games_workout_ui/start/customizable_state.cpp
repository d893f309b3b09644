/*
 * Keeps the choices for a mixed round and turns them into a request that starts it. The setters
 * accept only values from the option lists offered here, so request() can copy the fields without
 * checking them again. start() guards against a second start and an empty selection, then
 * runStart() loads the questions, waits, and opens the countdown if there is something to play.
 * m_startAttempt ties a load to the start that asked for it, and m_roundOpened blocks further
 * starts until pageShown() is called.
 */
#include "screens/math_games_workout_ui/start/customizable_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_settings_records.h"
#include "persistence/user_data_helper.h"
#include "screens/math_games_workout_ui/start/workout_setup.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

using State = MathWorkoutViewModel::State;

CustomizableState::CustomizableState(QObject *parent) : QObject(parent), m_viewModel(new MathWorkoutViewModel(this)) {}

CustomizableState::~CustomizableState() = default;

const QStringList &CustomizableState::offered()
{
    // These strings are matched by toggleOperation() and sent unchanged in the request, so
    // respelling one changes what is sent. The text for the page comes from displayName() instead.
    static const QStringList all{"Addition", "Substraction", "Multiplication", "Division", "Square Root", "Cube Root"};
    return all;
}

QVariantList CustomizableState::operations() const
{
    QVariantList rows;
    for (const QString &name : offered())
        rows << QVariantMap{{"name", name},
                            {"label", workout_setup::displayName(name)},
                            {"glyph", workout_setup::glyphOf(name)},
                            {"selected", m_selected.contains(name)}};
    return rows;
}

QString CustomizableState::hint() const
{
    if (m_selected.isEmpty()) return QStringLiteral("Pick at least one");
    return QStringLiteral("%1 of %2 selected").arg(m_selected.size()).arg(offered().size());
}

QString CustomizableState::toggleAllLabel() const
{
    // Comparing sizes is enough because m_selected holds only offered names and none of them
    // twice.
    return m_selected.size() == offered().size() ? QStringLiteral("Clear") : QStringLiteral("Select all");
}

QStringList CustomizableState::modes() const { return {QStringLiteral("Time"), QStringLiteral("Number of questions")}; }
QStringList CustomizableState::difficultyOptions() const { return math_levels::labels(); }

QStringList CustomizableState::timeOptions() const
{
    QStringList minutes;
    for (int m = 1; m <= 10; ++m) minutes << QString::number(m);
    return minutes;
}

QStringList CustomizableState::questionOptions() const { return {"10", "20", "30", "40", "50"}; }

void CustomizableState::toggleOperation(const QString &operation)
{
    // An unknown name would break the size comparison that stands for "all selected".
    if (!offered().contains(operation)) return;
    // removeOne() returns false when the name was not selected, and only then is it appended.
    // Picking Addition, then Division, then Addition twice more leaves Division, Addition, since a
    // name picked again goes to the end.
    if (!m_selected.removeOne(operation)) m_selected << operation;
    emit changed();
}

void CustomizableState::toggleAll()
{
    if (m_selected.size() == offered().size()) {
        m_selected.clear();
    } else {
        // Names already picked keep their place: with Division selected, the result is Division,
        // Addition, Substraction, Multiplication, Square Root, Cube Root.
        for (const QString &name : offered())
            if (!m_selected.contains(name)) m_selected << name;
    }
    emit changed();
}

void CustomizableState::setField(QString &field, const QString &value, const QStringList &allowed)
{
    // A value outside the list is dropped without a signal, so the field keeps its last valid
    // choice.
    if (field == value || !allowed.contains(value)) return;
    field = value;
    emit changed();
}

void CustomizableState::setMode(const QString &mode) { setField(m_mode, mode, modes()); }
void CustomizableState::setDifficulty(const QString &level) { setField(m_difficulty, level, difficultyOptions()); }
void CustomizableState::setMinutes(const QString &minutes) { setField(m_minutes, minutes, timeOptions()); }
void CustomizableState::setQuestions(const QString &questions) { setField(m_questions, questions, questionOptions()); }

TestRequestModel CustomizableState::request() const
{
    TestRequestModel request;
    request.userId = MyDevice::userId();
    request.noOfQuestions = m_questions;
    request.difficulty = m_difficulty;
    request.operation = m_selected;
    request.time = m_minutes;
    request.includeAnswers = true;
    return request;
}

void CustomizableState::start()
{
    // m_starting covers the time of loading, m_roundOpened the time after the countdown has
    // opened.
    if (m_starting || m_roundOpened) return;
    if (m_selected.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Select Operations"));
        return;
    }
    runStart();
}

QCoro::Task<> CustomizableState::runStart()
{
    m_starting = true;
    emit changed();
    // Taken before the wait, so the countdown gets the same request the questions were fetched
    // with, even if the student changes a choice meanwhile.
    const TestRequestModel round = request();
    // If this start is attempt 3 and openHistory() raises the counter to 4 during the load, the
    // comparison below fails and no round opens.
    const int attempt = ++m_startAttempt;
    const auto loaded = co_await settle(this, m_viewModel->fetchGameQuestion(round));
    // Once the owner is gone no member may be touched, so this check comes before all others.
    if (loaded.ownerGone) co_return;
    if (attempt != m_startAttempt) {
        // The student went on to the history meanwhile: no round over it.
        m_starting = false;
        emit changed();
        co_return;
    }
    const std::optional<QuestionAnswersModel> &questions = m_viewModel->questionAnswers();
    // An answer without questions counts as not playable, the same as a failed load.
    const bool playable = !loaded.failure && m_viewModel->questionState() == State::success && questions
        && !questions->questionInfo.isEmpty();
    // The failure's own text is not shown here: the round simply is not there.
    if (playable && workout_setup::openCountdown(round, *questions)) m_roundOpened = true;
    else ToastUtils::showToast(QStringLiteral("Test coming soon"));
    m_starting = false;
    emit changed();
}

void CustomizableState::pageShown()
{
    if (!m_roundOpened) return;
    m_roundOpened = false;
    emit changed();
}

void CustomizableState::openHistory()
{
    // Raised before the page is pushed, so a load that ends from now on finds its attempt
    // outdated.
    ++m_startAttempt;
    appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{QStringLiteral("topic"), QStringLiteral("Customizable")}});
}

#include "moc_customizable_state.cpp"
