/*
 * Runs one Socket.IO session over one QWebSocket at a time: each text frame is decoded first as an
 * Engine.IO packet, then, if it carries a message, as a Socket.IO packet that ends in listeners,
 * ack callbacks or signals. open() starts a transport, the server's handshake makes onEngineOpen()
 * ask for the namespace, and the answer makes onNamespaceConnected() send what waited in the
 * buffer. Lost transports and time-outs meet in handleConnectionLoss(), which may schedule another
 * attempt, while a refusal, a server disconnect or close() leaves the client idle. Signals and
 * callbacks may close, reopen or delete the client, so code that goes on after them checks a
 * QPointer, the state or the generation first.
 */
#include "core/socket/socketio_client.h"

#include "core/socket/socketio_protocol.h"
#include "network/http_client.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <utility>

namespace {

// A graceful close waits this long for the peer's answer before the socket is dropped.
constexpr int kCloseGraceMs = 2000;

// A scheme other than https or wss, even an empty one, becomes ws, so an unknown scheme is not
// taken for an encrypted one. open() judges the address that results.
QString schemeForTransport(const QString &scheme)
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return QStringLiteral("wss");
    return QStringLiteral("ws");
}

// "socket.io" and "/socket.io" both become "/socket.io/", and an empty path becomes a single "/",
// since the slash put in front also counts as the one at the end.
QString normalisedPath(QString path)
{
    if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/'))) path.append(QLatin1Char('/'));
    return path;
}

// Turns "a+b&c" into "a%2Bb%26c". The result is plain ASCII, so fromLatin1 loses nothing.
QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

sio::Packet packetOf(sio::PacketType type, const QString &nsp, std::optional<qint64> id = std::nullopt,
                     const QJsonValue &data = QJsonValue(QJsonValue::Undefined))
{
    sio::Packet packet;
    packet.type = type;
    packet.nsp = nsp;
    packet.id = id;
    packet.data = data;
    return packet;
}

// Not owned, and read only by the constructor: a change reaches clients made later, not those that
// already hold a clock.
Clock *g_defaultClock = nullptr;

} // namespace

void SocketIoClient::setDefaultClock(Clock *clock) { g_defaultClock = clock; }

// Does nothing when the peer asked for no answer. Copies of an event share one function, so a
// handler may keep a copy and answer later, and still only one answer goes out among them all.
void SocketIoEvent::ack(const QJsonArray &reply) const
{
    if (m_ack) (*m_ack)(reply);
}

// m_backoff and m_clock are built from m_options, which works because the class declares m_options
// before both; keep that order. The clock is held by reference and has to outlive the client.
SocketIoClient::SocketIoClient(const QUrl &url, SocketIoOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_backoff(m_options.reconnectionDelayMs, m_options.reconnectionDelayMaxMs,
                m_options.randomizationFactor, m_options.random)
    , m_clock(m_options.clock ? *m_options.clock : g_defaultClock ? *g_defaultClock : Clock::system())
{
    // Only scheme, host and port go into m_base, so endpoint() shows neither the query nor a user
    // name or password written in the URL.
    m_base.setScheme(schemeForTransport(url.scheme()));
    m_base.setHost(url.host());
    if (url.port() != -1) m_base.setPort(url.port());
    // The URL's path is the namespace, not the endpoint path: "/chat//" becomes "/chat", while "/"
    // and an empty path both become "/".
    QString nsp = url.path();
    while (nsp.size() > 1 && nsp.endsWith(QLatin1Char('/'))) nsp.chop(1);
    m_nsp = nsp.isEmpty() ? QStringLiteral("/") : nsp;
    // Taken fully decoded because startTransport() encodes each item itself; an item kept as "%20"
    // would leave as "%2520".
    m_urlQuery = QUrlQuery(url).queryItems(QUrl::FullyDecoded);

    m_pingTimer.setSingleShot(true);
    m_connectTimer.setSingleShot(true);
    connect(&m_pingTimer, &QTimer::timeout, this, [this] { handleConnectionLoss(QStringLiteral("ping timeout")); });
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { handleConnectionLoss(QStringLiteral("timeout")); });

    if (m_options.autoConnect) open();
}

SocketIoClient::~SocketIoClient()
{
    // No callbacks from here on: their owners may be going away too.
    m_closedByClient = true;
    // Has to come before retireTransport(), which clears m_ws. The graceful close there lets the
    // packet still be written after this object is gone.
    if (m_ws && m_state == State::connected)
        sendPacketText(sio::encodePacket(packetOf(sio::PacketType::disconnect, m_nsp)));
    cancelReconnect();
    retireTransport(true);
}

QUrl SocketIoClient::endpoint() const
{
    QUrl url = m_base;
    url.setPath(normalisedPath(m_options.path));
    return url;
}

void SocketIoClient::open()
{
    if (m_state != State::idle) return;
    if (const std::optional<QString> problem = insecureAddressProblem(endpoint())) {
        // Never sent in clear: the handshake carries the user's id and auth.
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketIoClient: ") + *problem);
        // Queued because the constructor may call open(): emitted directly, the signal would fire
        // before the owner could connect to it. With this object as context, the call is dropped
        // if the client is deleted first.
        QMetaObject::invokeMethod(this, [this, message = *problem] {
            emit connectError(QJsonObject{{QStringLiteral("message"), message}});
        }, Qt::QueuedConnection);
        return;
    }
    // Without clearing the mark left by an earlier close(), handleConnectionLoss() would not
    // schedule reconnections for the new session.
    m_closedByClient = false;
    m_reconnecting = false;
    m_backoff.reset();
    startTransport();
}

void SocketIoClient::close()
{
    m_closedByClient = true;
    cancelReconnect();
    m_connectTimer.stop();
    m_pingTimer.stop();
    // Remembered because the state is overwritten below; disconnected() is emitted only for a
    // session that had been connected.
    const bool wasConnected = m_state == State::connected;
    if (m_ws && wasConnected)
        sendPacketText(sio::encodePacket(packetOf(sio::PacketType::disconnect, m_nsp)));
    retireTransport(true);
    m_state = State::idle;
    m_id.clear();
    m_reconnecting = false;
    m_backoff.reset();
    m_sendBuffer.clear();

    QPointer<SocketIoClient> self(this);
    // Unsent acknowledgements fail too, since their packets were just cleared from the buffer and
    // can no longer be answered. The state is already idle, so a callback may call open() again.
    failAcks(true, QStringLiteral("disconnected"));
    if (!self) return;
    if (wasConnected) emit disconnected(QStringLiteral("io client disconnect"));
}

void SocketIoClient::startTransport()
{
    retireTransport(false);
    // Each handler below captures this number, so a late signal of an earlier socket is told
    // apart. On a new client the first transport gets 1, its loss raises the counter to 2 and the
    // next transport gets 3; a handler still holding 1 is ignored.
    const quint64 generation = ++m_generation;
    m_engineOpen = false;
    m_id.clear();
    m_state = State::connecting;

    m_ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Over the limit the socket closes with "too much data" and reconnects;
    // nothing past it is ever held.
    m_ws->setMaxAllowedIncomingMessageSize(quint64(std::max<qint64>(1, m_options.maxIncomingMessageBytes)));
    // Both limits are raised to at least 1 before the cast, as a negative one would turn into a
    // huge quint64.
    m_ws->setMaxAllowedIncomingFrameSize(quint64(std::max<qint64>(1, m_options.maxIncomingMessageBytes)));
    connect(m_ws, &QWebSocket::textMessageReceived, this,
            [this, generation](const QString &frame) { onTextFrame(generation, frame); });
    connect(m_ws, &QWebSocket::binaryMessageReceived, this,
            [this, generation](const QByteArray &) { onBinaryFrame(generation); });
    connect(m_ws, &QWebSocket::disconnected, this,
            [this, generation] { onTransportClosed(generation, QStringLiteral("transport close")); });
    // One failure can raise both error and disconnected. The first to arrive retires the socket
    // and the other finds a newer generation, so the loss is handled once.
    connect(m_ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, generation](QAbstractSocket::SocketError) {
                onTransportClosed(generation, QStringLiteral("transport error"));
            });

    QUrl url = endpoint();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    // Values are encoded here so that '+', '&', '=' and '%' reach the server as written.
    for (const auto &[key, value] : std::as_const(m_urlQuery))
        query.addQueryItem(percentEncoded(key), percentEncoded(value));
    // addQueryItem appends and does not replace, so a key found in both the URL and the options is
    // sent twice, the URL's first.
    for (const auto &[key, value] : std::as_const(m_options.query))
        query.addQueryItem(percentEncoded(key), percentEncoded(value));
    url.setQuery(query);

    // Goes on running after the Engine.IO handshake, so a server that opens the transport but
    // leaves the namespace request unanswered still ends in "timeout".
    m_connectTimer.start(std::max(1, m_options.timeoutMs));
    m_ws->open(url);
}

void SocketIoClient::onTransportClosed(quint64 generation, const QString &reason)
{
    if (generation != m_generation || !m_ws) return;
    handleConnectionLoss(reason);
}

void SocketIoClient::onBinaryFrame(quint64 generation)
{
    if (generation != m_generation) return;
    dropFrame(QStringLiteral("binary frames are not supported"));
}

void SocketIoClient::onTextFrame(quint64 generation, const QString &frame)
{
    if (generation != m_generation || !m_ws) return;
    QString reason;
    const auto packet = sio::decodeEnginePacket(frame, &reason);
    if (!packet) {
        dropFrame(reason);
        return;
    }
    switch (packet->type) {
    case sio::EnginePacketType::open:
        if (m_engineOpen) {
            dropFrame(QStringLiteral("second handshake"));
            return;
        }
        onEngineOpen(packet->data);
        return;
    // Treated like a lost transport, so a reconnection may follow; a Socket.IO disconnect packet
    // goes to onServerDisconnect() instead, which schedules none.
    case sio::EnginePacketType::close:
        handleConnectionLoss(QStringLiteral("transport close"));
        return;
    case sio::EnginePacketType::ping:
        if (!m_engineOpen) {
            dropFrame(QStringLiteral("ping before the handshake"));
            return;
        }
        // In Engine.IO 4 the server pings and the client answers, so the arrival of a ping is what
        // proves the link alive. The pong carries the ping's data back.
        resetPingTimer();
        m_ws->sendTextMessage(sio::encodeEnginePacket(sio::EnginePacketType::pong, packet->data));
        return;
    case sio::EnginePacketType::message:
        if (!m_engineOpen) {
            dropFrame(QStringLiteral("message before the handshake"));
            return;
        }
        onSocketPacket(packet->data);
        return;
    case sio::EnginePacketType::pong:
    case sio::EnginePacketType::upgrade:
    case sio::EnginePacketType::noop:
        return;
    }
}

void SocketIoClient::onEngineOpen(const QString &data)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data.toUtf8(), &error);
    const QJsonObject handshake = doc.object();
    // The default of -1 makes a missing or non-numeric value fail the same `<= 0` test as a bad
    // number.
    const double interval = handshake.value(QStringLiteral("pingInterval")).toDouble(-1);
    const double timeout = handshake.value(QStringLiteral("pingTimeout")).toDouble(-1);
    // The cap of one day each keeps the sum taken in resetPingTimer() within int: at most
    // 86,400,000 + 86,400,000 = 172,800,000 ms.
    if (error.error != QJsonParseError::NoError || !doc.isObject()
        || !handshake.value(QStringLiteral("sid")).isString() || interval <= 0 || timeout <= 0
        || interval > 24 * 3600 * 1000.0 || timeout > 24 * 3600 * 1000.0) {
        dropFrame(QStringLiteral("invalid handshake"));
        // dropFrame() only counts and logs. Without a usable handshake the session cannot go on,
        // so the transport is given up here as well.
        handleConnectionLoss(QStringLiteral("parse error"));
        return;
    }
    m_engineOpen = true;
    m_pingIntervalMs = static_cast<int>(interval);
    m_pingTimeoutMs = static_cast<int>(timeout);
    resetPingTimer();

    if (m_reconnecting) {
        // Read before reset() clears the count, so that the signal can still report which attempt
        // got through.
        const int attempt = m_backoff.attempts();
        m_reconnecting = false;
        m_backoff.reset();
        const quint64 generation = m_generation;
        QPointer<SocketIoClient> self(this);
        emit reconnected(attempt);
        // A handler may have closed the client or even opened it again. In that case m_ws can be a
        // new socket whose handshake has not arrived, and the connect packet below must not go to
        // it.
        if (!self || generation != m_generation || !m_ws) return;
    }

    sio::Packet connectPacket = packetOf(sio::PacketType::connect, m_nsp);
    if (!m_options.auth.isEmpty()) connectPacket.data = m_options.auth;
    sendPacketText(sio::encodePacket(connectPacket));
}

void SocketIoClient::onSocketPacket(const QString &data)
{
    QString reason;
    const auto packet = sio::decodePacket(data, &reason);
    if (!packet) {
        dropFrame(reason);
        return;
    }
    if (packet->nsp != m_nsp) {
        dropFrame(QStringLiteral("packet for another namespace"));
        return;
    }
    switch (packet->type) {
    case sio::PacketType::connect:
        if (m_state == State::connected) {
            dropFrame(QStringLiteral("second connect answer"));
            return;
        }
        onNamespaceConnected(packet->data);
        return;
    case sio::PacketType::connectError:
        if (m_state == State::connected) {
            dropFrame(QStringLiteral("connect error while connected"));
            return;
        }
        onConnectRefused(packet->data);
        return;
    case sio::PacketType::disconnect:
        onServerDisconnect();
        return;
    case sio::PacketType::event:
        if (m_state != State::connected) {
            dropFrame(QStringLiteral("event before the namespace connected"));
            return;
        }
        dispatchEvent(m_connection, packet->data.toArray(), packet->id);
        return;
    case sio::PacketType::ack:
        // Tests whether an id is present, not its value: 0 is the first id emitWithAck() hands out
        // and is valid.
        if (!packet->id) {
            dropFrame(QStringLiteral("acknowledgement without id"));
            return;
        }
        onAck(*packet->id, packet->data.toArray());
        return;
    case sio::PacketType::binaryEvent:
    case sio::PacketType::binaryAck:
        dropFrame(QStringLiteral("binary payloads are not supported"));
        return;
    }
}

void SocketIoClient::onNamespaceConnected(const QJsonValue &data)
{
    const QJsonValue sid = data.toObject().value(QStringLiteral("sid"));
    // An answer without a session id is handled as a refusal, so the client goes idle and does not
    // retry.
    if (!sid.isString() || sid.toString().isEmpty()) {
        dropFrame(QStringLiteral("connect answer without session id"));
        onConnectRefused(QJsonObject{{QStringLiteral("message"), QStringLiteral("invalid connect answer")}});
        return;
    }
    m_connectTimer.stop();
    m_state = State::connected;
    m_id = sid.toString();
    // Makes the ack functions of events from earlier connections stale; they compare against this
    // number before sending.
    ++m_connection;
    // As Socket.IO clients do: what waited goes out before the connect handlers
    // run, so their own emits follow it.
    flushSendBuffer();
    emit connected();
}

// Ends the attempt without a retry. m_sendBuffer is left as it is, so what waited there goes out
// if a later open() succeeds.
void SocketIoClient::onConnectRefused(const QJsonValue &data)
{
    const QJsonObject error = data.isObject()
        ? data.toObject()
        : QJsonObject{{QStringLiteral("message"), data.toString()}};
    m_connectTimer.stop();
    m_pingTimer.stop();
    retireTransport(true);
    m_state = State::idle;
    m_id.clear();
    m_reconnecting = false;
    m_backoff.reset();
    // A refusal is the server's answer to these credentials: retrying them
    // unchanged would only be refused again, so the owner decides.
    emit connectError(error);
}

void SocketIoClient::onServerDisconnect()
{
    const bool wasConnected = m_state == State::connected;
    m_connectTimer.stop();
    m_pingTimer.stop();
    retireTransport(true);
    m_state = State::idle;
    m_id.clear();
    m_reconnecting = false;
    m_backoff.reset();
    QPointer<SocketIoClient> self(this);
    // Only acknowledgements whose packet was sent fail here. The others still wait with their
    // packets in m_sendBuffer for the next connection.
    failAcks(false, QStringLiteral("disconnected"));
    if (!self) return;
    // A disconnect packet can arrive before the namespace answered. No connected() was emitted
    // then, so the owner hears connectError() and not an unmatched disconnected().
    if (wasConnected) emit disconnected(QStringLiteral("io server disconnect"));
    else emit connectError(QJsonObject{{QStringLiteral("message"), QStringLiteral("io server disconnect")}});
}

void SocketIoClient::dispatchEvent(qint64 connection, const QJsonArray &payload, std::optional<qint64> ackId)
{
    SocketIoEvent event;
    // The first item is the event's name and the rest are its arguments: ["typing", "c1", 2] gives
    // the name "typing" and the arguments ["c1", 2].
    event.name = payload.at(0).toString();
    for (qsizetype i = 1; i < payload.size(); ++i) event.args.append(payload.at(i));
    if (ackId) {
        QPointer<SocketIoClient> self(this);
        // Lives outside the lambda, whose captures are const, so that the first answer can set it
        // and later ones see it.
        auto sent = std::make_shared<bool>(false);
        const QString nsp = m_nsp;
        const qint64 id = *ackId;
        event.m_ack = std::make_shared<std::function<void(const QJsonArray &)>>(
            [self, sent, connection, nsp, id](const QJsonArray &reply) {
                if (*sent) return;
                *sent = true;
                // Ack ids belong to one connection; after a reconnect the peer forgot them.
                if (!self || !self->isConnected() || self->m_connection != connection) return;
                self->sendPacketText(sio::encodePacket(packetOf(sio::PacketType::ack, nsp, id, reply)));
            });
    }

    struct Call {
        quint64 id;
        EventHandler handler;
        bool once;
    };
    // Handlers may add or remove listeners while they run, so the matching ones are copied first;
    // one added meanwhile does not get this event. A once() listener is erased before it is
    // called, so a further event that arrives while its handler runs cannot call it twice.
    QList<Call> calls;
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if (it->event != event.name) {
            ++it;
            continue;
        }
        calls.append({it->id, it->handler, it->once});
        if (it->once) it = m_listeners.erase(it);
        else ++it;
    }

    QPointer<SocketIoClient> self(this);
    for (const Call &call : std::as_const(calls)) {
        if (!self) return;
        // A handler removed by an earlier handler of the same event no longer runs.
        if (!call.once) {
            const bool registered = std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                                                [&](const Listener &l) { return l.id == call.id; });
            if (!registered) continue;
        }
        call.handler(event);
    }
}

void SocketIoClient::onAck(qint64 id, const QJsonArray &args)
{
    if (!m_acks.contains(id)) {
        dropFrame(QStringLiteral("acknowledgement nobody waits for"));
        return;
    }
    finishAck(id, SocketIoAck{args, {}});
}

void SocketIoClient::finishAck(qint64 id, const SocketIoAck &result)
{
    auto it = m_acks.find(id);
    if (it == m_acks.end()) return;
    // Taken out of the table before the callback runs. The callback may then emit or delete the
    // client, and a late answer or time-out for the same id finds nothing to finish.
    PendingAck pending = std::move(*it);
    m_acks.erase(it);
    // Not deleted directly, since this may run inside the timer's own timeout signal.
    if (pending.timer) pending.timer->deleteLater();
    if (pending.callback) pending.callback(result);
}

// The ids are collected first because callbacks may change m_acks while it is being walked. With
// includeUnsent false, entries whose packet is still buffered are spared.
void SocketIoClient::failAcks(bool includeUnsent, const QString &error)
{
    QList<qint64> ids;
    for (auto it = m_acks.cbegin(); it != m_acks.cend(); ++it)
        if (it->sent || includeUnsent) ids.append(it.key());
    // QHash has no useful order; sorting makes the callbacks run in the order of the emits, so 2,
    // 0, 1 fail as 0, 1, 2.
    std::sort(ids.begin(), ids.end());
    QPointer<SocketIoClient> self(this);
    for (qint64 id : std::as_const(ids)) {
        if (!self) return;
        finishAck(id, SocketIoAck{{}, error});
    }
}

void SocketIoClient::handleConnectionLoss(const QString &reason)
{
    const bool wasConnected = m_state == State::connected;
    // True only from reconnectNow() until the server's handshake, so reconnectError() reports
    // retries that failed before reaching that point.
    const bool wasReconnecting = m_reconnecting;
    m_connectTimer.stop();
    m_pingTimer.stop();
    // Not graceful: the link is taken for dead, so there is no answer to wait for.
    retireTransport(false);
    m_state = State::idle;
    m_id.clear();
    m_engineOpen = false;

    QPointer<SocketIoClient> self(this);
    if (wasConnected) {
        failAcks(false, QStringLiteral("disconnected"));
        if (!self) return;
        emit disconnected(reason);
    } else {
        emit connectError(QJsonObject{{QStringLiteral("message"), reason}});
        if (!self) return;
        if (wasReconnecting) emit reconnectError(reason);
    }
    if (!self || m_state != State::idle) return; // a handler closed or reopened it
    // A handler that called close() also leaves the state idle and so passes the check above;
    // m_closedByClient is what stops the retry then.
    if (m_options.reconnection && !m_closedByClient) scheduleReconnect();
    else m_reconnecting = false;
}

void SocketIoClient::scheduleReconnect()
{
    // Checked before another delay is drawn. A limit of 0 gives reconnectFailed() at the first
    // loss, as 0 >= 0, and a negative limit skips the test.
    if (m_options.reconnectionAttempts >= 0 && m_backoff.attempts() >= m_options.reconnectionAttempts) {
        m_backoff.reset();
        m_reconnecting = false;
        m_state = State::idle;
        emit reconnectFailed();
        return;
    }
    const int delay = m_backoff.nextDelayMs();
    m_state = State::waitingToReconnect;
    cancelReconnect();
    m_reconnectCall = m_clock.callLater(delay, this, [this] {
        // The call has run, so its handle is cleared before anything else; otherwise
        // cancelReconnect() would try to cancel a finished call.
        m_reconnectCall = 0;
        reconnectNow();
    });
}

void SocketIoClient::reconnectNow()
{
    if (m_state != State::waitingToReconnect) return;
    m_reconnecting = true;
    QPointer<SocketIoClient> self(this);
    emit reconnectAttempt(m_backoff.attempts());
    // A reconnectAttempt() handler may have called close(), which leaves the state idle, or
    // deleted the client; no transport may be started then.
    if (!self || m_state != State::waitingToReconnect) return;
    startTransport();
}

void SocketIoClient::cancelReconnect()
{
    if (m_reconnectCall == 0) return;
    m_clock.cancel(m_reconnectCall);
    m_reconnectCall = 0;
}

void SocketIoClient::sendPacketText(const QString &packetText)
{
    if (!m_ws) return;
    m_ws->sendTextMessage(sio::encodeEnginePacket(sio::EnginePacketType::message, packetText));
}

// Buffers the encoded text together with its ack id, so that flushSendBuffer() can mark the
// acknowledgement as sent once the packet leaves. That mark decides whether failAcks(false) ends
// it after a loss.
void SocketIoClient::sendOrBuffer(const QString &packetText, std::optional<qint64> ackId)
{
    if (m_state != State::connected) {
        m_sendBuffer.append({packetText, ackId});
        return;
    }
    sendPacketText(packetText);
    if (ackId) {
        auto it = m_acks.find(*ackId);
        if (it != m_acks.end()) it->sent = true;
    }
}

void SocketIoClient::flushSendBuffer()
{
    // The buffer is emptied before sending, so a later connection does not send the same packets
    // again.
    const auto buffered = std::exchange(m_sendBuffer, {});
    for (const auto &[packetText, ackId] : buffered) {
        sendPacketText(packetText);
        if (ackId) {
            auto it = m_acks.find(*ackId);
            if (it != m_acks.end()) it->sent = true;
        }
    }
}

void SocketIoClient::retireTransport(bool graceful)
{
    if (!m_ws) return;
    QWebSocket *ws = std::exchange(m_ws, nullptr);
    ++m_generation;
    // Has to come before close() or abort(): both can emit disconnected, which would be taken for
    // a lost connection. The raised generation also covers calls that still hold the old number.
    ws->disconnect(this);
    // Without a parent the socket outlives the client, which the graceful close needs when the
    // destructor calls this.
    ws->setParent(nullptr);
    if (graceful && ws->state() == QAbstractSocket::ConnectedState) {
        // Deleting the socket now would drop the frames still being written
        // (a leave or disconnect packet); it goes once the peer has answered.
        connect(ws, &QWebSocket::disconnected, ws, &QObject::deleteLater);
        QTimer::singleShot(kCloseGraceMs, ws, [ws] {
            ws->abort();
            ws->deleteLater();
        });
        ws->close();
    } else {
        ws->abort();
        // Deleted later because this often runs inside a signal of that same socket.
        ws->deleteLater();
    }
}

void SocketIoClient::dropFrame(const QString &reason)
{
    ++m_droppedFrames;
    LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketIoClient: dropped a frame from %1%2 (%3)")
                                   .arg(m_base.host(), m_nsp == QLatin1String("/") ? QString() : m_nsp, reason));
}

void SocketIoClient::resetPingTimer()
{
    // With an interval of 25000 and a time-out of 20000, the connection counts as lost after 45000
    // ms without a ping. Other frames do not restart the timer.
    m_pingTimer.start(m_pingIntervalMs + m_pingTimeoutMs);
}

// on() and once() draw from one counter that starts at 1, so an id names a single registration.
// The same handler added twice gets two ids and runs twice.
quint64 SocketIoClient::on(const QString &event, EventHandler handler)
{
    const quint64 id = m_nextListenerId++;
    m_listeners.append({id, event, std::move(handler), false});
    return id;
}

quint64 SocketIoClient::once(const QString &event, EventHandler handler)
{
    const quint64 id = m_nextListenerId++;
    m_listeners.append({id, event, std::move(handler), true});
    return id;
}

void SocketIoClient::off(const QString &event)
{
    m_listeners.removeIf([&](const Listener &l) { return l.event == event; });
}

void SocketIoClient::off(quint64 handlerId)
{
    m_listeners.removeIf([&](const Listener &l) { return l.id == handlerId; });
}

void SocketIoClient::offAll() { m_listeners.clear(); }

bool SocketIoClient::hasListeners(const QString &event) const
{
    return std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                       [&](const Listener &l) { return l.event == event; });
}

void SocketIoClient::emitEvent(const QString &event, const QJsonArray &args)
{
    if (event.isEmpty() || sio::isReservedEventName(event)) {
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketIoClient: \"%1\" is not an event name a client may send").arg(event));
        return;
    }
    // The name goes first and the arguments follow one by one: "typing" with ["c1", 2] is sent as
    // ["typing", "c1", 2]. An argument that is itself an array stays one item.
    QJsonArray payload{event};
    for (const QJsonValue &arg : args) payload.append(arg);
    sendOrBuffer(sio::encodePacket(packetOf(sio::PacketType::event, m_nsp, std::nullopt, payload)), std::nullopt);
}

void SocketIoClient::emitWithAck(const QString &event, const QJsonArray &args, AckCallback callback, int timeoutMs)
{
    if (event.isEmpty() || sio::isReservedEventName(event)) {
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketIoClient: \"%1\" is not an event name a client may send").arg(event));
        // Runs the callback before emitWithAck() returns, unlike an answer or a time-out.
        if (callback) callback(SocketIoAck{{}, QStringLiteral("invalid event name")});
        return;
    }
    const qint64 id = m_nextAckId++;
    PendingAck pending{std::move(callback), nullptr, false};
    if (timeoutMs > 0) {
        pending.timer = new QTimer(this);
        pending.timer->setSingleShot(true);
        connect(pending.timer, &QTimer::timeout, this, [this, id] {
            // A packet that never left is taken back, as the answer no longer matters.
            m_sendBuffer.removeIf([id](const auto &entry) { return entry.second == id; });
            finishAck(id, SocketIoAck{{}, QStringLiteral("timeout")});
        });
        // Counts from the emit and not from the sending, so time spent in the buffer is part of
        // it.
        pending.timer->start(timeoutMs);
    }
    // Has to be in the table before sendOrBuffer(), which looks the id up there to mark it as
    // sent.
    m_acks.insert(id, std::move(pending));

    QJsonArray payload{event};
    for (const QJsonValue &arg : args) payload.append(arg);
    sendOrBuffer(sio::encodePacket(packetOf(sio::PacketType::event, m_nsp, id, payload)), id);
}

#include "moc_socketio_client.cpp"
