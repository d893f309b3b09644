#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Names of the crash report's custom keys.
namespace crash_keys {
inline const QString buildMode = QStringLiteral("build_mode");
inline const QString locale = QStringLiteral("locale");
inline const QString appVersion = QStringLiteral("app_version");
inline const QString buildNumber = QStringLiteral("build_number");
inline const QString network = QStringLiteral("network");
inline const QString signedIn = QStringLiteral("signed_in");
inline const QString currentScreen = QStringLiteral("current_screen");
} // namespace crash_keys

// Keeps the crash reporter's context current: build mode, locale, version,
// connection kinds, the signed-in user, and a breadcrumb ("lifecycle") for
// the application's main lifecycle changes. Nothing here fails its caller.
class CrashContext : public QObject {
    Q_OBJECT
public:
    enum class LifecycleState { resumed, inactive, hidden, paused, detached };
    Q_ENUM(LifecycleState)

    // Runs the start steps on the one instance, once per process.
    static void start();
    static CrashContext &instance();
    // Tests: forget the started context, so that start() runs again.
    static void resetForTest();

    explicit CrashContext(QObject *parent = nullptr);

    // Sets the keys, subscribes to lifecycle, locale, connectivity and user changes.
    void runStartSteps();

    void didChangeAppLifecycleState(LifecycleState state);
    void didChangeLocales();
    // A report of the connectivity subscription; a report equal to the one
    // before it changes nothing.
    void onConnectivityChanged(const QStringList &kinds);

    // The kinds other than "none", sorted and joined by "+"; "none" when there are none.
    static QString networkText(const QStringList &kinds);
    static QString lifecycleName(LifecycleState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLocaleKey();
    void runNetworkStep(const QStringList &kinds);
    void subscribeToConnectivity();
    void runUserStep();

    bool m_userHandedOn = false;
    std::optional<QString> m_userId;
    std::optional<QStringList> m_lastConnectivity;
};
