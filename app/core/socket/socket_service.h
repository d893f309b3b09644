#pragma once

#include "core/socket/socket_event.h"
#include "core/socket/socketio_client.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

struct SocketServiceConfig {
    // The chat socket host; the default namespace and path are used.
    QUrl url;
    // Reconnection schedule and time-out of the socket (its query is the service's own).
    SocketIoOptions socketOptions;
    // How long after the server closed the connection the socket is opened again.
    int reopenDelayMs = 3000;
    // The signed-in user's id; the user store's by default.
    std::function<std::optional<QString>()> userId;

    static SocketServiceConfig defaults();
};

// The one real-time connection of the broadcast-channel chat: joins the
// channels the chat screen asks for, turns the server's events into
// SocketEvent records on one broadcast signal, and sends the user's messages
// and typing signals while connected (never queued). A vote cast while the
// socket is away is kept for its user (pending_votes) and sent at the next
// connection.
//
// The server knows the user only by the `userId` of the connection query:
// the chat host takes no token.
//
// Events that arrive while nobody listens wait, at most 50, and reach the next
// listener in order before any newer event; typing and reconnect events are
// not kept. Only events of joined channels are passed on. A lost connection is
// retried a counted number of times with back-off.
class SocketService : public QObject {
    Q_OBJECT
public:
    static constexpr int kPendingLimit = 50;

    static SocketService &instance();
    explicit SocketService(SocketServiceConfig config, QObject *parent = nullptr);
    ~SocketService() override;

    // Creates the connection for these channels, or adds them to it.
    void connect(const QStringList &channelIds);
    // Leaves the channels, closes the connection and forgets the events held for
    // a listener; listeners stay subscribed.
    void disconnect();

    // `message` is the message's send form (Message::toJson). False when the
    // socket is not connected and nothing was sent.
    bool emitMessage(const QJsonObject &message);
    void emitVotePoll(const QString &messageId, int optionIndex, const QString &userId);
    void sendTypingStart(const QString &chatId);
    void sendTypingStop(const QString &chatId);

    bool isConnected() const;
    const QStringList &channelIds() const { return m_channelIds; }
    // Events waiting for a listener, oldest first.
    const QList<SocketEvent> &pendingEvents() const { return m_pending; }

signals:
    void socketEvent(const SocketEvent &event);
    // The counted reconnection attempts ran out; the next connect() tries again.
    void reconnectFailed();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void initRealSocket();
    void onConnected();
    void onDisconnected(const QString &reason);
    void sendKeptVotes();
    void joinChannels(const QStringList &ids);
    void deliver(const SocketEvent &event);
    void deliverIfJoined(const std::optional<SocketEvent> &event);
    void scheduleFlush();
    void flushPending();
    bool canEmit() const;
    std::optional<QString> currentUserId() const;

    SocketServiceConfig m_config;
    QPointer<SocketIoClient> m_socket;
    QTimer m_reopenTimer;
    bool m_connectedBefore = false;
    QStringList m_channelIds;
    QList<SocketEvent> m_pending;
    bool m_flushScheduled = false;
    bool m_closed = false;
};
