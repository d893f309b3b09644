#include "view_model/test_series_view_model.h"

#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

namespace test_series_catalogue_vm {
QString zoneCacheKey(ZoneScope scope, const QString &itemId)
{
    return zone_scope::userZonesKey(scope) + QChar(0) + itemId;
}
} // namespace test_series_catalogue_vm

QCoro::Task<SeriesListPage> TestSeriesViewModel::getSeriesList(std::optional<bool> attempted,
                                                               std::optional<CancelToken> cancelToken, bool reset,
                                                               QString customTag, bool isPreviousYearPaper, int limit,
                                                               int start, QString packageId, QString search,
                                                               std::optional<PackageSection> section, QString type)
{
    const QString userId = userIdFor(QStringLiteral("getSeriesList"));
    if (reset) m_loadedSeries.clear();
    auto pending = m_repository.getSeriesList(attempted, cancelToken, customTag, isPreviousYearPaper, limit, start,
                                              packageId, search, section, type, userId);
    SeriesListPage page = co_await pending;
    m_loadedSeries.append(page.series);
    co_return page;
}

QCoro::Task<PackageZonesData> TestSeriesViewModel::getZones(QString itemId, ZoneScope scope, bool refresh,
                                                            std::optional<CancelToken> cancelToken)
{
    const QString key = test_series_catalogue_vm::zoneCacheKey(scope, itemId);
    if (!refresh) {
        const auto cached = m_zoneCache.constFind(key);
        if (cached != m_zoneCache.constEnd()) co_return *cached;
    }
    auto pending = m_repository.getZones(itemId, scope, cancelToken);
    const TestSeriesRepository::ZonesReply reply = co_await pending;
    if (reply.answered) m_zoneCache.insert(key, reply.data);
    co_return reply.data;
}

std::optional<PackageZone> TestSeriesViewModel::resolveUserZone(const QString &itemId, ZoneScope scope,
                                                                const PackageZonesData &data)
{
    UserDataHelper &user = UserDataHelper::getInstance();
    if (const std::optional<PackageZone> stored = data.zoneById(user.getZone(scope, itemId))) return stored;
    const std::optional<PackageZone> server = data.zoneById(data.userZoneId);
    if (server) user.saveZone(itemId, scope, server->zoneId);
    return server;
}
