/*
 * Supplies the program's name, version, package id and store address from one process-wide cache.
 * A getter looks at its cached text first and, when that is empty, reads a whole PackageInfo from
 * the installed source or from the Qt application object, then keeps just the field it needs. The
 * store address is built from the package id and cached separately. Installing another source
 * leaves cached facts in place, so resetCache has to run before facts already read can change.
 */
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

// The cached fact, read from the package information the first time.
QString cached(QString Cache::*field, QString PackageInfo::*fact)
{
    // An empty text means "not read yet", so a fact that comes back empty is asked for again on
    // the next call.
    QString &value = cache().*field;
    if (value.isEmpty()) value = readPackageInfo().*fact;
    return value;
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
    co_return cached(&Cache::appName, &PackageInfo::appName);
}

QCoro::Task<QString> AppFactsUtils::getAppVersion()
{
    co_return cached(&Cache::version, &PackageInfo::version);
}

QCoro::Task<QString> AppFactsUtils::getPackageName()
{
    co_return cached(&Cache::packageName, &PackageInfo::packageName);
}

QCoro::Task<QString> AppFactsUtils::getAppUrl()
{
    if (cache().storeLink.isEmpty()) {
        const QString package = co_await getPackageName();
        QString base = Settings::storePageUrl();
        // A base ending in "/shop" gains a slash, which gives "/shop/store/apps/details" and not
        // "/shopstore/apps/details".
        if (!base.endsWith(QLatin1Char('/'))) base.append(QLatin1Char('/'));
        QUrl url(base + QStringLiteral("store/apps/details"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("id"), package);
        url.setQuery(query);
        cache().storeLink = url.toString(QUrl::FullyEncoded);
    }
    // A copy: QCoro 0.8 moves out of an lvalue handed to co_return.
    co_return QString(cache().storeLink);
}

void AppFactsUtils::setPackageInfoSource(std::function<PackageInfo()> source)
{
    cache().source = std::move(source);
}

void AppFactsUtils::resetCache()
{
    // The source is moved out first because assigning a fresh Cache would drop it with the facts.
    auto source = std::move(cache().source);
    cache() = Cache{};
    cache().source = std::move(source);
}
