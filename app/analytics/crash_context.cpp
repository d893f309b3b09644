/*
 * Feeds the crash reporter with facts about the running application, first in one pass of start
 * steps and then from Qt signals and an event filter. start() lets runStartSteps() run once on the
 * shared instance; the steps set the first values and connect the handlers that refresh them
 * later. The connectivity and user handlers remember what they last handled and drop repeats. Each
 * step runs inside swallow(), so one that throws is logged and the next still runs.
 */
#include "analytics/crash_context.h"

#include "core/constants/settings.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkInformation>

namespace {

// Gives at most one kind. An empty list means disconnected, which networkText() later writes as
// "none"; a connection over an unknown medium is "other", so it still counts as connected.
QStringList connectionKinds(const QNetworkInformation &info)
{
    if (info.reachability() == QNetworkInformation::Reachability::Disconnected) return {};
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
    default: return {QStringLiteral("other")};
    }
}

// The package has one version text; a build number, when the version carries
// one, follows a "+".
QString buildNumberOf(const QString &version)
{
    // Without a "+" the whole text serves as the build number: "1.4.0+27" gives "27", "1.4.0"
    // gives "1.4.0".
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    return plus < 0 ? version : version.mid(plus + 1);
}

QString versionOf(const QString &version)
{
    // The part before the first "+": "1.4.0+27" gives "1.4.0".
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    return plus < 0 ? version : version.left(plus);
}

// Runs one step and logs whatever it throws, with the step's name. It guards only the call itself:
// a handler connected inside a step runs later, outside this try block, and needs a swallow() of
// its own.
template <typename F>
void swallow(const char *step, F &&f)
{
    try {
        f();
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("CrashContext: %1 failed").arg(QLatin1String(step)),
                                 std::current_exception());
    }
}

} // namespace

namespace crash_context_state {
// This and instance() below return references to function-local statics, so that start() and
// resetForTest() can assign through them.
bool &started()
{
    static bool started = false;
    return started;
}
CrashContext *&instance()
{
    static CrashContext *context = nullptr;
    return context;
}
} // namespace crash_context_state

void CrashContext::start()
{
    if (crash_context_state::started()) return;
    // Set before the steps run, so a start that failed is not tried again by a later call.
    crash_context_state::started() = true;
    swallow("start", [] { instance().runStartSteps(); });
}

CrashContext &CrashContext::instance()
{
    CrashContext *&context = crash_context_state::instance();
    if (!context) context = new CrashContext;
    return *context;
}

void CrashContext::resetForTest()
{
    // Deleting the object also ends its signal connections and its event filter, so the next
    // start() does not leave two contexts reporting.
    delete std::exchange(crash_context_state::instance(), nullptr);
    crash_context_state::started() = false;
}

CrashContext::CrashContext(QObject *parent) : QObject(parent) {}

void CrashContext::runStartSteps()
{
    swallow("build mode", [] { CrashReporter::setKey(crash_keys::buildMode, QStringLiteral("release")); });
    swallow("locale", [this] { setLocaleKey(); });
    swallow("lifecycle", [this] {
        // The cast gives null without a GUI application; lifecycle and locale changes are then not
        // followed, and the other steps still run.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            app->installEventFilter(this);
            connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                switch (state) {
                case Qt::ApplicationActive: didChangeAppLifecycleState(LifecycleState::resumed); break;
                case Qt::ApplicationInactive: didChangeAppLifecycleState(LifecycleState::inactive); break;
                case Qt::ApplicationHidden: didChangeAppLifecycleState(LifecycleState::hidden); break;
                case Qt::ApplicationSuspended: didChangeAppLifecycleState(LifecycleState::paused); break;
                }
            });
            // Qt's application states have no value for quitting, so "detached" comes from
            // aboutToQuit.
            connect(app, &QCoreApplication::aboutToQuit, this,
                    [this] { didChangeAppLifecycleState(LifecycleState::detached); });
        }
    });
    swallow("package information", [] {
        const QString version = Settings::appVersion();
        CrashReporter::setKey(crash_keys::appVersion, versionOf(version));
        CrashReporter::setKey(crash_keys::buildNumber, buildNumberOf(version));
    });
    swallow("connectivity", [this] { subscribeToConnectivity(); });
    swallow("user", [this] {
        // The connection covers later sign-ins and sign-outs, the direct call below the user who
        // is already there.
        connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, this,
                [this] { swallow("user", [this] { runUserStep(); }); });
        runUserStep();
    });
}

void CrashContext::setLocaleKey()
{
    // Turns Qt's form of the name into a hyphenated tag: "de_DE" becomes "de-DE".
    CrashReporter::setKey(crash_keys::locale, QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-')));
}

void CrashContext::subscribeToConnectivity()
{
    // instance() stays null until a backend is loaded, so it must not be used before this check.
    // Without a backend the network key is not set at all.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("CrashContext: no connectivity backend"));
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    // Sets the first value directly, without filling m_lastConnectivity, so the first change
    // signal passes the repeat check even when its kinds are the same.
    runNetworkStep(connectionKinds(*info));
    auto report = [this, info] { onConnectivityChanged(connectionKinds(*info)); };
    // One change of network can raise both signals; the second report then carries equal kinds and
    // onConnectivityChanged() drops it.
    connect(info, &QNetworkInformation::reachabilityChanged, this, report);
    connect(info, &QNetworkInformation::transportMediumChanged, this, report);
}

QString CrashContext::networkText(const QStringList &kinds)
{
    QStringList names;
    // Duplicates go here and the sort below fixes the order, so equal sets give equal text: wifi,
    // ethernet, wifi becomes "ethernet+wifi".
    for (const QString &kind : kinds)
        if (kind != QLatin1String("none") && !names.contains(kind)) names.append(kind);
    if (names.isEmpty()) return QStringLiteral("none");
    names.sort();
    return names.join(QLatin1Char('+'));
}

void CrashContext::runNetworkStep(const QStringList &kinds)
{
    CrashReporter::setKey(crash_keys::network, networkText(kinds));
}

void CrashContext::onConnectivityChanged(const QStringList &kinds)
{
    if (m_lastConnectivity && *m_lastConnectivity == kinds) return;
    m_lastConnectivity = kinds;
    swallow("network", [&] { runNetworkStep(kinds); });
}

void CrashContext::runUserStep()
{
    std::optional<QString> id;
    const auto &user = UserDataHelper::getInstance().user();
    // A user with an empty id counts as signed out, like no user at all.
    if (user && !user->userId.isEmpty()) id = user->userId;
    // m_userHandedOn lets the first call through when nobody is signed in: m_userId starts empty
    // and would already equal the empty id, and signed_in would never be set to false.
    if (m_userHandedOn && m_userId == id) return;
    m_userHandedOn = true;
    m_userId = id;
    CrashReporter::setUserId(id);
    CrashReporter::setKey(crash_keys::signedIn, id.has_value());
}

QString CrashContext::lifecycleName(LifecycleState state)
{
    switch (state) {
    case LifecycleState::resumed: return QStringLiteral("resumed");
    case LifecycleState::inactive: return QStringLiteral("inactive");
    case LifecycleState::hidden: return QStringLiteral("hidden");
    case LifecycleState::paused: return QStringLiteral("paused");
    case LifecycleState::detached: return QStringLiteral("detached");
    }
    // Reached only for a value outside the enum, since each enumerator returns above.
    return {};
}

void CrashContext::didChangeAppLifecycleState(LifecycleState state)
{
    // Losing focus or being covered is not worth a breadcrumb.
    if (state == LifecycleState::inactive || state == LifecycleState::hidden) return;
    CrashReporter::breadcrumb(QStringLiteral("lifecycle"), lifecycleName(state));
}

void CrashContext::didChangeLocales() { swallow("locale", [this] { setLocaleKey(); }); }

bool CrashContext::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects too, so the check on
    // `watched` keeps one locale change from being handled once per receiver.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) didChangeLocales();
    return QObject::eventFilter(watched, event);
}

#include "moc_crash_context.cpp"
