#pragma once

#include "core/constants/settings.h"
#include "core/socket/reconnection_backoff.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class Clock;
class QWebSocket;

struct SocketIoOptions {
    // Engine.IO endpoint path on the host; the namespace comes from the URL's path.
    QString path = QStringLiteral("/socket.io");
    // Extra query parameters of the handshake, in order.
    QList<QPair<QString, QString>> query;
    // The handshake auth map, sent with the namespace connect packet.
    QJsonObject auth;
    // Connect as soon as the client exists.
    bool autoConnect = true;
    bool reconnection = true;
    // Attempts after a lost or failed connection, then reconnectFailed();
    // negative means no limit. Bounded by default (its setting, 10 unless
    // given): a dead endpoint must end in an error the owner can show, not in
    // retries for ever.
    int reconnectionAttempts = Settings::socketReconnectionAttempts();
    int reconnectionDelayMs = 1000;
    int reconnectionDelayMaxMs = 5000;
    double randomizationFactor = 0.5;
    // From opening the transport to the namespace connect answer.
    int timeoutMs = 20000;
    // The largest message taken from the peer, in bytes.
    qint64 maxIncomingMessageBytes = Settings::socketMessageLimitBytes();
    // Tests pin the jitter; the default is uniform random.
    ReconnectionBackoff::Random random;
    // Where the wait before a reconnection runs; null is the default clock.
    Clock *clock = nullptr;
};

// One event the peer sent, and the way to answer it when it asked for an
// acknowledgement (only the first answer goes out).
class SocketIoEvent {
public:
    QString name;
    QJsonArray args;

    QJsonValue first() const { return args.isEmpty() ? QJsonValue(QJsonValue::Undefined) : args.at(0); }
    bool wantsAck() const { return bool(m_ack); }
    void ack(const QJsonArray &reply = {}) const;

private:
    friend class SocketIoClient;
    std::shared_ptr<std::function<void(const QJsonArray &)>> m_ack;
};

// The answer to an emit that asked for an acknowledgement: the peer's
// arguments, or why none came ("timeout", "disconnected").
struct SocketIoAck {
    QJsonArray args;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// A Socket.IO client for one namespace over its own Engine.IO 4 connection
// (WebSocket transport only). Every client opens a connection of its own,
// never shared with another client to the same host.
//
// Lifecycle notifications are signals; server events reach handlers added
// with on()/once(). Events emitted while not connected wait in a send buffer
// and go out, in order, as soon as the namespace is connected. After a lost
// connection the client reconnects by itself when asked to, with back-off and
// jitter; after the server disconnected the namespace, refused the connect or
// close() was called, it stays closed until open().
//
// Frames that do not parse are dropped and logged; they never end the
// connection. Everything runs on the thread that owns the client.
class SocketIoClient : public QObject {
    Q_OBJECT
public:
    enum class State { idle, connecting, connected, waitingToReconnect };
    Q_ENUM(State)

    using EventHandler = std::function<void(const SocketIoEvent &)>;
    using AckCallback = std::function<void(const SocketIoAck &)>;

    // `url`: http, https, ws or wss; its path names the namespace ("/" when empty),
    // its query items are sent with the handshake before the options' query.
    explicit SocketIoClient(const QUrl &url, SocketIoOptions options = {}, QObject *parent = nullptr);
    ~SocketIoClient() override;

    // The clock of every client whose options name none (null: the system's);
    // a test hands one that need not wait out the back-off.
    static void setDefaultClock(Clock *clock);

    // Starts connecting when idle; does nothing while connecting, connected or
    // waiting for a scheduled reconnection.
    void open();
    // Leaves the namespace and closes the connection; no reconnection follows.
    void close();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::connected; }
    // Frames the server sent that this client could not take (malformed,
    // unexpected or of a kind it does not speak), since it was made.
    int droppedFrames() const { return m_droppedFrames; }
    // The client connects or will reconnect by itself.
    bool isActive() const { return m_state != State::idle; }
    // The namespace session id while connected, else empty.
    QString id() const { return m_id; }
    QString nsp() const { return m_nsp; }
    // Where the transport connects (for diagnostics: carries no query).
    QUrl endpoint() const;

    quint64 on(const QString &event, EventHandler handler);
    quint64 once(const QString &event, EventHandler handler);
    // Removes every handler of the event, or the one handler with this id.
    void off(const QString &event);
    void off(quint64 handlerId);
    void offAll();
    bool hasListeners(const QString &event) const;

    void emitEvent(const QString &event, const QJsonArray &args = {});
    // `timeoutMs` 0 waits as long as the connection lasts.
    void emitWithAck(const QString &event, const QJsonArray &args, AckCallback callback, int timeoutMs = 0);

signals:
    void connected();
    void disconnected(const QString &reason);
    // The server refused the namespace ({"message", "data"}), or the
    // connection could not be made ({"message": reason}).
    void connectError(const QJsonObject &error);
    void reconnectAttempt(int attempt);
    // A reconnection reached the server; `connected` follows once the
    // namespace answers.
    void reconnected(int attempt);
    void reconnectError(const QString &reason);
    void reconnectFailed();

private:
    struct Listener {
        quint64 id;
        QString event;
        EventHandler handler;
        bool once;
    };
    struct PendingAck {
        AckCallback callback;
        QTimer *timer = nullptr;
        bool sent = false;
    };

    void startTransport();
    void onTextFrame(quint64 generation, const QString &frame);
    void onBinaryFrame(quint64 generation);
    void onTransportClosed(quint64 generation, const QString &reason);
    void onEngineOpen(const QString &data);
    void onSocketPacket(const QString &data);
    void onNamespaceConnected(const QJsonValue &data);
    void onConnectRefused(const QJsonValue &data);
    void onServerDisconnect();
    void dispatchEvent(qint64 connection, const QJsonArray &payload, std::optional<qint64> ackId);
    void onAck(qint64 id, const QJsonArray &args);
    void handleConnectionLoss(const QString &reason);
    void scheduleReconnect();
    void reconnectNow();
    void cancelReconnect();
    void sendPacketText(const QString &packetText);
    void sendOrBuffer(const QString &packetText, std::optional<qint64> ackId);
    void flushSendBuffer();
    void failAcks(bool includeUnsent, const QString &error);
    void finishAck(qint64 id, const SocketIoAck &result);
    void retireTransport(bool graceful);
    void dropFrame(const QString &reason);
    void resetPingTimer();

    QUrl m_base;
    QString m_nsp;
    QList<QPair<QString, QString>> m_urlQuery;
    SocketIoOptions m_options;
    ReconnectionBackoff m_backoff;

    State m_state = State::idle;
    QWebSocket *m_ws = nullptr;
    quint64 m_generation = 0;   // of the transport; late signals of an old one are ignored
    qint64 m_connection = 0;    // of the namespace connection; acks belong to one
    bool m_engineOpen = false;
    bool m_reconnecting = false;
    bool m_closedByClient = false;
    int m_pingIntervalMs = 0;
    int m_droppedFrames = 0;
    int m_pingTimeoutMs = 0;
    QString m_id;

    QTimer m_pingTimer;
    QTimer m_connectTimer;
    Clock &m_clock;
    quint64 m_reconnectCall = 0; // the scheduled reconnection on m_clock, or 0

    QList<Listener> m_listeners;
    quint64 m_nextListenerId = 1;
    QList<QPair<QString, std::optional<qint64>>> m_sendBuffer;
    QHash<qint64, PendingAck> m_acks;
    qint64 m_nextAckId = 0;
};
