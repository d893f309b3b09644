#include "response/challenge_models/challenge_room_model.h"

#include "utils/json/json_reader.h"

namespace {

QString requiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be text").arg(key));
    return value.toString();
}

QJsonObject requiredObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should be an object").arg(key));
    return value.toObject();
}

} // namespace

namespace challenge {

UserData UserData::fromJson(const QJsonObject &json)
{
    const QJsonValue customer = json.value(QStringLiteral("customer_id"));
    if (!customer.isDouble()) throw json::JsonTypeError(QStringLiteral("'customer_id' should be a number"));
    const std::optional<qint64> customerId = json::truncatedInteger(customer.toDouble());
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
                              .user1Data = challenge::UserData::fromJson(requiredObject(json, QStringLiteral("user_1_data"))),
                              .user2Data = challenge::UserData::fromJson(requiredObject(json, QStringLiteral("user_2_data")))};
}

QString ChallengeRoomModel::toString() const
{
    return QStringLiteral("ChallengeRoomModel{roomId: %1, seriesId: %2, user1Data: %3, user2Data: %4}")
        .arg(roomId, seriesId, user1Data.toString(), user2Data.toString());
}
