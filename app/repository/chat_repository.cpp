/*
 * Keeps the local chat cache in step with the service and sends out what the user does. Channel
 * lists, history, pins and view counts come over HTTP, the user's messages and votes leave through
 * the socket, and both are written to the cache, whose streams the screens watch. Methods that
 * wait on the service hold the shared state by a copied pointer and take a StoreSession before the
 * wait; they check it before writing, so an answer for an ended sign-in is dropped. Failed
 * requests are logged and mostly end in a cached or empty result.
 */
#include "repository/chat_repository.h"

#include "core/async/awaitable_value.h"
#include "core/objectbox/objectbox_service.h"
#include "core/socket/socket_service.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/json/json_reader.h"
#include "utils/links/web_address.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>

namespace {

// Marks the pin notices made on this device. The id is built from it and later recognised by it,
// so changing it would leave notices already in the cache that are no longer found.
const QString kPinNoticePrefix = QStringLiteral("pin_notice_");
// Edits that arrived while the last window was being synced are asked for again.
constexpr qint64 kSyncOverlapSeconds = 300;
// Counted in QString's UTF-16 units, without the ellipsis.
constexpr int kPinPreviewLength = 40;

// Views sent to the service, shared by every repository of the process and
// belonging to one user.
struct SharedViews {
    // Messages whose view was sent or is being sent; trackView takes an id out again when its
    // request fails.
    QSet<QString> viewedIds;
    // Chats opened at least once: the first opening is only noted, later ones refresh the view
    // counts.
    QSet<QString> openedChatIds;
    // Whose views the two sets hold; none until keepViewsFor has named a user.
    std::optional<QString> ownerId;
};
SharedViews &chatSharedViews()
{
    static SharedViews views;
    return views;
}

QString chatChannelPath(const QString &chatId, const QString &rest = {})
{
    return QStringLiteral("v1/channels/") + ApiMethods::segment(chatId) + rest;
}
QString chatMessagePath(const QString &messageId, const QString &rest = {})
{
    return QStringLiteral("v1/messages/") + ApiMethods::segment(messageId) + rest;
}

// An empty id is treated as signed out, so callers have one case to test.
std::optional<QString> chatUser()
{
    const auto id = MyDevice::userId();
    if (!id || id->isEmpty()) return std::nullopt;
    return id;
}

// The lenient reader: a wrong type or an unreadable time gives none, so a bad mute time costs only
// itself. chatTime below throws instead.
std::optional<QDateTime> chatLocalTime(const QJsonValue &value)
{
    if (!value.isString()) return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    return time.toLocalTime();
}

// `key` serves only the error text. The JsonTypeError lets syncMessageHistory skip this one
// message.
QDateTime chatTime(const QString &key, const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 time").arg(key));
    return time;
}

// Absent counts as empty, but a value of another type throws, so a changed format is not mistaken
// for "no entries".
QJsonArray chatList(const QJsonValue &value, const QString &key)
{
    if (json::isAbsent(value)) return {};
    if (!value.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    return value.toArray();
}

// Unlike chatList this throws for an absent value too, so callers test optional fields with
// isAbsent first.
QJsonObject chatObject(const QJsonValue &value, const QString &key)
{
    if (!value.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should be an object").arg(key));
    return value.toObject();
}

} // namespace

// Copies of the repository share one Data, and with it the tracked ids and the count of live pin
// changes. Socket, client and clock are held as plain addresses and must outlive every copy,
// including those held by running coroutines.
ChatRepository::ChatRepository(LocalCache cache, SocketService &socket, ApiManager &api, Clock &clock)
    : m_d(std::make_shared<Data>(Data{cache, &socket, &api, &clock, {}}))
{
}

ChatRepository::ChatRepository(LocalCache cache)
    : ChatRepository(cache, SocketService::instance(), ApiManager::getInstance(), Clock::system())
{
}

// Meant to be called from a catch block, where std::current_exception() still has something to
// give. `operation` also becomes part of the name handed to the crash reporter.
void ChatRepository::logFailure(const QString &operation, std::exception_ptr error)
{
    LoggingManager::logDebug(QStringLiteral("[ChatRepository] ") + operation + QStringLiteral(" error: ")
                             + LoggingManager::describe(error));
    CrashReporter::recordUnexpected(error, {}, QStringLiteral("chat_repository.") + operation);
}

// ---- channels -------------------------------------------------------------------

QCoro::Task<QList<Chat>> ChatRepository::syncChannels()
{
    // Everything after the await goes through this copy and not through `this`, because the
    // repository may be destroyed while the request is out.
    const auto d = m_d;
    const StoreSession session;
    QList<Chat> chats;
    try {
        const QJsonObject answer = co_await d->api->makeGetCall(QStringLiteral("v1/channels"));
        if (!session.current()) co_return {};
        // Without the key the cache stays untouched, whereas an empty list goes on to cacheChats.
        if (!answer.contains(QStringLiteral("data"))) co_return {};
        for (const QJsonValue &element : chatList(answer.value(QStringLiteral("data")), QStringLiteral("data"))) {
            // One element that is no object ends the whole sync with an empty result. Subscription
            // and mute updates of the channels before it have been written by then.
            const QJsonObject json = chatObject(element, QStringLiteral("data"));
            Chat chat;
            chat.id = json::requiredId(json, QStringLiteral("id"));
            // The prefix keeps the id of the made-up peer apart from the channel's own id.
            chat.user.id = QStringLiteral("peer_") + chat.id;
            chat.user.name = json::text(json, QStringLiteral("name"), QStringLiteral("Unknown Channel"));
            chat.user.imageUrl = json::optText(json, QStringLiteral("imageUrl"));
            chat.user.rawAvatarUrl = json::optText(json, QStringLiteral("avatarUrl"));
            chat.description = json::text(json, QStringLiteral("description"));
            chat.subscriberCount = json::integer(json, QStringLiteral("subscriberCount"));
            chat.isSubscribed = json::flag(json, QStringLiteral("isSubscribed"));
            chat.isMuted = json::flag(json, QStringLiteral("isMuted"));
            chat.mutedUntil = chatLocalTime(json.value(QStringLiteral("mutedUntil")));
            chat.isChannel = true;
            chats.append(chat);
            d->cache.updateChatSubscription(chat.id, chat.isSubscribed, chat.subscriberCount);
            d->cache.setChatMute(chat.id, chat.isMuted, chat.mutedUntil);
        }
        // The opening time is not read from the answer; it is known only to the cache. It has to
        // be copied over before cacheChats, which would otherwise receive chats without it.
        for (Chat &chat : chats) {
            if (const auto cached = d->cache.getChat(chat.id); cached && cached->lastOpenedAt)
                chat = chat.copyWith(cached->lastOpenedAt);
        }
        d->cache.cacheChats(chats);
        co_return chats;
    } catch (...) {
        logFailure(QStringLiteral("syncChannels"), std::current_exception());
    }
    co_return {};
}

QCoro::Task<> ChatRepository::subscribeToChannel(QString chatId) { co_await subscribeToChannelApi(chatId); }

// The channel becomes subscribed in the cache even if the request fails, as long as the session is
// the same. Without a count from the service the cached one is raised by one, so 41 becomes 42.
QCoro::Task<> ChatRepository::subscribeToChannelApi(QString chatId)
{
    const auto d = m_d;
    const auto user = chatUser();
    // Signed out, userId is sent as JSON null and not left out.
    const QJsonObject body{{QStringLiteral("userId"), user ? QJsonValue(*user) : QJsonValue()}};
    std::optional<qint64> count;
    const StoreSession session;
    try {
        const QJsonObject answer = co_await d->api->makePostCall(chatChannelPath(chatId, QStringLiteral("/subscribe")), body);
        if (!session.current()) co_return;
        if (answer.contains(QStringLiteral("data"))) {
            const QJsonValue data = answer.value(QStringLiteral("data"));
            // Any `data` that is no object counts as 1, and so does an object without the field.
            // Only an answer lacking the key leaves `count` empty for the fallback below.
            count = data.isObject() ? json::integer(data.toObject(), QStringLiteral("subscriberCount"), 1) : 1;
        }
    } catch (...) {
        logFailure(QStringLiteral("subscribeToChannelApi"), std::current_exception());
    }
    // Checked again because the catch above does not return: a request that failed after a
    // sign-out also comes through here.
    if (!session.current()) co_return;
    d->cache.updateChatSubscription(chatId, true, count.value_or(d->cache.getSubscriberCount(chatId) + 1));
}

obx::Stream<QList<Chat>> ChatRepository::watchChats() const { return m_d->cache.watchChats(); }

void ChatRepository::markAsRead(const QString &chatId) { m_d->cache.markChatAsRead(chatId); }

void ChatRepository::updateLastOpenedAt(const QString &chatId, const QDateTime &time)
{
    m_d->cache.updateChatLastOpenedAt(chatId, time);
}

// ---- history --------------------------------------------------------------------------

std::optional<QDateTime> ChatRepository::deltaSyncCursor(const QString &chatId) const
{
    const auto newest = m_d->cache.getLatestMessageTimestamp(chatId);
    // With no stored message there is no cursor, so the request carries no `since`.
    if (!newest) return std::nullopt;
    const auto syncedAt = m_d->cache.getChatLastSyncedAt(chatId);
    // Messages are stored but no sync ever finished, so there may be gaps between them. Asking
    // from the oldest one fills them.
    if (!syncedAt) return m_d->cache.getOldestMessageTimestamp(chatId);
    // The earlier of the two wins. Synced at 12:10 with the newest message at 12:08 gives 12:05;
    // with the newest at 11:50 it gives 11:50, so a quiet channel is asked from its last message
    // on.
    return std::min(syncedAt->addSecs(-kSyncOverlapSeconds), *newest);
}

// Builds the message without touching the cache. None means it has neither id nor time and cannot
// be recognised again; a field of the wrong shape throws, and the caller treats both as skipped.
std::optional<Message> ChatRepository::readHistoryMessage(const QJsonObject &json, const QString &chatId)
{
    Message m;
    m.chatId = chatId;
    std::optional<QString> id = json::optText(json, QStringLiteral("id"));
    if (!id) id = json::optText(json, QStringLiteral("_id"));
    std::optional<QString> timeText;
    QString timeKey;
    // `timestamp` wins over `createdAt`. The key that matched is kept so that an error can name
    // it.
    for (const QString &key : {QStringLiteral("timestamp"), QStringLiteral("createdAt")}) {
        if ((timeText = json::optText(json, key))) {
            timeKey = key;
            break;
        }
    }
    // A message with an id but no time passes, with the timestamp left as Message sets it up.
    if (timeText) m.timestamp = chatTime(timeKey, *timeText);
    m.senderId = json::text(json, QStringLiteral("senderId"), QStringLiteral("system"));
    m.text = json::text(json, QStringLiteral("text"));
    if (!id) {
        // A fresh random id would add the message again at every sync of its window.
        if (!timeText) return std::nullopt;
        // Chat, time and text make the id, so the same message gets the same one at each sync. The
        // time is in UTC, or a change of time zone would change the id. Two messages without ids,
        // with equal text in the same millisecond, become one.
        const QByteArray key = chatId.toUtf8() + '\n' + m.timestamp.toUTC().toString(Qt::ISODateWithMs).toUtf8()
                               + '\n' + m.text.toUtf8();
        id = QStringLiteral("h_") + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    }
    m.id = *id;
    m.type = messageTypeFromApiValue(json::optText(json, QStringLiteral("type")));
    m.filePath = json::optText(json, QStringLiteral("filePath"));
    // The sender "me" decides only when the flag is missing.
    m.isMe = json::flag(json, QStringLiteral("isMe"), m.senderId == QLatin1String("me"));
    m.isEdited = json::flag(json, QStringLiteral("isEdited"));
    m.thumbnailUrl = json::optText(json, QStringLiteral("thumbnailUrl"));
    // Two spellings are accepted, the first present one being used. A poll that is no object
    // throws and costs the whole message.
    const QJsonValue poll = json::firstPresent(json, {QStringLiteral("pollData"), QStringLiteral("poll")});
    if (!json::isAbsent(poll)) m.poll = PollData::fromJson(chatObject(poll, QStringLiteral("pollData")));
    const QJsonValue preview = json.value(QStringLiteral("linkPreview"));
    if (!json::isAbsent(preview)) {
        const QJsonObject p = chatObject(preview, QStringLiteral("linkPreview"));
        LinkPreview link;
        link.url = json::text(p, QStringLiteral("url"));
        link.title = json::text(p, QStringLiteral("title"));
        link.description = json::text(p, QStringLiteral("description"));
        link.imageUrl = json::text(p, QStringLiteral("imageUrl"));
        m.linkPreview = link;
    }
    for (const QJsonValue &r : chatList(json.value(QStringLiteral("reactions")), QStringLiteral("reactions"))) {
        const QJsonObject o = chatObject(r, QStringLiteral("reactions"));
        m.reactions.append({json::text(o, QStringLiteral("emoji")), json::integer(o, QStringLiteral("count")),
                            json::flag(o, QStringLiteral("isMe"))});
    }
    const QJsonValue service = json::firstPresent(json, {QStringLiteral("service"), QStringLiteral("serviceEvent")});
    if (!json::isAbsent(service)) m.service = ServiceEvent::tryParse(service);
    m.viewCount = json::integer(json, QStringLiteral("viewCount"));
    // Set without looking at the JSON: what the service lists has reached it.
    m.status = MessageStatus::delivered;
    return m;
}

QCoro::Task<> ChatRepository::syncMessageHistory(QString chatId)
{
    const auto d = m_d;
    // Taken before the request. A message that arrives while the answer is on its way is then
    // later than the stored mark and falls into the next window.
    const QDateTime syncTime = d->clock->now().toLocalTime();
    const StoreSession session;
    try {
        GetOptions options;
        if (const auto user = chatUser()) options.queryParams.insert(QStringLiteral("userId"), *user);
        if (const auto since = deltaSyncCursor(chatId))
            options.queryParams.insert(QStringLiteral("since"), since->toUTC().toString(Qt::ISODateWithMs));
        const QJsonObject answer = co_await d->api->makeGetCall(chatChannelPath(chatId, QStringLiteral("/messages")), options);
        if (!session.current()) co_return;
        const QJsonValue data = answer.value(QStringLiteral("data"));
        QJsonArray items;
        QJsonArray deletedIds;
        // The service may answer with a bare list or with an object that also names deleted
        // messages. Any other shape returns before the sync mark moves, so the next call asks for
        // the same window.
        if (data.isArray()) {
            items = data.toArray();
        } else if (data.isObject() && data.toObject().value(QStringLiteral("messages")).isArray()) {
            items = data.toObject().value(QStringLiteral("messages")).toArray();
            deletedIds = chatList(data.toObject().value(QStringLiteral("deletedIds")), QStringLiteral("deletedIds"));
        } else {
            co_return;
        }
        int skipped = 0;
        for (const QJsonValue &item : std::as_const(items)) {
            // One unreadable message must not hold back the rest of the window.
            std::optional<Message> message;
            try {
                message = readHistoryMessage(chatObject(item, QStringLiteral("messages")), chatId);
            } catch (const json::JsonTypeError &error) {
                LoggingManager::logWarning(LogArea::store, QStringLiteral("[ChatRepository] skipped a history message: ")
                                                               + error.message());
            }
            if (!message) {
                ++skipped;
                continue;
            }
            // The overlap brings back messages that are already stored, so this regularly runs for
            // ids the cache knows.
            d->cache.addMessage(*message);
            if (message->type == MessageType::service) dropLocalPinNoticeFor(d->cache, *message);
        }
        if (skipped > 0)
            LoggingManager::logWarning(LogArea::store, QStringLiteral("[ChatRepository] %1 history message(s) of %2 skipped")
                                                           .arg(skipped)
                                                           .arg(chatId));
        // Deletions come after the additions, so an id found in both lists ends up deleted.
        for (const QJsonValue &id : std::as_const(deletedIds)) d->cache.deleteMessageFromCache(json::textForm(id));
        // Last on purpose: an exception on the way leaves the old mark, and the window is asked
        // for again. Skipped messages do not hold it back.
        d->cache.updateChatLastSyncedAt(chatId, syncTime);
    } catch (...) {
        logFailure(QStringLiteral("syncMessageHistory"), std::current_exception());
    }
}

obx::Stream<QList<Message>> ChatRepository::watchMessages(const QString &chatId) const
{
    return m_d->cache.watchMessages(chatId);
}

// The service's own pin message replaces the notice made here for the same target, so the pin is
// not announced twice.
void ChatRepository::dropLocalPinNoticeFor(LocalCache &cache, const Message &message)
{
    if (!message.service || message.service->action != ServiceAction::pinned) return;
    const QString target = message.service->targetMessageId.value_or(QString());
    // The local notice is itself a pinned event for this target; without the id test, storing it
    // through this path would delete it at once. An empty target names no notice.
    if (target.isEmpty() || message.id == pinNoticeId(target)) return;
    cache.deleteMessageFromCache(pinNoticeId(target));
}

void ChatRepository::storeIncomingMessage(const Message &message)
{
    m_d->cache.addMessage(message);
    // Service messages are stored but return before the chat's last message is updated, so a pin
    // event does not become the chat's preview.
    if (message.type == MessageType::service) {
        dropLocalPinNoticeFor(m_d->cache, message);
        return;
    }
    m_d->cache.updateChatLastMessage(message.chatId, message, 1);
}

void ChatRepository::storeEditedMessage(const Message &message) { m_d->cache.updateMessageInCache(message); }

void ChatRepository::storeDeletedMessage(const QString &messageId) { m_d->cache.deleteMessageFromCache(messageId); }

void ChatRepository::storePinnedMessage(const Message &message)
{
    // Counted so that a fetchPinnedMessages under way notices that its list is out of date. The
    // count covers all chats: a pin elsewhere only makes that call answer from the cache.
    ++m_d->livePinChanges;
    m_d->cache.updateMessageInCache(message);
}

void ChatRepository::storeUnpinnedMessage(const QString &messageId)
{
    ++m_d->livePinChanges;
    m_d->cache.unpinMessageInCache(messageId);
}

// The id follows from the pinned message alone, so the notice can be found and removed later
// without a search.
QString ChatRepository::pinNoticeId(const QString &pinnedMessageId) { return kPinNoticePrefix + pinnedMessageId; }

// The reverse of pinNoticeId: "pin_notice_42" gives "42", while any id without the prefix gives
// none.
std::optional<QString> ChatRepository::pinnedMessageIdFromNotice(const QString &messageId)
{
    if (!messageId.startsWith(kPinNoticePrefix)) return std::nullopt;
    return messageId.mid(kPinNoticePrefix.size());
}

QString ChatRepository::pinPreview(const Message &message)
{
    // Text comes before type, so a photo with a caption is previewed by its caption.
    const QString trimmed = message.text.trimmed();
    if (!trimmed.isEmpty()) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QString text = trimmed;
        // Line breaks and runs of blanks become one space, which keeps the preview on one line and
        // makes the length count visible text.
        text.replace(blanks, QStringLiteral(" "));
        if (text.size() <= kPinPreviewLength) return text;
        // Exactly 40 units stay whole; 41 are cut to 40 and get an ellipsis, after trailing spaces
        // are dropped. The loop stops in time because the trimmed text starts with a non-blank.
        QString cut = text.left(kPinPreviewLength);
        while (cut.endsWith(QLatin1Char(' '))) cut.chop(1);
        return cut + QStringLiteral("…");
    }
    // There is no default case, so a compiler that checks enum switches can point here when a
    // message type is added.
    switch (message.type) {
    case MessageType::poll: return message.poll ? message.poll->question : QStringLiteral("a poll");
    case MessageType::image: return QStringLiteral("a photo");
    case MessageType::audio: return QStringLiteral("an audio");
    case MessageType::file: return QStringLiteral("a file");
    case MessageType::text:
    case MessageType::service: break;
    }
    return QStringLiteral("a message");
}

// Shows the pin at once, before the service's own event arrives; dropLocalPinNoticeFor then
// removes this one.
void ChatRepository::storePinNotice(const QString &actorName, const Message &pinned)
{
    ServiceEvent event;
    event.action = ServiceAction::pinned;
    event.actorName = actorName;
    event.targetMessageId = pinned.id;
    event.targetPreview = pinPreview(pinned);
    Message notice;
    notice.id = pinNoticeId(pinned.id);
    notice.chatId = pinned.chatId;
    notice.senderId = QStringLiteral("system");
    // When the event yields no sentence the notice is stored with an empty text.
    notice.text = event.composeText().value_or(QString());
    notice.timestamp = m_d->clock->now().toLocalTime();
    notice.type = MessageType::service;
    notice.status = MessageStatus::delivered;
    notice.service = event;
    m_d->cache.addMessage(notice);
}

void ChatRepository::updatePollData(const QString &messageId, const PollData &poll)
{
    m_d->cache.updatePollInCache(messageId, poll);
}

QCoro::Task<QList<Message>> ChatRepository::fetchPinnedMessages(QString chatId)
{
    const auto d = m_d;
    const StoreSession session;
    try {
        QString path = chatChannelPath(chatId, QStringLiteral("/pins"));
        GetOptions options;
        if (const auto user = chatUser()) options.queryParams.insert(QStringLiteral("userId"), *user);
        // Read before the await and compared after it; any difference means a live pin or unpin
        // came in between.
        const quint64 pinChangesBefore = d->livePinChanges;
        const QJsonObject answer = co_await d->api->makeGetCall(path, options);
        if (!session.current()) co_return {};
        if (!answer.contains(QStringLiteral("data"))) co_return d->cache.getPinnedMessagesFromCache(chatId);
        // A pin or unpin that came live while the list was on its way is
        // newer than the list: the store keeps it.
        if (d->livePinChanges != pinChangesBefore) co_return d->cache.getPinnedMessagesFromCache(chatId);
        const QJsonValue data = answer.value(QStringLiteral("data"));
        // `data` judged absent counts as an empty list of pins, so the loop at the end unpins
        // everything the cache holds for this chat. An answer without the key has already returned
        // the cached pins.
        const QJsonArray pins = json::isAbsent(data)
                                    ? QJsonArray()
                                    : chatList(chatObject(data, QStringLiteral("data")).value(QStringLiteral("pins")),
                                              QStringLiteral("pins"));
        // The whole list is read before anything is stored. One unreadable pin thus throws while
        // the cache is still intact, and the cached pins are returned.
        QList<Message> result;
        for (const QJsonValue &pin : pins) {
            Message message = Message::fromJson(chatObject(pin, QStringLiteral("pins")));
            // Being in this list is what makes a message pinned, whatever its own JSON says.
            message.isPinned = true;
            result.append(message);
        }
        QSet<QString> listed;
        for (const Message &message : std::as_const(result)) {
            d->cache.addMessage(message);
            listed.insert(message.id);
        }
        // The service's list is the whole truth about pins: one it no longer
        // lists was unpinned while the socket was away.
        for (const Message &stored : d->cache.getPinnedMessagesFromCache(chatId))
            if (!listed.contains(stored.id)) d->cache.unpinMessageInCache(stored.id);
        co_return result;
    } catch (...) {
        logFailure(QStringLiteral("fetchPinnedMessages"), std::current_exception());
    }
    // Reached only after a failure. The request may have outlasted the sign-in, and then the cache
    // is not this user's to show.
    if (!session.current()) co_return {};
    co_return d->cache.getPinnedMessagesFromCache(chatId);
}

QList<Message> ChatRepository::getPinnedMessagesFromCache(const QString &chatId) const
{
    return m_d->cache.getPinnedMessagesFromCache(chatId);
}

// ---- the user's changes ------------------------------------------------------------------

Message ChatRepository::newMessage(const QString &chatId, MessageType type, const QString &text) const
{
    // Only builds the message; storeAndSend does the writing. The random id made here is also the
    // one that goes out on the wire.
    Message m;
    m.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m.chatId = chatId;
    m.senderId = QStringLiteral("me");
    m.text = text;
    m.timestamp = m_d->clock->now().toLocalTime();
    m.type = type;
    // Sent once the socket took it.
    m.status = MessageStatus::sending;
    m.isMe = true;
    return m;
}

// Stores first and sends second, so the message is on screen while it is still on its way.
// `message` is changed in place: the senders return it with the status reached here.
void ChatRepository::storeAndSend(Message &message) const
{
    m_d->cache.addMessage(message);
    m_d->cache.updateChatLastMessage(message.chatId, message);
    // The wire copy already says "sent", while the cached one still says "sending": if the service
    // gets to read it, it was sent.
    QJsonObject wire = message.toJson();
    wire.insert(QStringLiteral("status"), messageStatusName(MessageStatus::sent));
    // A path on this computer means nothing to the service and tells it about the user's files.
    if (message.filePath && !web_address::isWebAddress(QUrl(*message.filePath)))
        wire.remove(QStringLiteral("filePath"));
    // When the socket does not take it, the cache and the caller's copy both stay at "sending".
    if (!m_d->socket->emitMessage(wire)) return;
    message.status = MessageStatus::sent;
    // Both places hold the status, so both are written again; otherwise the chat's last message
    // would go on showing "sending".
    m_d->cache.updateMessageInCache(message);
    m_d->cache.updateChatLastMessage(message.chatId, message);
}

QCoro::Task<Message> ChatRepository::sendMessage(QString chatId, QString text)
{
    // A short pause lets the composer's typing signal reach the channel first.
    // This handle may be let go of meanwhile; its copy shares the state.
    const ChatRepository self = *this;
    const StoreSession session;
    AwaitableValue<> paused;
    // The callback holds its own copy of `paused`, which must share its state with the one awaited
    // below. After that await only `self` may be used, not `this`.
    m_d->clock->callLater(150, nullptr, [paused]() mutable { paused.set(); });
    co_await paused;
    // Signed out meanwhile: the text is not the next student's to send.
    session.require();
    Message message = self.newMessage(chatId, MessageType::text, text);
    self.storeAndSend(message);
    co_return message;
}

// Nothing is awaited here or in sendAttachment, so both can use the repository directly without a
// copy or a session check.
QCoro::Task<Message> ChatRepository::sendPoll(QString chatId, bool isAnonymous, QStringList options, QString question)
{
    // The text stays empty, which is why pinPreview goes on to the poll's question.
    Message message = newMessage(chatId, MessageType::poll, QString());
    PollData poll;
    poll.question = question;
    poll.isAnonymous = isAnonymous;
    for (const QString &text : options) poll.options.append({text, 0, false});
    message.poll = poll;
    storeAndSend(message);
    co_return message;
}

QCoro::Task<Message> ChatRepository::sendAttachment(QString chatId, QString localPath, QString caption, MessageType type)
{
    Message message = newMessage(chatId, type, caption);
    // The local path stays in the cache and in the returned message, so this device can open the
    // file; storeAndSend takes it out of the wire copy unless it is a web address.
    message.filePath = localPath;
    storeAndSend(message);
    co_return message;
}

// The cache decides first whether the vote counts. Signed out, an accepted vote stays local.
void ChatRepository::votePoll(const QString &messageId, int optionIndex)
{
    // A tap that came before the first vote reached the screen sends nothing.
    if (!m_d->cache.votePollInCache(messageId, optionIndex)) return;
    // Kept by the socket until it is connected again.
    if (const auto user = chatUser()) m_d->socket->emitVotePoll(messageId, optionIndex, *user);
}

// The cache is switched before the request, so the tap shows at once. It is not switched back when
// the request fails, and signed out nothing is sent.
QCoro::Task<> ChatRepository::toggleReaction(QString messageId, QString emoji)
{
    const auto d = m_d;
    d->cache.toggleReactionInCache(messageId, emoji);
    const auto user = chatUser();
    if (!user) co_return;
    try {
        co_await d->api->makePostCall(chatMessagePath(messageId, QStringLiteral("/react")),
                                     QJsonObject{{QStringLiteral("emoji"), emoji}, {QStringLiteral("userId"), *user}});
    } catch (...) {
        logFailure(QStringLiteral("toggleReaction"), std::current_exception());
    }
}

QCoro::Task<> ChatRepository::deleteMessageApi(QString messageId)
{
    const auto d = m_d;
    const StoreSession session;
    try {
        co_await d->api->makeDeleteCall(chatMessagePath(messageId));
    } catch (...) {
        logFailure(QStringLiteral("deleteMessageApi"), std::current_exception());
    }
    // Also reached after a failed request: the message leaves the cache either way, unless the
    // session has ended.
    if (!session.current()) co_return;
    d->cache.deleteMessageFromCache(messageId);
}

// Must run before the sets are read for a user, or the views of the user before would count as
// theirs. The same owner keeps the sets; another one, or none yet, starts them empty.
void ChatRepository::keepViewsFor(const QString &userId)
{
    SharedViews &views = chatSharedViews();
    if (views.ownerId == userId) return;
    views.viewedIds.clear();
    views.openedChatIds.clear();
    views.ownerId = userId;
}

void ChatRepository::clearViewedMessages()
{
    SharedViews &views = chatSharedViews();
    views.viewedIds.clear();
    views.openedChatIds.clear();
    // With no owner left, a view request that fails later finds no match in trackView and leaves
    // the sets alone.
    views.ownerId.reset();
}

// Two guards keep a view from counting twice: trackedIds within this repository and its copies,
// viewedIds across all repositories for one user. The cached count goes up by one at once and is
// then replaced by the service's number: 7 shows as 8, and as 12 if the answer says 12.
QCoro::Task<> ChatRepository::trackView(QString messageId)
{
    const auto d = m_d;
    if (d->trackedIds.contains(messageId)) co_return;
    // Noted before any work, so a second call returns at once while the first is still waiting.
    // Nothing in this method takes it out again, not even a failure.
    d->trackedIds.insert(messageId);
    const auto user = chatUser();
    SharedViews &views = chatSharedViews();
    if (user) {
        keepViewsFor(*user);
        if (views.viewedIds.contains(messageId)) co_return;
    }
    const auto stored = d->cache.getMessageById(messageId);
    // A message missing from the cache is neither counted nor reported to the service.
    if (!stored) co_return;
    d->cache.updateViewCountInCache(messageId, stored->viewCount + 1);
    // Signed out, the raised count stays local and no view is noted as sent.
    if (!user) co_return;
    // Entered before the request, so another repository showing the same message does not send the
    // view again meanwhile.
    views.viewedIds.insert(messageId);
    const StoreSession session;
    try {
        const QJsonObject answer = co_await d->api->makePostCall(chatMessagePath(messageId, QStringLiteral("/view")),
                                                                QJsonObject{{QStringLiteral("userId"), *user}});
        if (!session.current()) co_return;
        const QJsonValue data = answer.value(QStringLiteral("data"));
        if (!data.isObject() && !json::isAbsent(data))
            throw json::JsonTypeError(QStringLiteral("'data' should be an object"));
        if (data.isObject()) {
            const QJsonValue count = data.toObject().value(QStringLiteral("viewCount"));
            // An answer without a count is fine and leaves the local raise in place; a count that
            // is no whole number is logged as a failure.
            if (!json::isAbsent(count)) {
                const auto whole = count.isDouble() ? json::exactInteger(count.toDouble()) : std::nullopt;
                if (!whole) throw json::JsonTypeError(QStringLiteral("'viewCount' should be an integer"));
                d->cache.updateViewCountInCache(messageId, *whole);
            }
        }
    } catch (...) {
        logFailure(QStringLiteral("trackView"), std::current_exception());
        // Lets another repository send the view again. The owner is compared because the sets may
        // have passed to another user during the wait.
        if (chatSharedViews().ownerId == user) chatSharedViews().viewedIds.remove(messageId);
    }
}

QCoro::Task<> ChatRepository::refreshViewCounts(QString chatId)
{
    const auto d = m_d;
    const StoreSession session;
    try {
        const QJsonObject answer = co_await d->api->makeGetCall(chatChannelPath(chatId, QStringLiteral("/messages/views")));
        if (!session.current()) co_return;
        const QJsonValue data = answer.value(QStringLiteral("data"));
        // Any `data` that is no object gives an empty list, so the cached counts stay as they are.
        const QJsonArray views = data.isObject() ? chatList(data.toObject().value(QStringLiteral("views")), QStringLiteral("views"))
                                                 : QJsonArray();
        for (const QJsonValue &element : views) {
            const QJsonObject view = chatObject(element, QStringLiteral("views"));
            const QString id = json::text(view, QStringLiteral("messageId"));
            // Entries without a message id are passed over. An entry of the wrong shape ends the
            // loop, and the counts before it stay written.
            if (!id.isEmpty()) d->cache.updateViewCountInCache(id, json::integer(view, QStringLiteral("viewCount")));
        }
    } catch (...) {
        logFailure(QStringLiteral("refreshViewCounts"), std::current_exception());
    }
}

// The first opening of a chat by a user in this process only leaves a mark; from the second on the
// counts are fetched. The task is not awaited, and the lambda captures nothing: its arguments live
// in the coroutine frame, while captures would die with the lambda at the end of the statement.
void ChatRepository::refreshViewCountsOnReopen(const QString &chatId)
{
    const auto user = chatUser();
    if (!user) return;
    // Has to come before the lookup, so that chats opened by the user before do not count as
    // reopened.
    keepViewsFor(*user);
    SharedViews &views = chatSharedViews();
    if (!views.openedChatIds.contains(chatId)) {
        views.openedChatIds.insert(chatId);
        return;
    }
    // The repository may be gone before the answer: the task holds what it needs.
    [](ChatRepository copy, QString id) -> QCoro::Task<> { co_await copy.refreshViewCounts(id); }(*this, chatId);
}
