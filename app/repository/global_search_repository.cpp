/*
 * Sends the global search requests through the shared ApiManager and turns the JSON replies into
 * typed records. The reading calls share one path: await the reply, parse it into an envelope, and
 * let dataOf hand out the data or throw. trackClick stands apart: it returns nothing and keeps its
 * failures to the log.
 */
#include "repository/global_search_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

namespace {
// A template because the search, recent and tags replies are parsed by different functions; it
// needs only the members state, msg and data.
template <class Envelope>
auto dataOf(Envelope envelope)
{
    if (envelope.state != 200) throw TextFailure(envelope.msg);
    // The envelope was taken by value and is owned here, so its data can be moved out instead of
    // copied.
    return std::move(envelope.data);
}
} // namespace

QCoro::Task<GlobalSearchTrendingData> GlobalSearchRepository::search(QString query, QString userId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makePostCall(
        QStringLiteral("search"), QJsonObject{{QStringLiteral("query"), query}, {QStringLiteral("userId"), userId}});
    co_return dataOf(global_search_json::searchResponse(reply));
}

QCoro::Task<GlobalSearchTrendingData> GlobalSearchRepository::getTrending()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("search/trending"));
    co_return dataOf(global_search_json::searchResponse(reply));
}

QCoro::Task<QList<RecentSearchItem>> GlobalSearchRepository::getRecentSearches()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("search/recent"));
    co_return dataOf(global_search_json::recentResponse(reply));
}

QCoro::Task<QList<GlobalSearchTag>> GlobalSearchRepository::globalSearchTags()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("search/collections"));
    co_return dataOf(global_search_json::tagsResponse(reply));
}

QCoro::Task<> GlobalSearchRepository::trackClick(QString query, QString resultId, SearchType type, QString userId)
{
    try {
        // Awaited inside the try because a failed request throws at the co_await, where the catch
        // can still log it.
        co_await ApiManager::getInstance().makePostCall(QStringLiteral("search/click"),
                                                        QJsonObject{{QStringLiteral("query"), query},
                                                                    {QStringLiteral("type"), searchTypeApiValue(type)},
                                                                    {QStringLiteral("resultId"), resultId},
                                                                    {QStringLiteral("userId"), userId}});
    } catch (...) {
        LoggingManager::logError(QStringLiteral("search/click error"), std::current_exception());
    }
}
