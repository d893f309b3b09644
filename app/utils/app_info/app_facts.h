#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// What the platform's package information tells about the installed program.
struct PackageInfo {
    QString appName;
    QString version;
    QString packageName;
};

// The application's name, version, package id and store link, read from the
// package information on first use and kept for the life of the process.
// Part of Utils.
class AppFactsUtils {
public:
    static QCoro::Task<QString> getAppName();
    static QCoro::Task<QString> getAppVersion();
    static QCoro::Task<QString> getPackageName();
    // The store page: base, then store/apps/details?id=<package name>.
    static QCoro::Task<QString> getAppUrl();

    // Tests: where package information comes from (null restores the
    // application object's), and forgetting what was read.
    static void setPackageInfoSource(std::function<PackageInfo()> source);
    static void resetCache();
    static PackageInfo platformPackageInfo();
};
