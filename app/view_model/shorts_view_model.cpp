/*
 * Passes the screens' shorts requests on to the repository and turns its loosely shaped like
 * replies into plain values. Listing, details and watched marks go straight through. A like toggle
 * yields a message to show, and a like status goes through parseLikeStatus, which leans on
 * parseBool and parseInt to accept flags and counts in several JSON forms.
 */
#include "view_model/shorts_view_model.h"

#include "utils/json/json_reader.h"

ShortsViewModel &ShortsViewModel::getInstance()
{
    static ShortsViewModel model;
    return model;
}

// The arguments are taken by value, here and in the calls below, so that they live in the
// coroutine and not in the caller's scope, which may end before the reply comes.
QCoro::Task<ShortsListResponse> ShortsViewModel::getShorts(QString userId, std::optional<QString> after, bool restart)
{
    co_return co_await ShortsRepository::getInstance().getShorts(std::move(userId), std::move(after), restart);
}

QCoro::Task<ShortsData> ShortsViewModel::getShortDetails(QString shortId)
{
    co_return co_await ShortsRepository::getInstance().getShortDetails(std::move(shortId));
}

QCoro::Task<> ShortsViewModel::markShortWatched(QString shortId, QString userId)
{
    co_await ShortsRepository::getInstance().markShortWatched(std::move(shortId), std::move(userId));
}

QCoro::Task<QString> ShortsViewModel::setLike(QString shortId, QString userId, bool liked)
{
    const QJsonObject reply = co_await ShortsRepository::getInstance().setLike(std::move(shortId), std::move(userId), liked);
    co_return likeMessage(reply, liked);
}

QCoro::Task<ShortLikeStatus> ShortsViewModel::getLikeStatus(QString shortId, QString userId)
{
    co_return parseLikeStatus(co_await ShortsRepository::getInstance().getLikeStatus(std::move(shortId), std::move(userId)));
}

QString ShortsViewModel::likeMessage(const QJsonObject &reply, bool liked)
{
    for (const QString &key : {QStringLiteral("message"), QStringLiteral("msg")}) {
        const QJsonValue value = reply.value(key);
        // "message" is tried before "msg", and a value that is not text is still shown in its text
        // form.
        if (!json::isAbsent(value)) return json::textForm(value);
    }
    return liked ? QStringLiteral("Liked!") : QStringLiteral("Removed like");
}

std::optional<bool> ShortsViewModel::parseBool(const QJsonValue &value)
{
    if (value.isBool()) return value.toBool();
    // Any number other than 1 is a definite false, not a missing value: 0 and 2 both end the
    // search in parseLikeStatus.
    if (value.isDouble()) return value.toDouble() == 1.0;
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
        if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    }
    return std::nullopt;
}

qint64 ShortsViewModel::parseInt(const QJsonValue &value)
{
    // A number that does not fit gives 0, as unreadable text does.
    if (value.isDouble()) return json::truncatedInteger(value.toDouble()).value_or(0);
    if (value.isString()) {
        bool ok = false;
        // The whole text must be an integer: "12" gives 12, but "12.5" gives 0, although the JSON
        // number 12.5 gives 12.
        const qint64 parsed = value.toString().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

ShortLikeStatus ShortsViewModel::parseLikeStatus(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    ShortLikeStatus status;
    std::optional<bool> liked;
    QJsonObject fallback;
    // With an object under "data", the count and flags are read from inside it. Otherwise they
    // come from the top level and "data" may itself be the flag: {"data": true, "count": 5} reads
    // as liked with 5 likes.
    if (data.isObject()) {
        fallback = data.toObject();
        status.likeCount = parseInt(fallback.value(QStringLiteral("count")));
        liked = parseBool(fallback.value(QStringLiteral("user_like")));
    } else {
        fallback = reply;
        status.likeCount = parseInt(reply.value(QStringLiteral("count")));
        liked = parseBool(data);
        if (!liked) liked = parseBool(reply.value(QStringLiteral("user_like")));
    }
    // The first key that gives a value ends the search, false included.
    for (const QString &key : {QStringLiteral("isLiked"), QStringLiteral("status"), QStringLiteral("liked")}) {
        if (liked) break;
        // A key whose value is no flag is passed over: "status": "success" has no boolean reading,
        // so "liked" is still tried.
        liked = parseBool(fallback.value(key));
    }
    status.liked = liked.value_or(false);
    return status;
}
