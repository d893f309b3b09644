/*
 * Turns untyped JSON from the server into typed events, or into nothing when a needed field is
 * missing or of the wrong kind. Message events need a text chat id and the approval of an
 * installable check; the deletion, unpin and typing readers share chatIdOf. The poll reader checks
 * field by field and gives a result without a chat. The installed check is the only state kept
 * between calls.
 */
#include "core/socket/socket_event.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <cmath>

namespace socket_events {

namespace {

// JSON numbers arrive as doubles: 3.0 gives 3, while 3.5 and the text "3" give nothing. The limit
// on size also keeps the cast within the range of qint64.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.007199254740992e15) return std::nullopt;
    return static_cast<qint64>(d);
}

// Made on first use, so the check can be installed at any point of start-up. While it is empty,
// readMessage skips that test.
MessageCheck &messageCheck()
{
    static MessageCheck check;
    return check;
}

} // namespace

void setMessageCheck(MessageCheck check) { messageCheck() = std::move(check); }

// A missing id and a payload that is no object both give empty text, which the callers treat as a
// refusal.
QString chatIdOf(const QJsonValue &payload)
{
    if (!payload.isObject()) return {};
    return json::optTextFormOf(payload.toObject(), {QStringLiteral("chatId"), QStringLiteral("channelId")})
        .value_or(QString());
}

// The id of the message is not copied into messageId; it stays inside the message object for the
// listener to read.
std::optional<SocketEvent> readMessage(const QString &type, const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QJsonObject message = payload.toObject();
    // The chat's message reader takes the chat id as text only; any other kind
    // fails that reader, so the event is not one the chat could use.
    const QJsonValue chatId = json::firstPresent(message, {QStringLiteral("chatId"), QStringLiteral("channelId")});
    if (!chatId.isString() || chatId.toString().isEmpty()) return std::nullopt;
    // A payload the chat's reader refuses would fail every listener: drop it here.
    if (messageCheck() && !messageCheck()(message)) return std::nullopt;
    SocketEvent event;
    event.type = type;
    event.chatId = chatId.toString();
    event.message = message;
    return event;
}

// Both ids are required, since a listener needs the chat to route the event and the message id to
// find its target.
std::optional<SocketEvent> readIdOnly(const QString &type, const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QString messageId = json::optTextFormOf(payload.toObject(), {QStringLiteral("id")}).value_or(QString());
    const QString chatId = chatIdOf(payload);
    if (messageId.isEmpty() || chatId.isEmpty()) return std::nullopt;
    SocketEvent event;
    event.type = type;
    event.chatId = chatId;
    event.messageId = messageId;
    return event;
}

std::optional<SocketEvent> readTyping(const QString &type, const QJsonValue &payload)
{
    // No separate test for an object is needed: chatIdOf gives empty text for anything else.
    const QString chatId = chatIdOf(payload);
    if (chatId.isEmpty()) return std::nullopt;
    SocketEvent event;
    event.type = type;
    event.chatId = chatId;
    return event;
}

// One bad option refuses the whole poll. Leaving out just that option would shift the ones after
// it, and votes name their option by index.
std::optional<PollUpdate> readPollUpdate(const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QJsonObject object = payload.toObject();
    const QJsonValue messageId = object.value(QStringLiteral("messageId"));
    const QJsonValue poll = object.value(QStringLiteral("poll"));
    if (json::isAbsent(messageId) || json::isAbsent(poll)) return std::nullopt;
    if (!messageId.isString() || !poll.isObject()) return std::nullopt;

    const QJsonObject pollObject = poll.toObject();
    const QJsonValue options = pollObject.value(QStringLiteral("options"));
    const QJsonValue question = pollObject.value(QStringLiteral("question"));
    const QJsonValue anonymous = pollObject.value(QStringLiteral("isAnonymous"));
    if (!options.isArray() || !question.isString()) return std::nullopt;
    // An absent flag is allowed and later reads as true; a flag of any other kind than boolean
    // refuses the update.
    if (!json::isAbsent(anonymous) && !anonymous.isBool()) return std::nullopt;

    PollUpdate update;
    update.messageId = messageId.toString();
    update.poll.question = question.toString();
    update.poll.isAnonymous = json::isAbsent(anonymous) ? true : anonymous.toBool();
    for (const QJsonValue &optionValue : options.toArray()) {
        if (!optionValue.isObject()) return std::nullopt;
        const QJsonObject option = optionValue.toObject();
        const QJsonValue text = option.value(QStringLiteral("text"));
        const auto votes = wholeNumber(option.value(QStringLiteral("votes")));
        const QJsonValue isMe = option.value(QStringLiteral("isMe"));
        // Text and votes are required, isMe is not: votes of 4 without isMe give 4 and false,
        // while votes of 4.5 refuse the update.
        if (!text.isString() || !votes) return std::nullopt;
        if (!json::isAbsent(isMe) && !isMe.isBool()) return std::nullopt;
        update.poll.options.append({text.toString(), *votes, json::isAbsent(isMe) ? false : isMe.toBool()});
    }
    return update;
}

} // namespace socket_events
