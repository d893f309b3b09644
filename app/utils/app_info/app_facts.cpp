#include "utils/app_info/app_facts.h"

#include "core/constants/app_constants.h"
#include "core/constants/settings.h"

#include <QGuiApplication>
#include <QUrlQuery>

namespace {

struct Cache {
    QString appName, version, packageName, storeLink;
    std::function<PackageInfo()> source;
};

Cache &cache()
{
    static Cache c;
    return c;
}

PackageInfo readPackageInfo()
{
    return cache().source ? cache().source() : AppFactsUtils::platformPackageInfo();
}

} // namespace

PackageInfo AppFactsUtils::platformPackageInfo()
{
    PackageInfo info;
    info.appName = qGuiApp ? QGuiApplication::applicationDisplayName() : QCoreApplication::applicationName();
    if (info.appName.isEmpty()) info.appName = AppConstants::displayName();
    info.version = QCoreApplication::applicationVersion();
    if (info.version.isEmpty()) info.version = Settings::appVersion();
    info.packageName = AppConstants::packageName();
    return info;
}

QCoro::Task<QString> AppFactsUtils::getAppName()
{
    if (cache().appName.isEmpty()) cache().appName = readPackageInfo().appName;
    co_return cache().appName;
}

QCoro::Task<QString> AppFactsUtils::getAppVersion()
{
    if (cache().version.isEmpty()) cache().version = readPackageInfo().version;
    co_return cache().version;
}

QCoro::Task<QString> AppFactsUtils::getPackageName()
{
    if (cache().packageName.isEmpty()) cache().packageName = readPackageInfo().packageName;
    co_return cache().packageName;
}

QCoro::Task<QString> AppFactsUtils::getAppUrl()
{
    if (cache().storeLink.isEmpty()) {
        const QString package = co_await getPackageName();
        QString base = Settings::storePageUrl();
        if (!base.endsWith(QLatin1Char('/'))) base.append(QLatin1Char('/'));
        QUrl url(base + QStringLiteral("store/apps/details"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("id"), package);
        url.setQuery(query);
        cache().storeLink = url.toString(QUrl::FullyEncoded);
    }
    co_return cache().storeLink;
}

void AppFactsUtils::setPackageInfoSource(std::function<PackageInfo()> source)
{
    cache().source = std::move(source);
}

void AppFactsUtils::resetCache()
{
    auto source = std::move(cache().source);
    cache() = Cache{};
    cache().source = std::move(source);
}
