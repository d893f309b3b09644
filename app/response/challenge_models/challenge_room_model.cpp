/*
 * Builds the room of a match, either from the room's own JSON or from an item of the match
 * history. Both ways end in the same ChallengeRoomModel, but they judge the customer id
 * differently: the JSON way demands a number and truncates it, the history way accepts a missing
 * one and refuses a fraction. Failures are thrown as json::JsonTypeError, so no half-filled room
 * is returned.
 */
#include "response/challenge_models/challenge_room_model.h"

#include "response/challenge_models/challenge_json.h"
#include "response/challenge_models/match_history_models.h"
#include "utils/json/json_reader.h"

namespace {

// Has no fallback: a missing or null key throws just as a number does. An empty text passes.
QString requiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be text").arg(key));
    return value.toString();
}

// The history keeps the customer id as raw JSON, so its kind is first judged here. A bad id
// therefore fails when the room is built, not when the history page is read.
challenge::UserData historyPlayer(const QString &userId, const HistoryUserData &data)
{
    qint64 customerId = 0;
    if (!json::isAbsent(data.customerId)) {
        const std::optional<qint64> whole = data.customerId.isDouble() ? json::exactInteger(data.customerId.toDouble()) : std::nullopt;
        if (!whole) throw json::JsonTypeError(QStringLiteral("'customer_id' should be a whole number"));
        customerId = *whole;
    }
    // The user id comes from the match item itself, since HistoryUserData does not keep one.
    return challenge::UserData{.userId = userId, .firstName = data.firstName, .profilePic = data.profilePic, .customerId = customerId};
}

} // namespace

namespace challenge {

UserData UserData::fromJson(const QJsonObject &json)
{
    const QJsonValue customer = json.value(QStringLiteral("customer_id"));
    // A missing key gives an undefined value, which is not a number either, so it throws here too.
    if (!customer.isDouble()) throw json::JsonTypeError(QStringLiteral("'customer_id' should be a number"));
    const std::optional<qint64> customerId = json::truncatedInteger(customer.toDouble());
    // A number can still be too large for 64 bits, hence a second check after the kind.
    if (!customerId) throw json::JsonTypeError(QStringLiteral("'customer_id' is out of range"));
    return UserData{.userId = requiredText(json, QStringLiteral("user_id")),
                    .firstName = requiredText(json, QStringLiteral("first_name")),
                    .profilePic = requiredText(json, QStringLiteral("profile_pic")),
                    .customerId = *customerId};
}

QString UserData::toString() const
{
    return QStringLiteral("UserData{userId: %1, firstName: %2, profilePic: %3, customerId: %4}")
        .arg(userId, firstName, profilePic, QString::number(customerId));
}

} // namespace challenge

ChallengeRoomModel ChallengeRoomModel::fromJson(const QJsonObject &json)
{
    return ChallengeRoomModel{.roomId = requiredText(json, QStringLiteral("roomId")),
                              .seriesId = requiredText(json, QStringLiteral("seriesId")),
                              .user1Data = challenge::UserData::fromJson(challenge_json::requiredObject(json, QStringLiteral("user_1_data"))),
                              .user2Data = challenge::UserData::fromJson(challenge_json::requiredObject(json, QStringLiteral("user_2_data")))};
}

ChallengeRoomModel ChallengeRoomModel::fromHistoryItem(const MatchHistoryItem &item)
{
    // The players keep their sides: user1 is paired with user1Data and user2 with user2Data.
    // Swapping one alone would give a player the other's name and picture.
    return ChallengeRoomModel{.roomId = item.roomId,
                              .seriesId = item.seriesId,
                              .user1Data = historyPlayer(item.user1, item.user1Data),
                              .user2Data = historyPlayer(item.user2, item.user2Data)};
}

QString ChallengeRoomModel::toString() const
{
    // All four values go into one arg() call, so a "%1" inside a player's name is not taken for a
    // place to fill.
    return QStringLiteral("ChallengeRoomModel{roomId: %1, seriesId: %2, user1Data: %3, user2Data: %4}")
        .arg(roomId, seriesId, user1Data.toString(), user2Data.toString());
}
