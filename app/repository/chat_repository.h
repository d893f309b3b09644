#pragma once

#include "core/objectbox/stream.h"
#include "data/local/local_cache.h"
#include "model/channel/chat_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class ApiManager;
class Clock;
class SocketService;

// The broadcast chat's gateway to its HTTP endpoints and to the chat rows of
// the local store; one per opening of the chat screen. Every change the user
// makes is written to the store first and told to the service afterwards; a
// failed request never rolls a local change back. The screen shows only the
// store.
//
// A repository is a handle: copies share one state, and a request still
// running when the screen let go of its copy finishes on that shared state.
//
// Requests that fail are caught here: the operation logs
// "[ChatRepository] <operation> error: …", reports the failure under
// "chat_repository.<operation>" and completes normally (an empty list, the
// cached pins, or nothing).
class ChatRepository {
public:
    ChatRepository(LocalCache cache, SocketService &socket, ApiManager &api, Clock &clock);
    explicit ChatRepository(LocalCache cache);

    LocalCache &cache() const { return m_d->cache; }

    // ---- channels -------------------------------------------------------------
    // The channels of the service, in its order; each one's subscription and
    // mute state written before the whole list is cached in one write. An
    // answer without `data`, or a failure, gives an empty list.
    QCoro::Task<QList<Chat>> syncChannels();
    QCoro::Task<> subscribeToChannel(QString chatId);
    QCoro::Task<> subscribeToChannelApi(QString chatId);
    obx::Stream<QList<Chat>> watchChats() const;
    void markAsRead(const QString &chatId);
    void updateLastOpenedAt(const QString &chatId, const QDateTime &time);

    // ---- history ----------------------------------------------------------------
    // Delta sync of the channel's history into the store; never fails.
    QCoro::Task<> syncMessageHistory(QString chatId);
    // The start of the next sync window, none for the whole history.
    std::optional<QDateTime> deltaSyncCursor(const QString &chatId) const;
    // One message object of the history answer, or none when it has neither
    // an id nor a time (there is nothing to know it by). A message without id
    // is known by one made of its chat, time and text, so syncing the same
    // window again finds the stored copy. Fails with json::JsonTypeError.
    static std::optional<Message> readHistoryMessage(const QJsonObject &json, const QString &chatId);

    obx::Stream<QList<Message>> watchMessages(const QString &chatId) const;
    void storeIncomingMessage(const Message &message);
    void storeEditedMessage(const Message &message);
    void storeDeletedMessage(const QString &messageId);
    void storePinnedMessage(const Message &message);
    void storeUnpinnedMessage(const QString &messageId);
    void storePinNotice(const QString &actorName, const Message &pinned);
    void updatePollData(const QString &messageId, const PollData &poll);

    // The service's pins, stored; a stored pin it no longer lists is
    // unpinned. The cached pins when the service gives none or fails.
    QCoro::Task<QList<Message>> fetchPinnedMessages(QString chatId);
    QList<Message> getPinnedMessagesFromCache(const QString &chatId) const;

    static std::optional<QString> pinnedMessageIdFromNotice(const QString &messageId);
    static QString pinNoticeId(const QString &pinnedMessageId);
    // The pinned message as a pin notice quotes it.
    static QString pinPreview(const Message &message);

    // ---- the user's changes ---------------------------------------------------------
    QCoro::Task<Message> sendMessage(QString chatId, QString text);
    QCoro::Task<Message> sendPoll(QString chatId, bool isAnonymous, QStringList options, QString question);
    QCoro::Task<Message> sendAttachment(QString chatId, QString localPath, QString caption, MessageType type);
    void votePoll(const QString &messageId, int optionIndex);
    QCoro::Task<> toggleReaction(QString messageId, QString emoji);
    QCoro::Task<> deleteMessageApi(QString messageId);
    // Counts the user's view of a message: once per repository, and once per
    // user and process on the service.
    QCoro::Task<> trackView(QString messageId);
    QCoro::Task<> refreshViewCounts(QString chatId);
    void refreshViewCountsOnReopen(const QString &chatId);
    // Sign-out: the next user's views are sent afresh.
    static void clearViewedMessages();

private:
    struct Data {
        LocalCache cache;
        SocketService *socket;
        ApiManager *api;
        Clock *clock;
        // Views this repository already handled.
        QSet<QString> trackedIds;
        // Pins and unpins that came live: a list of pins asked for before
        // one of them is older than the store.
        quint64 livePinChanges = 0;
    };

    Message newMessage(const QString &chatId, MessageType type, const QString &text) const;
    void storeAndSend(Message &message) const;
    static void dropLocalPinNoticeFor(LocalCache &cache, const Message &message);
    static void keepViewsFor(const QString &userId);
    static void logFailure(const QString &operation, std::exception_ptr error);

    std::shared_ptr<Data> m_d;
};
