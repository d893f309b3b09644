#pragma once

#include "model/test_series/zv_tests_mode_value.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The tests hub screen bears the same name; this one is the list of hub
// screens whose tests can switch between the old and the new list.
namespace tests_mode {

enum class ZvTestsScreen { series, pyq, sectional, chapter };
inline constexpr std::array<ZvTestsScreen, 4> allScreens{ZvTestsScreen::series, ZvTestsScreen::pyq,
                                                         ZvTestsScreen::sectional, ZvTestsScreen::chapter};
// The name the service uses.
QString keyOf(ZvTestsScreen screen);
// The noun the picker asks about ("Test Series").
QString titleOf(ZvTestsScreen screen);
std::optional<ZvTestsScreen> screenOf(const QString &key);

} // namespace tests_mode

// The mode of one screen. No mode with `canSwitch` set means the student has
// not chosen yet (the picker asks).
struct ZvTestsScreenMode {
    bool canSwitch = false;
    std::optional<ZvTestsMode::Value> mode = ZvTestsMode::fresh;

    // A screen the service said nothing about: new tests only, no switch.
    static ZvTestsScreenMode fallback() { return {}; }
    static ZvTestsScreenMode fromJson(const QJsonObject &json);
    bool operator==(const ZvTestsScreenMode &) const = default;
};

using ZvTestsScreenModes = QMap<tests_mode::ZvTestsScreen, ZvTestsScreenMode>;

// The one holder of the tests hub's list modes: fetched from the service
// once per signed-in user, answered from memory afterwards, and a pick saved
// back. Loads and picks never fail towards the caller.
class ZvTestsModeRepository : public QObject {
    Q_OBJECT
public:
    static ZvTestsModeRepository &getInstance();

    const ZvTestsScreenModes &modes() const { return m_modes; }
    // Fetches the modes first when they were not fetched for the signed-in
    // user; concurrent calls share one request.
    QCoro::Task<ZvTestsScreenMode> load(tests_mode::ZvTestsScreen screen);
    ZvTestsScreenMode modeOf(tests_mode::ZvTestsScreen screen) const;
    // Shown at once everywhere; the save runs behind it and a failure only logs.
    void pick(tests_mode::ZvTestsScreen screen, ZvTestsMode::Value mode);

    // Sign-out, and tests: back to the state of a fresh start (a fetch
    // still running is left to end on its own).
    void clearOnLogout();
    void resetForTest() { clearOnLogout(); }

signals:
    // After every fetch and every pick (the map is replaced, never edited).
    void modesChanged();
    void fetchFinished();

private:
    ZvTestsModeRepository();
    void setModes(ZvTestsScreenModes modes);
    QCoro::Task<> fetch();
    QCoro::Task<> save(tests_mode::ZvTestsScreen screen, ZvTestsMode::Value mode);

    ZvTestsScreenModes m_modes;
    std::optional<QString> m_loadedFor;
    bool m_fetching = false;
    // Ends a reset fetch's effect: its answer belongs to the state before.
    int m_generation = 0;
    SignOutRegistry::Registration m_signOut;
};
