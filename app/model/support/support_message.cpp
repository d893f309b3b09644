#include "model/support/support_message.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

SupportMessage SupportMessage::fromJson(const QJsonObject &json)
{
    SupportMessage m;
    m.id = json::optTextFormOf(json, {QStringLiteral("id"), QStringLiteral("_id")}).value_or(QString());
    m.senderType = json::optTextFormOf(json, {QStringLiteral("senderType")}).value_or(QString());
    m.message = json::optTextFormOf(json, {QStringLiteral("message")}).value_or(QString());
    m.type = json::optTextFormOf(json, {QStringLiteral("type")}).value_or(QStringLiteral("text"));
    m.fileUrl = json::optTextFormOf(json, {QStringLiteral("fileUrl")});
    m.createdAt = json::lenientDate(json.value(QStringLiteral("createdAt"))).value_or(QDateTime::currentDateTime());
    return m;
}

GetSupportMessagesResponse GetSupportMessagesResponse::fromReply(const QJsonObject &reply)
{
    GetSupportMessagesResponse page;
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    for (const QJsonValue &entry : data.value(QStringLiteral("messages")).toArray())
        if (entry.isObject()) page.messages.append(SupportMessage::fromJson(entry.toObject()));
    page.nextCursor = json::optTextFormOf(data, {QStringLiteral("nextCursor")});
    page.hasMore = json::flag(data, QStringLiteral("hasMore"));
    return page;
}
