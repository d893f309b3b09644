/*
 * Answers whether the device is online and which version is installed, through two replaceable
 * hooks kept in function-local statics. Each query takes its hook when called and uses a built-in
 * answer while the hook is empty. The setters return the hook they replace, so a caller can put it
 * back later.
 */
#include "analytics/analytics_environment.h"

#include "core/constants/settings.h"
#include "utils/logging/logging_manager.h"

#include <QNetworkInformation>

namespace {

AnalyticsEnvironment::InternetCheck &internetCheck()
{
    static AnalyticsEnvironment::InternetCheck check;
    return check;
}

AnalyticsEnvironment::VersionSource &versionSource()
{
    static AnalyticsEnvironment::VersionSource source;
    return source;
}

// Only a platform that says it is disconnected counts as offline: without a
// reachability backend the send itself finds out.
bool platformReachable()
{
    // instance() stays null until a backend is loaded, so it is read again after the attempt.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info) return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

QCoro::Task<bool> AnalyticsEnvironment::isInternet()
{
    // The copy lives in the coroutine frame, so swapping the hook during the await cannot destroy
    // the callable in use.
    const InternetCheck check = internetCheck();
    if (!check) co_return platformReachable();
    try {
        auto answer = check();
        const bool online = co_await answer;
        co_return online;
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("Connectivity check failed: ")
                                 + LoggingManager::describe(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<QString> AnalyticsEnvironment::appVersion()
{
    // Unlike isInternet, nothing is caught here: an exception from the source reaches the awaiting
    // caller.
    const VersionSource source = versionSource();
    if (!source) co_return Settings::appVersion();
    auto reading = source();
    const QString version = co_await reading;
    co_return version;
}

AnalyticsEnvironment::InternetCheck AnalyticsEnvironment::setInternetCheck(InternetCheck check)
{
    return std::exchange(internetCheck(), std::move(check));
}

AnalyticsEnvironment::VersionSource AnalyticsEnvironment::setVersionSource(VersionSource source)
{
    return std::exchange(versionSource(), std::move(source));
}
