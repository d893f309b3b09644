#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

// The poll state a "poll_update" carries. The chat's own PollData is built
// from it; a live update never carries the correct option.
struct SocketPollOption {
    QString text;
    qint64 votes = 0;
    bool isMe = false;
    bool operator==(const SocketPollOption &) const = default;
};

struct SocketPoll {
    QString question;
    QList<SocketPollOption> options;
    bool isAnonymous = true;
    bool operator==(const SocketPoll &) const = default;
};

// One item of the channel-chat event stream.
struct SocketEvent {
    QString type;
    QString chatId;
    // The message object of message events, as the server sent it; the chat
    // reads it with Message::fromJson.
    std::optional<QJsonObject> message;
    std::optional<QString> messageId;
    std::optional<SocketPoll> poll;
};
Q_DECLARE_METATYPE(SocketEvent)

// Readers of the server's chat payloads. Each gives no event for a payload it
// cannot use; none of them throws.
namespace socket_events {

// "message", "message_edited", "message_pinned": the payload is a message object
// whose chat id (`chatId`, else `channelId`) is a non-empty text and that the
// chat's message reader accepts.
std::optional<SocketEvent> readMessage(const QString &type, const QJsonValue &payload);

// The chat's message reader lives above this layer; the composition root
// installs it here. It answers whether a payload reads as a message.
using MessageCheck = std::function<bool(const QJsonObject &message)>;
void setMessageCheck(MessageCheck check);
// "message_deleted", "message_unpinned": `id` and the chat id, both in text form.
std::optional<SocketEvent> readIdOnly(const QString &type, const QJsonValue &payload);
// "typing_start", "typing_stop": the chat id in text form.
std::optional<SocketEvent> readTyping(const QString &type, const QJsonValue &payload);
// "poll_update": the message id and the poll; the payload names no chat.
struct PollUpdate {
    QString messageId;
    SocketPoll poll;
};
std::optional<PollUpdate> readPollUpdate(const QJsonValue &payload);

// Text form of `chatId`, else of `channelId`; empty when the payload is not an object.
QString chatIdOf(const QJsonValue &payload);

} // namespace socket_events
