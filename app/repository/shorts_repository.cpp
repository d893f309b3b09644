/*
 * Wraps the shorts endpoints, each method making one request through ApiManager. The two reading
 * calls, getShorts and getShortDetails, check the reply's state and return parsed records. The
 * watched and like calls hand back the raw JSON unchecked, so their callers must look at the state
 * themselves.
 */
#include "repository/shorts_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QUrlQuery>

namespace {
// The path of one short, with an optional tail: "/like" as below gives "shorts/", the id's
// segment, then "/like".
QString shortPath(const QString &shortId, const QString &below = {})
{
    return QStringLiteral("shorts/") + ApiMethods::segment(shortId) + below;
}
} // namespace

ShortsRepository &ShortsRepository::getInstance()
{
    static ShortsRepository repository;
    return repository;
}

QCoro::Task<ShortsListResponse> ShortsRepository::getShorts(QString userId, std::optional<QString> after, bool restart)
{
    // The service reads the keys in this order; a map would sort them.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("user_id"), userId);
    query.addQueryItem(QStringLiteral("status"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("10"));
    // An absent or empty after leaves the key out, which asks for a page without a starting point.
    if (after && !after->isEmpty()) query.addQueryItem(QStringLiteral("after"), *after);
    if (restart) query.addQueryItem(QStringLiteral("restart"), QStringLiteral("1"));
    // The query goes out as ready text, for example
    // "?user_id=7&status=1&limit=10&after=x&restart=1", which keeps the order built above.
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(
        QStringLiteral("shorts"), GetOptions{.pathParams = QLatin1Char('?') + query.toString(QUrl::FullyEncoded)});
    ShortsListResponse page = ShortsListResponse::fromJson(reply);
    if (page.state != 200) throw TextFailure(page.message);
    co_return page;
}

QCoro::Task<ShortsData> ShortsRepository::getShortDetails(QString shortId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(shortPath(shortId));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Success needs both state 200 and an object in data. A missing state is an empty optional,
    // which does not equal 200, so it leads to the failure below.
    if (json::optInt(reply, QStringLiteral("state")) == 200 && data.isObject()) co_return ShortsData::fromJson(data.toObject());
    const QJsonValue message = reply.value(QStringLiteral("message"));
    throw TextFailure(json::isAbsent(message) ? QStringLiteral("Failed to fetch short") : json::textForm(message));
}

QCoro::Task<QJsonObject> ShortsRepository::markShortWatched(QString shortId, QString userId)
{
    co_return co_await ApiManager::getInstance().makePostCall(
        shortPath(shortId, QStringLiteral("/watched")), QJsonObject{{QStringLiteral("id"), shortId}, {QStringLiteral("user_id"), userId}});
}

// One endpoint both sets and withdraws a like: the JSON boolean in status carries the choice, so
// false is sent too and not left out.
QCoro::Task<QJsonObject> ShortsRepository::setLike(QString shortId, QString userId, bool like)
{
    co_return co_await ApiManager::getInstance().makePostCall(
        shortPath(shortId, QStringLiteral("/like")), QJsonObject{{QStringLiteral("user_id"), userId}, {QStringLiteral("status"), like}});
}

QCoro::Task<QJsonObject> ShortsRepository::getLikeStatus(QString shortId, QString userId)
{
    co_return co_await ApiManager::getInstance().makeGetCall(
        shortPath(shortId, QStringLiteral("/like-status")), GetOptions{.queryParams = {{QStringLiteral("user_id"), userId}}});
}
