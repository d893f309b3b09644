/*
 * Reads a page of past matches. matchHistoryPage checks the outer answer and reads each item,
 * which in turn reads its two players. Several keys are checked and then dropped, so a bad value
 * in one of them still fails the page. The customer id is the exception: it is stored unchecked
 * and judged when a room is built from the item.
 */
#include "response/challenge_models/match_history_models.h"

#include "response/challenge_models/challenge_json.h"

#include <QDateTime>

namespace {

// Only checks, and keeps nothing. The key must be present, and parsing in either of the two
// formats is enough.
void requireDate(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be a date").arg(key));
    const QString text = value.toString();
    if (!QDateTime::fromString(text, Qt::ISODateWithMs).isValid() && !QDateTime::fromString(text, Qt::ISODate).isValid())
        throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO 8601 date").arg(key));
}

} // namespace

HistoryUserData HistoryUserData::fromJson(const QJsonObject &json)
{
    // Read for their kinds only: a page with a garbled player is not shown.
    for (const char *key : {"user_id", "_id", "userIdReference"}) json::optText(json, QLatin1String(key));
    for (const char *key : {"accuracy", "total_obtained"}) json::optReal(json, QLatin1String(key));
    for (const char *key : {"total_attempted", "total_marks", "total_questions", "total_time"}) json::optInt(json, QLatin1String(key));
    // customerId stays a raw JSON value, so a match with an odd id can still be listed.
    return HistoryUserData{.firstName = json::text(json, QStringLiteral("first_name")),
                           .profilePic = json::text(json, QStringLiteral("profile_pic")),
                           .customerId = json.value(QStringLiteral("customer_id"))};
}

MatchHistoryItem MatchHistoryItem::fromJson(const QJsonObject &json)
{
    json::optText(json, QStringLiteral("_id"));
    requireDate(json, QStringLiteral("createdAt"));
    requireDate(json, QStringLiteral("updatedAt"));
    MatchHistoryItem item;
    item.seriesId = json::text(json, QStringLiteral("seriesId"));
    item.user1 = json::text(json, QStringLiteral("user_1"));
    item.user2 = json::text(json, QStringLiteral("user_2"));
    item.roomId = json::text(json, QStringLiteral("roomId"));
    // A missing status becomes "active", which makes inProgress() true for that match.
    item.status = json::text(json, QStringLiteral("status"), QStringLiteral("active"));
    item.user1Data = HistoryUserData::fromJson(challenge_json::requiredObject(json, QStringLiteral("user_1_data")));
    item.user2Data = HistoryUserData::fromJson(challenge_json::requiredObject(json, QStringLiteral("user_2_data")));
    // A missing score becomes 0, so it cannot be told from a real score of 0.
    item.user1Score = json::optReal(json, QStringLiteral("user_1_score")).value_or(0);
    item.user2Score = json::optReal(json, QStringLiteral("user_2_score")).value_or(0);
    item.winnerId = json::text(json, QStringLiteral("winner_id"));
    return item;
}

bool MatchHistoryItem::inProgress() const
{
    // Any other status, an unknown one included, counts as no longer running.
    return status == QLatin1String("active") || status == QLatin1String("processing");
}

// Fails as a whole: one bad match among twenty throws and the other nineteen are lost. An object
// without "data" gives an empty page.
QList<MatchHistoryItem> matchHistoryPage(const QJsonValue &answer)
{
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the history answer should be an object"));
    QList<MatchHistoryItem> items;
    for (const QJsonValue &item : challenge_json::objectList(answer.toObject(), QStringLiteral("data")))
        items << MatchHistoryItem::fromJson(item.toObject());
    return items;
}
