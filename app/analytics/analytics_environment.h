#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// What the analytics need from the shared application facts: whether the
// device is online and the installed version. The application installs the
// shared connectivity check and version getter here at start; until then a
// plain check of the platform's reachability and the built-in version serve.
// Tests install their own.
class AnalyticsEnvironment {
public:
    using InternetCheck = std::function<QCoro::Task<bool>()>;
    using VersionSource = std::function<QCoro::Task<QString>()>;

    // Never fails: a check that throws counts as offline.
    static QCoro::Task<bool> isInternet();
    static QCoro::Task<QString> appVersion();

    // Null restores the default. Return the previous one.
    static InternetCheck setInternetCheck(InternetCheck check);
    static VersionSource setVersionSource(VersionSource source);
};
