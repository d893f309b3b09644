/*
 * Fetches a leaderboard, series, banners, categories, packages and a practice summary, one GET per
 * coroutine: each builds its query, suspends on the call, then turns the JSON reply into model
 * types. Where a coroutine checks the data member itself, a wrong or missing one gives nullopt or
 * an empty list, so a refusal looks like no content. getTestPackages is stricter and throws
 * through test_series_replies::refuse. Nothing is kept in the repository between calls.
 */
#include "repository/test_series_repository.h"

#include "network/api_manager.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

QCoro::Task<std::optional<ZvTestsLeaderboard>>
TestSeriesRepository::getZvTestsLeaderboard(std::optional<CancelToken> cancelToken, QString periodKey)
{
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("zv-tests/leaderboard"),
        GetOptions{.cancelToken = cancelToken,
                   .queryParams = {{QStringLiteral("type"), QStringLiteral("practice")},
                                   {QStringLiteral("period"), periodKey},
                                   {QStringLiteral("limit"), 10}}});
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A missing key reads as an undefined value, so no data, null and an array all end here
    // instead of reaching fromJson as an empty object.
    if (!data.isObject()) co_return std::nullopt;
    co_return ZvTestsLeaderboard::fromJson(data.toObject());
}

QCoro::Task<QList<ZvTopSeries>> TestSeriesRepository::getZvTestsTopSeries(std::optional<CancelToken> cancelToken)
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("zv-tests/top-series"),
                                                         GetOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    co_return ZvTopSeries::listFromReply(reply);
}

QCoro::Task<QList<BannerItem>> TestSeriesRepository::getZvTestsBanners(std::optional<CancelToken> cancelToken)
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("zv-tests/banners"),
                                                         GetOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    QList<BannerItem> banners;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isArray()) co_return banners;
    // A malformed entry costs only itself: it is skipped, and the others keep the order of the
    // reply.
    for (const QJsonValue &item : data.toArray())
        if (item.isObject()) banners << BannerItem::fromJson(item.toObject());
    co_return banners;
}

QCoro::Task<QList<TestSeriesMainCategory>>
TestSeriesRepository::getTestSeriesMainCategories(std::optional<CancelToken> cancelToken, QString userId)
{
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("packages/user/test-series/main-categories"),
        GetOptions{.cancelToken = cancelToken, .queryParams = {{QStringLiteral("user_id"), userId}}});
    const QJsonObject reply = co_await pending;
    QList<TestSeriesMainCategory> categories;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isArray()) co_return categories;
    for (const QJsonValue &item : data.toArray()) {
        if (!item.isObject()) continue;
        // An object can still be turned down by fromJson, which then gives an empty optional. Of
        // three items, the number 5, an object it accepts and one it refuses, a single category is
        // returned.
        if (std::optional<TestSeriesMainCategory> category = TestSeriesMainCategory::fromJson(item.toObject()))
            categories << *category;
    }
    co_return categories;
}

QCoro::Task<QList<TestSeriesModel>> TestSeriesRepository::getTestPackages(std::optional<CancelToken> cancelToken,
                                                                          QString userId)
{
    // The id goes through the query builder, never pasted into the path.
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("packages/user/test-series"),
        GetOptions{.cancelToken = cancelToken, .queryParams = {{QStringLiteral("user_id"), userId}}});
    const QJsonObject reply = co_await pending;
    const GetTestSeriesListResponse response = GetTestSeriesListResponse::fromJson(reply);
    // A refused or empty answer is a failure: "No test series yet." is for
    // a student who has none.
    if (reply.isEmpty() || response.state != 200) test_series_replies::refuse(reply);
    // Reached only with a non-empty reply of state 200, since refuse throws on every path. An
    // empty list from here comes from a successful answer.
    co_return response.dataList;
}

QCoro::Task<std::optional<PracticeSummaryData>>
TestSeriesRepository::getPracticeSummary(std::optional<CancelToken> cancelToken, QString userId)
{
    // The key is userId on this route but user_id in the two package calls above; the spelling
    // belongs to the route.
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("user-stats/practice-summary"),
        GetOptions{.cancelToken = cancelToken, .queryParams = {{QStringLiteral("userId"), userId}}});
    const QJsonObject reply = co_await pending;
    co_return PracticeSummaryData::fromReply(reply);
}
