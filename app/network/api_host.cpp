/*
 * Builds request addresses for the secondary hosts: a host setting becomes an API root ending in a
 * single slash, and the path is joined to it.
 */
#include "network/api_host.h"

#include "core/constants/settings.h"

namespace api_host {

static QString apiRootOf(QString host)
{
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    // Keeps `/api` from being doubled: both `h` and `h/api/` come out as `h/api/`.
    if (host.endsWith(QLatin1String("/api"))) return host + QLatin1Char('/');
    return host + QStringLiteral("/api/");
}

QString baseUrl(ApiHost host)
{
    switch (host) {
    case ApiHost::challenge: return apiRootOf(Settings::challengeHostUrl());
    case ApiHost::mathWorkout: return apiRootOf(Settings::mathWorkoutHostUrl());
    case ApiHost::translate: return apiRootOf(Settings::translateServiceUrl());
    }
    return {};
}

QString url(ApiHost host, const QString &path)
{
    // Only one leading slash is dropped, since the root already ends in one.
    return baseUrl(host) + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

QString toString(ApiHost host)
{
    switch (host) {
    case ApiHost::challenge: return QStringLiteral("ApiHost.challenge");
    case ApiHost::mathWorkout: return QStringLiteral("ApiHost.mathWorkout");
    case ApiHost::translate: return QStringLiteral("ApiHost.translate");
    }
    return {};
}

} // namespace api_host
