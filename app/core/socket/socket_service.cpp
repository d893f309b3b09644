/*
 * Owns at most one socket client and turns its traffic into the socketEvent signal. connect()
 * makes the client or adds channels; once connected, the channels are joined, kept votes are sent
 * and, after a loss, listeners are told of the reconnection. Incoming payloads pass through the
 * readers of socket_events, are matched against the joined channels and reach deliver(), which
 * emits them or holds them until someone listens. The channel list is shared by joining, leaving
 * and filtering. Sending works only while connected; of the things sent, only votes are kept for
 * later.
 */
#include "core/socket/socket_service.h"

#include "core/constants/settings.h"
#include "core/socket/pending_votes.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <QMetaMethod>
#include <utility>

SocketServiceConfig SocketServiceConfig::defaults()
{
    SocketServiceConfig config;
    config.url = QUrl(Settings::chatWebsocketUrl());
    // The chat's schedule: from 1 s doubling up to 5 s, ±50 %, 20 s to connect.
    // Attempts are counted (about a minute of trying), so that a dead chat host
    // ends in reconnectFailed() for the chat to show, not in endless retries.
    config.socketOptions.reconnection = true;
    // Before the random share, the ten waits add up to 1 + 2 + 4 + 7 × 5 = 42 seconds; the time
    // spent on connecting comes on top.
    config.socketOptions.reconnectionAttempts = 10;
    config.socketOptions.reconnectionDelayMs = 1000;
    config.socketOptions.reconnectionDelayMaxMs = 5000;
    config.socketOptions.randomizationFactor = 0.5;
    config.socketOptions.timeoutMs = 20000;
    return config;
}

SocketService &SocketService::instance()
{
    // Kept for the life of the process, past the application object.
    static SocketService *service = new SocketService(SocketServiceConfig::defaults());
    return *service;
}

SocketService::SocketService(SocketServiceConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    // Registered on construction, so that clearing the preferences at sign-out leaves the kept
    // votes in place.
    SharedPreferenceManager::keepOnClear(pending_votes::keyPrefix());
    m_reopenTimer.setSingleShot(true);
    QObject::connect(&m_reopenTimer, &QTimer::timeout, this, [this] {
        // When the timer fires, the client may be gone or connected again, so both are checked.
        if (m_socket && !m_socket->isConnected()) m_socket->open();
    });
}

SocketService::~SocketService()
{
    // Set first, so that an event arriving during the teardown is no longer emitted. The client is
    // then cut off and deleted here, while the members its handlers use still exist; as a child
    // object it would otherwise go only after them.
    m_closed = true;
    if (m_socket) {
        m_socket->offAll();
        QObject::disconnect(m_socket, nullptr, this, nullptr);
        delete m_socket;
    }
}

// Without a client, the list is replaced and joined once the connection stands. With a client that
// is not connected, new ids are only recorded, because onConnected joins the whole list. While
// connected, only new ids are joined: with a and b present, a call with b, c, c joins c once.
void SocketService::connect(const QStringList &channelIds)
{
    if (!m_socket) {
        m_channelIds = channelIds;
        m_channelIds.removeDuplicates();
        initRealSocket();
        return;
    }
    QStringList newIds;
    for (const QString &id : channelIds)
        if (!m_channelIds.contains(id) && !newIds.contains(id)) newIds.append(id);
    m_channelIds.append(newIds);
    if (!m_socket->isConnected()) {
        m_socket->open();
        return;
    }
    if (!newIds.isEmpty()) joinChannels(newIds);
}

void SocketService::disconnect()
{
    m_reopenTimer.stop();
    // Held events are the signed-out user's messages: the next user must not get them.
    m_pending.clear();
    if (!m_socket) return;
    // The leave notices need a live connection, so they go out before the client is closed.
    if (m_socket->isConnected()) {
        for (const QString &id : std::as_const(m_channelIds))
            m_socket->emitEvent(QStringLiteral("leave_channel"), {QJsonObject{{QStringLiteral("channelId"), id}}});
    }
    // The member is cleared before the close, so that the service already counts as disconnected
    // and a new connect() makes a new client. Deletion is deferred because this can run inside one
    // of the client's own handlers.
    SocketIoClient *socket = m_socket;
    m_socket = nullptr;
    socket->offAll();
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->close();
    socket->deleteLater();
    // The next connection counts as a first one and sends no "reconnected" event.
    m_connectedBefore = false;
}

void SocketService::initRealSocket()
{
    SocketIoOptions options = m_config.socketOptions;
    options.autoConnect = true;
    options.query.clear();
    // The user is fixed in the query when the client is made. Another user needs disconnect() and
    // then connect(), while joins and messages ask for the current user each time.
    if (const auto userId = currentUserId()) options.query.append({QStringLiteral("userId"), *userId});

    auto *socket = new SocketIoClient(m_config.url, options, this);
    m_socket = socket;
    QObject::connect(socket, &SocketIoClient::connected, this, &SocketService::onConnected);
    QObject::connect(socket, &SocketIoClient::disconnected, this, &SocketService::onDisconnected);
    QObject::connect(socket, &SocketIoClient::reconnectFailed, this, [this] {
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketService: gave up reconnecting to the chat host"));
        emit reconnectFailed();
    });
    // Connect errors and the reconnection notifications are left to the
    // client's own reconnection; nothing is shown for them.

    for (const QString &type : {QStringLiteral("message"), QStringLiteral("message_edited"),
                                QStringLiteral("message_pinned")}) {
        // The type is captured by copy, since the loop variable is gone by the time the handler
        // runs.
        socket->on(type, [this, type](const SocketIoEvent &event) {
            deliverIfJoined(socket_events::readMessage(type, event.first()));
        });
    }
    for (const QString &type : {QStringLiteral("message_deleted"), QStringLiteral("message_unpinned")}) {
        socket->on(type, [this, type](const SocketIoEvent &event) {
            deliverIfJoined(socket_events::readIdOnly(type, event.first()));
        });
    }
    for (const QString &type : {QStringLiteral("typing_start"), QStringLiteral("typing_stop")}) {
        socket->on(type, [this, type](const SocketIoEvent &event) {
            deliverIfJoined(socket_events::readTyping(type, event.first()));
        });
    }
    socket->on(QStringLiteral("poll_update"), [this](const SocketIoEvent &event) {
        const auto update = socket_events::readPollUpdate(event.first());
        if (!update) return;
        // The update names no channel: each joined channel applies it to the
        // message when it holds that message.
        const QStringList ids = m_channelIds;
        // Runs over a copy, because a listener may change the joined channels during delivery.
        // With two channels joined, one update becomes two events that differ only in their chat
        // id.
        for (const QString &id : ids) {
            SocketEvent pollEvent;
            pollEvent.type = QStringLiteral("poll_update");
            pollEvent.chatId = id;
            pollEvent.messageId = update->messageId;
            pollEvent.poll = update->poll;
            deliver(pollEvent);
        }
    });
}

// The joins go out first, then the kept votes, and listeners are told last, so what they send in
// answer follows the joins. The first connection of a client gives no "reconnected" event.
void SocketService::onConnected()
{
    const QPointer<SocketIoClient> socket = m_socket;
    const QStringList ids = m_channelIds;
    joinChannels(ids);
    sendKeptVotes();
    if (m_connectedBefore) {
        for (const QString &id : ids) {
            SocketEvent event;
            event.type = QStringLiteral("reconnected");
            event.chatId = id;
            deliver(event);
        }
    }
    // A listener may have disconnected the service meanwhile.
    if (socket && socket == m_socket) m_connectedBefore = true;
}

void SocketService::sendKeptVotes()
{
    const auto userId = currentUserId();
    // Checked before take(), which empties the store. If the connection drops during the loop,
    // emitVotePoll keeps the remaining votes again.
    if (!userId || !canEmit()) return;
    for (const pending_votes::Vote &vote : pending_votes::take(*userId)) emitVotePoll(vote.messageId, vote.optionIndex, *userId);
}

void SocketService::onDisconnected(const QString &reason)
{
    // After the server closed the connection the client does not reconnect by
    // itself; every other loss is left to its own reconnection.
    if (!reason.contains(QLatin1String("io server disconnect"))) return;
    // Several closures in a row lead to one reopening, counted from the last of them.
    m_reopenTimer.stop();
    m_reopenTimer.start(m_config.reopenDelayMs);
}

void SocketService::joinChannels(const QStringList &ids)
{
    if (!m_socket) return;
    const auto userId = currentUserId();
    for (const QString &id : ids) {
        QJsonObject payload{{QStringLiteral("channelId"), id}};
        // Without a known user the channel is still joined, just without the userId field.
        if (userId) payload.insert(QStringLiteral("userId"), *userId);
        m_socket->emitEvent(QStringLiteral("join_channel"), {payload});
    }
}

// An empty event is a payload that its reader refused. Poll updates do not pass here, as they are
// built from the joined channels themselves.
void SocketService::deliverIfJoined(const std::optional<SocketEvent> &event)
{
    if (!event) return;
    if (!m_channelIds.contains(event->chatId)) {
        LoggingManager::logDebug(LogArea::socket, QStringLiteral("SocketService: dropped \"%1\" for a channel that was not joined")
                                     .arg(event->type));
        return;
    }
    deliver(*event);
}

void SocketService::deliver(const SocketEvent &event)
{
    if (m_closed) return;
    const bool listening = isSignalConnected(QMetaMethod::fromSignal(&SocketService::socketEvent));
    // While older events are still held, a new one is not emitted directly even if someone
    // listens; it queues behind them so that the order is kept.
    if (listening && m_pending.isEmpty()) {
        emit socketEvent(event);
        return;
    }
    // Typing and reconnect notices are only worth something at the moment they happen.
    if (event.type == QLatin1String("typing_start") || event.type == QLatin1String("typing_stop")
        || event.type == QLatin1String("reconnected"))
        return;
    // At the limit the oldest event gives way to the new one.
    if (m_pending.size() >= kPendingLimit) m_pending.removeFirst();
    m_pending.append(event);
    if (listening) scheduleFlush();
}

// Qt calls this when a listener connects. The held events follow through the event loop and not
// from within the connect call, so the listener can finish its own set-up first.
void SocketService::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&SocketService::socketEvent)) scheduleFlush();
    QObject::connectNotify(signal);
}

void SocketService::scheduleFlush()
{
    // The flag allows one queued flush at a time, however many events or listeners ask for it.
    if (m_flushScheduled || m_pending.isEmpty()) return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &SocketService::flushPending, Qt::QueuedConnection);
}

void SocketService::flushPending()
{
    // Cleared before anything is emitted, so that events held during this run can schedule another
    // flush.
    m_flushScheduled = false;
    if (m_closed) return;
    // The list is moved out first, since a listener may call back into the service and change
    // m_pending during the loop.
    const QList<SocketEvent> taken = std::exchange(m_pending, {});
    for (const SocketEvent &event : taken) {
        if (m_closed) return;
        emit socketEvent(event);
    }
}

bool SocketService::canEmit() const { return m_socket && m_socket->isConnected(); }

bool SocketService::isConnected() const { return canEmit(); }

// A user source given in the configuration takes the place of MyDevice. An empty id counts as no
// user, so no caller sends or stores anything under an empty name.
std::optional<QString> SocketService::currentUserId() const
{
    const std::optional<QString> id = m_config.userId ? m_config.userId() : MyDevice::userId();
    if (!id || id->isEmpty()) return std::nullopt;
    return id;
}

// False means that the message was neither sent nor kept, so the caller still has to hold on to
// it. A known user id replaces any userId already in the message.
bool SocketService::emitMessage(const QJsonObject &message)
{
    if (!canEmit()) return false;
    QJsonObject payload = message;
    if (const auto userId = currentUserId()) payload.insert(QStringLiteral("userId"), *userId);
    m_socket->emitEvent(QStringLiteral("send_message"), {payload});
    return true;
}

void SocketService::emitVotePoll(const QString &messageId, int optionIndex, const QString &userId)
{
    // Kept under the voter's own id, so sendKeptVotes sends it at a later connection only while
    // that user is the current one.
    if (!canEmit()) {
        pending_votes::keep(userId, {messageId, optionIndex});
        return;
    }
    m_socket->emitEvent(QStringLiteral("vote_poll"), {QJsonObject{
                                                         {QStringLiteral("messageId"), messageId},
                                                         {QStringLiteral("optionIndex"), optionIndex},
                                                         {QStringLiteral("userId"), userId},
                                                     }});
}

void SocketService::sendTypingStart(const QString &chatId)
{
    // Typing notices are dropped while offline, as they would mean nothing once the connection is
    // back.
    if (!canEmit()) return;
    m_socket->emitEvent(QStringLiteral("typing_start"), {QJsonObject{{QStringLiteral("channelId"), chatId}}});
}

void SocketService::sendTypingStop(const QString &chatId)
{
    if (!canEmit()) return;
    m_socket->emitEvent(QStringLiteral("typing_stop"), {QJsonObject{{QStringLiteral("channelId"), chatId}}});
}

#include "moc_socket_service.cpp"
