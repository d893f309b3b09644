/*
 * Fetches the hub's leaderboard, top series, banners, categories, packages and practice summary
 * through the repository. Main categories are cached together with the user id they were loaded
 * for, and the latest practice summary is kept too; the other answers go to the caller without
 * being stored.
 */
#include "view_model/test_series_view_model.h"

#include "persistence/user_data_helper.h"

QCoro::Task<std::optional<ZvTestsLeaderboard>>
TestSeriesViewModel::getZvTestsLeaderboard(std::optional<CancelToken> cancelToken, QString periodKey)
{
    return m_repository.getZvTestsLeaderboard(cancelToken, periodKey);
}

QCoro::Task<QList<ZvTopSeries>> TestSeriesViewModel::getZvTestsTopSeries(std::optional<CancelToken> cancelToken)
{
    return m_repository.getZvTestsTopSeries(cancelToken);
}

QCoro::Task<QList<BannerItem>> TestSeriesViewModel::getZvTestsBanners(std::optional<CancelToken> cancelToken)
{
    return m_repository.getZvTestsBanners(cancelToken);
}

QCoro::Task<QList<TestSeriesMainCategory>>
TestSeriesViewModel::getTestSeriesMainCategories(std::optional<CancelToken> cancelToken, bool refresh)
{
    const QString userId = MyDevice::userId().value_or(QString());
    // The cached list serves only the user it was loaded for; after a change of account the ids
    // differ and the request is made again.
    if (!refresh && m_mainCategories && m_mainCategoriesUser == userId) co_return *m_mainCategories;
    const QList<TestSeriesMainCategory> categories =
        co_await m_repository.getTestSeriesMainCategories(cancelToken, userId);
    // A user who signed out meanwhile must not find the list under the next one.
    if (!categories.isEmpty() && MyDevice::userId().value_or(QString()) == userId) {
        // List and owner are set together, since the lookup above trusts the pair. An empty reply
        // skips this, so an earlier list survives a refresh that brought nothing.
        m_mainCategories = categories;
        m_mainCategoriesUser = userId;
    }
    co_return categories;
}

QCoro::Task<QList<TestSeriesModel>> TestSeriesViewModel::getTestPackages(std::optional<CancelToken> cancelToken)
{
    return m_repository.getTestPackages(cancelToken, userIdFor(QStringLiteral("getTestPackages")));
}

QCoro::Task<std::optional<PracticeSummaryData>>
TestSeriesViewModel::getPracticeSummary(std::optional<CancelToken> cancelToken)
{
    // Dropped before the wait, so no earlier summary can be read while the new one loads.
    m_practiceSummary.reset();
    const QString userId = userIdFor(QStringLiteral("getPracticeSummary"));
    std::optional<PracticeSummaryData> summary = co_await m_repository.getPracticeSummary(cancelToken, userId);
    m_practiceSummary = summary;
    co_return summary;
}
