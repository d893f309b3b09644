/*
 * Keeps in memory which list mode each tests hub screen uses, and brings it in line with the
 * service. A load fetches the modes when they are not held for the current user, and concurrent
 * loads wait on the signal that ends the fetch. A pick changes the map first and is sent
 * afterwards. Signing out raises a generation number, by which a fetch begun earlier recognises
 * that its result no longer counts.
 */
#include "repository/zv_tests_mode_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"

namespace {
const QString modesPath = QStringLiteral("zv-tests/modes");
}

namespace tests_mode {

QString keyOf(ZvTestsScreen screen)
{
    switch (screen) {
    case ZvTestsScreen::series: return QStringLiteral("series");
    case ZvTestsScreen::pyq: return QStringLiteral("pyq");
    case ZvTestsScreen::sectional: return QStringLiteral("sectional");
    case ZvTestsScreen::chapter: return QStringLiteral("chapter");
    }
    return {};
}

QString titleOf(ZvTestsScreen screen)
{
    switch (screen) {
    case ZvTestsScreen::series: return QStringLiteral("Test Series");
    case ZvTestsScreen::pyq: return QStringLiteral("Previous Year Papers");
    case ZvTestsScreen::sectional: return QStringLiteral("Sectional Tests");
    case ZvTestsScreen::chapter: return QStringLiteral("Chapter Tests");
    }
    return {};
}

// The inverse of keyOf, found by trying each screen, so a new screen must be in allScreens as well
// as in both switches.
std::optional<ZvTestsScreen> screenOf(const QString &key)
{
    for (const ZvTestsScreen screen : allScreens)
        if (keyOf(screen) == key) return screen;
    return std::nullopt;
}

} // namespace tests_mode

ZvTestsScreenMode ZvTestsScreenMode::fromJson(const QJsonObject &json)
{
    // Only the JSON value true lets the screen switch; "true" or 1 do not.
    const QJsonValue canSwitch = json.value(QStringLiteral("canSwitch"));
    if (!canSwitch.isBool() || !canSwitch.toBool()) return fallback();
    return {true, ZvTestsMode::fromKey(json.value(QStringLiteral("mode")))};
}

ZvTestsModeRepository::ZvTestsModeRepository()
    : m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("tests hub modes"), [this] { clearOnLogout(); }))
{
}

ZvTestsModeRepository &ZvTestsModeRepository::getInstance()
{
    static ZvTestsModeRepository *instance = new ZvTestsModeRepository();
    return *instance;
}

QCoro::Task<ZvTestsScreenMode> ZvTestsModeRepository::load(tests_mode::ZvTestsScreen screen)
{
    if (!m_loadedFor || m_loadedFor != MyDevice::userId()) {
        if (!m_fetching) {
            // Set before the call because the coroutine runs at once up to its first suspension
            // and may even finish there, clearing the flag.
            m_fetching = true;
            fetch();
        }
        // A fetch of before a reset may end first; wait for the one that counts.
        while (m_fetching) {
            auto finished = nextSignal(this, &ZvTestsModeRepository::fetchFinished);
            co_await finished;
        }
    }
    // After a failed fetch this answers with the fallback, and the next load tries again because
    // m_loadedFor was reset.
    co_return modeOf(screen);
}

QCoro::Task<> ZvTestsModeRepository::fetch()
{
    // Generation and user are noted before the wait, since both can change while the request runs.
    const int generation = m_generation;
    const std::optional<QString> userId = MyDevice::userId();
    std::optional<ZvTestsScreenModes> fetched;
    std::exception_ptr failure;
    try {
        auto call = ApiManager::getInstance().makeGetCallPreservingStatus(modesPath);
        const QJsonObject reply = co_await call;
        const QJsonValue data = reply.value(QStringLiteral("data"));
        // Thrown only to reach the catch below, so a reply without data is handled like a failed
        // request.
        if (!data.isObject()) throw TextFailure(QStringLiteral("no data"));
        const QJsonObject byScreen = data.toObject();
        ZvTestsScreenModes modes;
        for (const auto screen : tests_mode::allScreens) {
            const QJsonValue entry = byScreen.value(tests_mode::keyOf(screen));
            // Every screen gets an entry; one that is missing or no object takes the fallback
            // without spoiling the others.
            modes.insert(screen, entry.isObject() ? ZvTestsScreenMode::fromJson(entry.toObject())
                                                  : ZvTestsScreenMode::fallback());
        }
        fetched = std::move(modes);
    } catch (...) {
        failure = std::current_exception();
    }
    // If a fetch starts at generation 0 and a sign-out makes it 1, its result is dropped here and
    // m_fetching is left alone, as that flag may now belong to a newer fetch.
    if (generation == m_generation) {
        m_fetching = false;
        if (fetched) {
            // Set before setModes, whose signal runs slots directly: a load made from one of them
            // finds the modes already held.
            m_loadedFor = userId;
            setModes(*fetched);
        } else {
            LoggingManager::logDebug(QStringLiteral("ZvTestsModeRepository: modes unavailable (")
                                     + LoggingManager::describe(failure) + QStringLiteral("); showing New"));
            m_loadedFor.reset();
            setModes({});
        }
    }
    // Sent for an outdated fetch too. The sign-out emits no such signal, so loads waiting since
    // before it wake here and check the flag again.
    emit fetchFinished();
}

ZvTestsScreenMode ZvTestsModeRepository::modeOf(tests_mode::ZvTestsScreen screen) const
{
    return m_modes.value(screen, ZvTestsScreenMode::fallback());
}

// Works on a copy so that listeners get one whole new map. The task of save is dropped, and it
// goes on by itself.
void ZvTestsModeRepository::pick(tests_mode::ZvTestsScreen screen, ZvTestsMode::Value mode)
{
    ZvTestsScreenModes modes = m_modes;
    modes.insert(screen, ZvTestsScreenMode{true, mode});
    setModes(std::move(modes));
    save(screen, mode);
}

QCoro::Task<> ZvTestsModeRepository::save(tests_mode::ZvTestsScreen screen, ZvTestsMode::Value mode)
{
    const QString screenKey = tests_mode::keyOf(screen);
    const QString modeKey = ZvTestsMode::keyOf(mode);
    // Nobody awaits this task, so an exception leaving it would go unseen; it is logged here
    // instead.
    try {
        auto call = ApiManager::getInstance().makePutCallPreservingStatus(
            modesPath, QJsonObject{{QStringLiteral("screen"), screenKey}, {QStringLiteral("mode"), modeKey}});
        co_await call;
    } catch (...) {
        // The pick stays in force: the next fetch brings the service's view.
        LoggingManager::logError(QStringLiteral("ZvTestsModeRepository: saving ") + screenKey + QLatin1Char('=')
                                     + modeKey + QStringLiteral(" failed"),
                                 std::current_exception());
    }
}

void ZvTestsModeRepository::setModes(ZvTestsScreenModes modes)
{
    m_modes = std::move(modes);
    emit modesChanged();
}

void ZvTestsModeRepository::clearOnLogout()
{
    // Raising the number disowns a running fetch, and clearing the flag lets the next load start
    // its own without waiting for it.
    ++m_generation;
    m_fetching = false;
    m_loadedFor.reset();
    setModes({});
}

#include "moc_zv_tests_mode_repository.cpp"
