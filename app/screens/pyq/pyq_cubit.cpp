/*
 * Loads the previous-year catalogue in one tests mode and turns it into the lists and maps that
 * QML draws. load() first settles the mode, then fetches, and publishes its steps through
 * emitState(). The state can move during either wait, so it is checked again after both. A mode
 * change, picked here or heard from the store, is written to the state before the new load starts,
 * which is how the older load finds out that its answer is stale. After close() no state is
 * published.
 */
#include "screens/pyq/pyq_cubit.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/api_manager.h"
#include "response/test_catalogue/hub_records.h"
#include "screens/practice_tests/practice_tests_cubit.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/logging/logging_manager.h"

#include <algorithm>

namespace {

constexpr auto kScreen = tests_mode::ZvTestsScreen::pyq;

} // namespace

const PyqMainCategory *PyqState::mainCategoryOf(const QString &id) const
{
    for (const PyqMainCategory &board : mainCategories)
        if (board.id == id) return &board;
    return nullptr;
}

PyqCubit::PyqCubit(QObject *parent) : PyqCubit(ApiManager::getInstance(), parent) {}

// The repository is built from m_token, so the token must stay declared before it.
PyqCubit::PyqCubit(ApiManager &api, QObject *parent)
    : QObject(parent), m_repository(api, m_token), m_modes(ZvTestsModeRepository::getInstance())
{
    connect(&m_modes, &ZvTestsModeRepository::modesChanged, this, &PyqCubit::onModes);
}

PyqCubit::~PyqCubit() { close(); }

void PyqCubit::start()
{
    if (m_started) return;
    m_started = true;
    load();
}

void PyqCubit::close()
{
    // Runs from the page and again from the destructor; the second call finds the flag set and
    // does nothing.
    if (m_closed) return;
    m_closed = true;
    disconnect(&m_modes, nullptr, this, nullptr);
    m_token.cancel(QStringLiteral("The previous-year papers were closed."));
}

void PyqCubit::emitState(PyqState next)
{
    // An equal state is not announced, so callers may publish without comparing first.
    if (m_closed || next == m_state) return;
    // Worked out before the move, while the old state is still there to compare; the signal
    // follows changed(), so its listeners read the new state.
    const bool asks = next.askMode && !m_state.askMode;
    m_state = std::move(next);
    emit changed();
    if (asks) emit askModeRaised();
}

QCoro::Task<> PyqCubit::load(bool silent, ApiReadScope::Scope scope)
{
    if (m_closed) co_return;
    if (!silent) {
        PyqState s = m_state;
        s.status = PyqStatus::loading;
        s.errorMessage.clear();
        emitState(s);
    }
    // Asked of the store only until a mode is in force; later loads go straight to the catalogue.
    if (!m_state.mode) {
        const auto answer = co_await settle(this, m_modes.load(kScreen));
        if (answer.ownerGone || m_closed) co_return;
        // A mode picked while the store answered is already in force.
        if (!m_state.mode) {
            // A student who may switch but has not chosen stops the load here, with the status
            // left as it was. pickMode() starts the load again.
            if (answer.value->canSwitch && !answer.value->mode) {
                PyqState s = m_state;
                s.askMode = true;
                emitState(s);
                co_return;
            }
            PyqState s = m_state;
            // Without a stored choice and without the right to switch, the fresh mode is used.
            s.mode = answer.value->mode.value_or(ZvTestsMode::fresh);
            emitState(s);
        }
    }
    // Kept as a copy, so that the mode asked for can be compared with the one in force when the
    // answer comes.
    const ZvTestsMode::Value mode = *m_state.mode;
    const auto fetched = co_await settle(this, m_repository.getCatalogue(mode, scope));
    if (fetched.ownerGone || m_closed) co_return;
    // The student switched modes meanwhile: the newer load shows.
    if (m_state.mode != mode) co_return;
    if (fetched.failure) {
        LoggingManager::logError(QStringLiteral("PyqCubit.load failed"), fetched.failure);
        // A quiet reload that fails leaves the catalogue on screen; without one on screen the
        // error is shown even for a quiet load.
        if (silent && m_state.status == PyqStatus::ready) co_return;
        PyqState s = m_state;
        s.status = PyqStatus::error;
        s.errorMessage = PracticeTestsCubit::messageOf(fetched.failure);
        emitState(s);
        co_return;
    }
    PyqState s = m_state;
    s.status = PyqStatus::ready;
    s.errorMessage.clear();
    s.mainCategories = fetched.value->mainCategories;
    emitState(s);
}

void PyqCubit::pickMode(ZvTestsMode::Value mode)
{
    // Writes the mode to the state before telling the store, so onModes() finds both equal and
    // does not start a second load.
    if (m_closed) return;
    PyqState s = m_state;
    s.mode = mode;
    s.askMode = false;
    emitState(s);
    // The store tells every listener, this one included: the mode is already ours.
    m_modes.pick(kScreen, mode);
    load();
}

void PyqCubit::pickModeKey(const QString &key)
{
    // A key that names no mode is ignored.
    if (const auto mode = ZvTestsMode::fromKey(key)) pickMode(*mode);
}

QCoro::Task<> PyqCubit::refreshAfterTest()
{
    // While loading or after an error there is no catalogue on screen to renew.
    if (m_state.status != PyqStatus::ready) co_return;
    co_await load(true, ApiReadScope::unscoped);
}

void PyqCubit::onModes()
{
    const std::optional<ZvTestsMode::Value> mode = m_modes.modeOf(kScreen).mode;
    // Nothing to do before a first mode is in force, because load() reads the store itself, or
    // when the store repeats the mode already shown.
    if (!mode || !m_state.mode || *mode == *m_state.mode) return;
    PyqState s = m_state;
    s.mode = mode;
    s.status = PyqStatus::loading;
    s.errorMessage.clear();
    emitState(s);
    load();
}

// 3 exams with 12 papers give "3 exams • 12 papers"; with no papers counted, the text stops after
// the exams.
QString PyqCubit::boardCountText(const PyqMainCategory &board)
{
    QString text = zvCounted(board.exams.size(), QStringLiteral("exam"), QStringLiteral("exams"));
    if (board.paperCount() > 0)
        text += QStringLiteral(" \u2022 ") + zvCounted(board.paperCount(), QStringLiteral("paper"), QStringLiteral("papers"));
    return text;
}

QString PyqCubit::examSubtitle(const PyqPackage &exam)
{
    // Parts that are missing are left out whole, so no separator stands alone.
    QStringList parts;
    if (exam.paperCount.value_or(0) > 0) parts << zvCounted(*exam.paperCount, QStringLiteral("paper"), QStringLiteral("papers"));
    if (const auto years = exam.yearRange()) parts << *years;
    if (const auto languages = testSeriesLanguagesLabel(exam.languages)) parts << *languages;
    return parts.join(QStringLiteral("  \u2022  "));
}

QString PyqCubit::attemptedText(const PyqPackage &exam)
{
    const qint64 attempted = exam.attemptedCount.value_or(0);
    if (attempted < 1) return {};
    // An unknown number of papers counts as 0, and then the text has no "of": 4 attempted gives "4
    // attempted". With 7 attempted and 5 papers it reads "5 of 5 attempted".
    const qint64 papers = exam.paperCount.value_or(0);
    if (papers < 1) return QString::number(attempted) + QStringLiteral(" attempted");
    // Papers withdrawn after they were attempted still count on the service's side.
    return QStringLiteral("%1 of %2 attempted").arg(std::min(attempted, papers)).arg(papers);
}

QVariantList PyqCubit::boards() const
{
    QVariantList out;
    for (const PyqMainCategory &board : m_state.mainCategories)
        out << QVariantMap{{QStringLiteral("id"), board.id},
                           {QStringLiteral("name"), board.name},
                           {QStringLiteral("shortName"), board.shortName()},
                           {QStringLiteral("logo"), board.logo.value_or(QString())},
                           {QStringLiteral("countText"), boardCountText(board)}};
    return out;
}

QVariantMap PyqCubit::boardPage(const QString &boardId) const
{
    // Null for an id the current catalogue no longer holds; the page then gets no rows and the
    // empty message.
    const PyqMainCategory *board = m_state.mainCategoryOf(boardId);
    QVariantList rows;
    if (board)
        for (const PyqPackage &exam : board->exams)
            rows << QVariantMap{{QStringLiteral("id"), exam.id},
                                {QStringLiteral("name"), exam.name},
                                {QStringLiteral("image"), exam.logo.value_or(board->logo.value_or(QString()))},
                                {QStringLiteral("subtitle"), examSubtitle(exam)},
                                {QStringLiteral("attempted"), attemptedText(exam)}};
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("message"), rows.isEmpty() ? QStringLiteral("No papers here yet.") : QString()}};
}

bool PyqCubit::journeyAvailable() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("PracticeJourneyRoute"));
}

void PyqCubit::openJourney(const QString &boardId) const
{
    // The route is pushed only when the registry holds its screen. An empty board id opens the
    // journey with no board set.
    if (!journeyAvailable()) return;
    appRouter().push(PracticeJourneyRoute(
        {.kind = JourneyScreenKind::pyp, .board = boardId.isEmpty() ? std::nullopt : std::optional<QString>(boardId)}));
}

#include "moc_pyq_cubit.cpp"
