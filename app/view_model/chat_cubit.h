#pragma once

#include "core/objectbox/stream.h"
#include "model/channel/chat_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <optional>
#include <variant>

class ChatRepository;
class SocketService;
struct SocketEvent;

struct ChatInitial {
    bool operator==(const ChatInitial &) const = default;
};
struct ChatLoading {
    bool operator==(const ChatLoading &) const = default;
};
// The channel's current content.
struct ChatLoaded {
    // Oldest first.
    QList<Message> messages;
    // Newest pin first (the service's order right after the pin fetch).
    QList<Message> pinnedMessages;
    bool isTyping = false;

    ChatLoaded copyWith(std::optional<bool> isTyping, std::optional<QList<Message>> pinnedMessages = std::nullopt) const;
    bool operator==(const ChatLoaded &) const = default;
};
using ChatState = std::variant<ChatInitial, ChatLoading, ChatLoaded>;

// The state holder of one open channel: turns the store's messages into
// ChatLoaded states, applies the socket's live events of its channel to the
// store, carries the typing indicator, and is the screen's one door for
// sending, votes, reactions, deletion and views. Emits no state equal to the
// current one, and none after close().
class ChatCubit : public QObject {
    Q_OBJECT
public:
    ChatCubit(QString chatId, QString channelName, ChatRepository &repository, SocketService &socket,
              QObject *parent = nullptr);
    ~ChatCubit() override;

    const QString &chatId() const { return m_chatId; }
    const ChatState &state() const { return m_state; }
    // The loaded state, or none before the first list.
    const ChatLoaded *loaded() const { return std::get_if<ChatLoaded>(&m_state); }
    bool isClosed() const { return m_closed; }

    QCoro::Task<> loadMessages();
    void setTyping(bool typing);
    QCoro::Task<> sendMessage(QString text);
    QCoro::Task<> sendPoll(bool isAnonymous, QStringList options, QString question);
    QCoro::Task<> sendAttachment(QString localPath, MessageType type, QString caption = {});
    void votePoll(const QString &messageId, int optionIndex);
    void toggleReaction(const QString &messageId, const QString &emoji);
    QCoro::Task<> deleteMessage(QString messageId);
    void trackView(const QString &messageId);
    QCoro::Task<> refreshViewCounts();
    void close();

signals:
    void stateChanged();

private:
    void emitState(ChatState next);
    void onMessagesChanged(const QList<Message> &messages);
    void onSocketEvent(const SocketEvent &event);
    void reEmitWithTyping();

    QString m_chatId;
    QString m_channelName;
    ChatRepository *m_repository;
    SocketService *m_socket;
    ChatState m_state;
    bool m_typing = false;
    bool m_closed = false;
    obx::Subscription m_messages;
    QMetaObject::Connection m_events;
};
