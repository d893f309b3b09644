/*
 * Keeps one live-class room connected: it fetches a ticket over HTTP, opens a Socket.IO connection
 * with that ticket, joins the room and passes the room's events to the callbacks given at
 * construction. Every attempt runs through beginAttempt, whether it comes from a start, a manual
 * retry, a backoff timer, a return to the foreground or a rejected token. A generation counter,
 * raised by each attempt and by each deliberate close, makes late replies, timers and socket
 * events of an earlier attempt harmless. Two counters limit repetition: m_attempt for the backoff
 * and m_remintBudget for fetching a new ticket after an authentication problem.
 */
#include "view_model/live_class/live_class_socket.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/socket/socketio_client.h"
#include "network/failures.h"
#include "network/http_client.h"
#include "repository/course_repository.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace live_class_socket {

// These events are handed to m_onEvent under their own name with only their first argument,
// without being interpreted here. bindHandlers subscribes to each entry, so a name added here
// reaches the receiver without further wiring.
const QStringList forwardedEvents{
    QStringLiteral("userMsgBroadcast"),       QStringLiteral("privateMsgBroadcast"),
    QStringLiteral("messageHistoryResponse"), QStringLiteral("privateMessageHistoryResponse"),
    QStringLiteral("getMediaMessagesResponse"), QStringLiteral("messagePinned"),
    QStringLiteral("messageUnpinned"),        QStringLiteral("messageDeleted"),
    QStringLiteral("privateModeUpdate"),      QStringLiteral("streamUpdate"),
    QStringLiteral("streamEndOfBroadcast"),   QStringLiteral("urlUpdated"),
    QStringLiteral("userBanned"),             QStringLiteral("userUnbanned"),
    QStringLiteral("pollUpdate"),             QStringLiteral("pollEnded"),
    QStringLiteral("voteSuccess"),            QStringLiteral("reportUserSuccess")};

// All of these end in onDenialEvent, which goes by the code inside the payload; the event name is
// used just for its log lines.
const QStringList denialEvents{QStringLiteral("authzError"), QStringLiteral("userMsgError"),
                               QStringLiteral("privateMsgError"), QStringLiteral("voteError"),
                               QStringLiteral("reportUserError")};

// Objects and arrays become compact JSON, so that a payload takes one log line. An undefined value
// is written as null instead of leaving an empty gap in the message.
QString logForm(const QJsonValue &value)
{
    if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isUndefined()) return QStringLiteral("null");
    return value.toVariant().toString();
}

// The switch has no default label, so a compiler that warns about switches can point out a kind
// added later without a name. A value outside the enumeration yields an empty string.
QString failureKindName(LiveFailureKind kind)
{
    switch (kind) {
    case LiveFailureKind::notEntitled: return QStringLiteral("notEntitled");
    case LiveFailureKind::sessionExpired: return QStringLiteral("sessionExpired");
    case LiveFailureKind::authRejected: return QStringLiteral("authRejected");
    case LiveFailureKind::joinRejected: return QStringLiteral("joinRejected");
    case LiveFailureKind::insecureEndpoint: return QStringLiteral("insecureEndpoint");
    case LiveFailureKind::unreachable: return QStringLiteral("unreachable");
    }
    return {};
}

// Tells whether a failure only means that the request was given up. It looks through wrappers: an
// ApiStatusException whose cause is a TransportError of kind cancel counts as cancelled. The
// pointer must not be null, because rethrowing a null one is undefined; hence the test of cause()
// before the recursion.
bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TransportError &e) {
        return e.kind() == TransportErrorKind::cancel;
    } catch (const ApiStatusException &e) {
        if (e.pageLeft()) return true;
        return e.cause() && isCancellation(e.cause());
    } catch (...) {
    }
    return false;
}

} // namespace live_class_socket

namespace lcs = live_class_socket;

// ChatProvider exposes these strings to QML as connectionState, so changing one changes what the
// screens read.
QString liveConnectionStateName(LiveConnectionState state)
{
    switch (state) {
    case LiveConnectionState::idle: return QStringLiteral("idle");
    case LiveConnectionState::connecting: return QStringLiteral("connecting");
    case LiveConnectionState::minting: return QStringLiteral("minting");
    case LiveConnectionState::connected: return QStringLiteral("connected");
    case LiveConnectionState::backingOff: return QStringLiteral("backingOff");
    case LiveConnectionState::failed: return QStringLiteral("failed");
    }
    return {};
}

// For logs: a missing code is printed as null, so it can be told apart from an empty one.
QString LiveFailure::toString() const
{
    return QStringLiteral("LiveFailure{kind: %1, code: %2, message: %3}")
        .arg(lcs::failureKindName(kind), code.value_or(QStringLiteral("null")), message);
}

QString SocketDenial::toString() const
{
    return QStringLiteral("SocketDenial{code: %1, event: %2, reasons: [%3]}")
        .arg(code, event.value_or(QStringLiteral("null")), reasons.join(QStringLiteral(", ")));
}

// Only stores the callbacks; nothing connects before start(). Each callback may be empty, since
// every call to one is preceded by a test.
LiveClassSocket::LiveClassSocket(EventCallback onEvent, DenialCallback onDenial, StateCallback onStateChanged,
                                 QObject *parent)
    : QObject(parent), m_onEvent(std::move(onEvent)), m_onDenial(std::move(onDenial)),
      m_onStateChanged(std::move(onStateChanged))
{
}

// Closes everything without going through setState, so the destructor itself announces no state
// change to an owner that may be half destroyed.
LiveClassSocket::~LiveClassSocket()
{
    QObject::disconnect(m_lifecycleConnection);
    ++m_generation;
    cancelTimer(m_resumeTimer);
    cancelTimer(m_stableTimer);
    teardownSocket();
}

void LiveClassSocket::setClock(Clock *clock)
{
    // Timers belong to the clock that scheduled them.
    cancelTimer(m_retryTimer);
    // The three cancellations must come before m_clock is replaced, because cancelTimer asks the
    // current clock and would hand the ids to the wrong one afterwards. A null clock selects the
    // system clock.
    cancelTimer(m_resumeTimer);
    cancelTimer(m_stableTimer);
    m_clock = clock ? clock : &Clock::system();
}

// An id of 0 means that no timer is pending. The id is taken by reference and cleared, so
// cancelling twice is harmless; the timer callbacks clear their own id for the same reason.
void LiveClassSocket::cancelTimer(Clock::TimerId &id)
{
    if (id) m_clock->cancel(id);
    id = 0;
}

// Random delay below a ceiling that doubles with each attempt, so that many clients losing the
// same server do not come back together. Attempt 0 has a ceiling of 500 ms, attempt 3 of 4000 ms,
// and attempt 5 would reach 16000 ms but is held at 15000 ms. A draw of 0.1 at attempt 0 gives 50
// ms, which the lower limit raises to 250 ms.
int LiveClassSocket::backoffDelay(int attempt)
{
    const int n = std::clamp(attempt, 0, 20);
    const double ceiling = std::min(500.0 * std::pow(2.0, n), 15000.0);
    const int delay = int(std::lround(QRandomGenerator::global()->generateDouble() * ceiling));
    return std::max(delay, 250);
}

// Starting the room that is already connected or connecting does nothing, so a repeated call does
// not drop a working connection. In any other state, including minting and backing off, the call
// begins anew with full budgets.
void LiveClassSocket::start(const QString &classId)
{
    if (classId == m_roomId
        && (m_state == LiveConnectionState::connected || m_state == LiveConnectionState::connecting))
        return;
    // The lifecycle connection is made once and kept across room changes; a second one would
    // deliver every change twice. stop() removes it.
    if (!m_lifecycleConnection) {
        m_lifecycleConnection = connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
                                        [this](AppLifecycle::State s) { didChangeAppLifecycleState(s); });
    }
    m_roomId = classId;
    m_pausedInBackground = false;
    m_attempt = 0;
    m_remintBudget = 1;
    m_failure.reset();
    beginAttempt();
}

// Forgets the room completely, unlike a pause in the background, which keeps m_roomId to be able
// to return. The generation is raised and the room cleared before the state is announced, so a
// listener called by setState already finds no room here.
void LiveClassSocket::stop()
{
    QObject::disconnect(m_lifecycleConnection);
    m_lifecycleConnection = {};
    ++m_generation;
    m_roomId.clear();
    m_ticket.reset();
    // A mute or moderation state of the room left behind must not close the next one.
    m_policy = ChatPolicy();
    m_lastDenialKey.reset();
    m_pausedInBackground = false;
    cancelTimer(m_resumeTimer);
    teardownSocket();
    setState(LiveConnectionState::idle);
}

// Gives a failed room fresh budgets and tries again at once, without a backoff delay. After stop()
// there is no room to return to, so the call does nothing.
void LiveClassSocket::retry()
{
    if (m_roomId.isEmpty()) return;
    m_attempt = 0;
    m_remintBudget = 1;
    m_failure.reset();
    beginAttempt();
}

// Returns whether the event was handed to a connected socket, not whether the server accepted it;
// a refusal arrives later through onDenialEvent. Nothing is queued: an event sent while
// reconnecting is dropped and the caller gets false.
bool LiveClassSocket::emitEvent(const QString &event, const QJsonObject &payload)
{
    if (m_socket && m_state == LiveConnectionState::connected) {
        m_socket->emitEvent(event, QJsonArray{payload});
        return true;
    }
    LoggingManager::logDebug(QStringLiteral("LiveClassSocket: dropped '%1' — not connected (state %2)")
                                 .arg(event, liveConnectionStateName(m_state)));
    return false;
}

void LiveClassSocket::didChangeAppLifecycleState(AppLifecycle::State state)
{
    if (m_roomId.isEmpty()) return;
    switch (state) {
    case AppLifecycle::State::resumed:
        // Coming back from inactive alone does not count as a return, because that state never
        // closed the connection.
        if (!m_pausedInBackground) return;
        m_pausedInBackground = false;
        m_attempt = 0;
        m_remintBudget = 1;
        m_failure.reset();
        cancelTimer(m_resumeTimer);
        // The new attempt waits a little, and the conditions are checked again when the timer
        // fires, as the room may have been left or the program hidden once more in the meantime.
        m_resumeTimer = m_clock->callLater(resumeDelayMs, this, [this] {
            m_resumeTimer = 0;
            if (!m_roomId.isEmpty() && !m_pausedInBackground) beginAttempt();
        });
        return;
    case AppLifecycle::State::inactive:
        return;
    case AppLifecycle::State::hidden:
    case AppLifecycle::State::paused:
    case AppLifecycle::State::detached:
        // Several of these states can follow one another, such as hidden and then paused; only the
        // first closes the connection.
        if (m_pausedInBackground) return;
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: left the foreground, closing the room connection"));
        m_pausedInBackground = true;
        // Raising the generation makes a ticket request still under way drop its result. m_roomId
        // stays set, so an idle state does not by itself mean that there is no room.
        ++m_generation;
        cancelTimer(m_resumeTimer);
        teardownSocket();
        setState(LiveConnectionState::idle);
        return;
    }
}

// Fetches a new ticket and opens a socket with it, replacing whatever attempt was running. The
// wait for the ticket is the critical point: the room, the generation or this object itself may
// have changed by the time it ends, so everything after it is checked first.
QCoro::Task<> LiveClassSocket::beginAttempt()
{
    // The local copy is what this run compares with later. If a second attempt starts while run 4
    // waits, m_generation becomes 5 and run 4 ends without touching the newer one.
    const quint64 generation = ++m_generation;
    teardownSocket();
    setState(LiveConnectionState::minting);
    CancelToken cancel;
    // Kept in a member so that teardownSocket can abort the request while this coroutine is
    // suspended.
    m_mintCancel = cancel;
    const auto minted = co_await settle(this, CourseRepository::getInstance().getRealtimeToken(m_roomId, cancel));
    // This must be the first check after the wait: once the owner is gone, no member may be read.
    if (minted.ownerGone) co_return;
    const std::exception_ptr failure = minted.failure;
    const std::optional<RealtimeTicket> ticket = minted.value;
    // The request is over: cancelling its token later would reach listeners of a finished request.
    if (generation == m_generation) m_mintCancel.reset();
    if (failure) {
        // A failure of a replaced or cancelled attempt is ignored; handling it would start a
        // backoff, or show an error, against the attempt that took its place.
        if (generation == m_generation && !cancel.isCancelled()) handleMintFailure(failure);
        co_return;
    }
    if (generation != m_generation || m_roomId.isEmpty() || m_pausedInBackground) co_return;
    m_mintCancel.reset();
    m_ticket = ticket;

    const QUrl endpoint(Settings::liveClassSocketUrl());
    if (const auto problem = insecureAddressProblem(endpoint)) {
        // The token would travel in clear: never connect to such an address.
        LoggingManager::logError(QStringLiteral("LiveClassSocket: ") + *problem);
        fail({LiveFailureKind::insecureEndpoint, std::nullopt, QStringLiteral("Chat is unavailable.")});
        co_return;
    }
    SocketIoOptions options;
    options.path = QStringLiteral("/ws/socket.io");
    // The socket must not open by itself, because the handlers are bound first. Its own
    // reconnection is off as well: scheduleRetry decides when to try again, and each new try
    // fetches a new ticket.
    options.autoConnect = false;
    options.reconnection = false;
    options.auth = QJsonObject{{QStringLiteral("token"), m_ticket->token}};
    auto *socket = new SocketIoClient(endpoint, options, this);
    // Set before the handlers are bound, since isCurrent accepts only events of the socket stored
    // here.
    m_socket = socket;
    bindHandlers(socket, generation);
    // Announced before open(), so that a quick result of opening cannot be overwritten by the
    // connecting state.
    setState(LiveConnectionState::connecting);
    socket->open();
}

// Sorts a failed ticket request into final and temporary. Statuses 403 and 401 end in the failed
// state, since repeating the same request would not help; everything else, including failures
// without a status, goes to the backoff.
void LiveClassSocket::handleMintFailure(std::exception_ptr error)
{
    if (lcs::isCancellation(error)) return;
    std::optional<int> status;
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ApiStatusException &e) {
        status = e.statusCode();
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("unknown failure");
    }
    if (status == 403) {
        fail({LiveFailureKind::notEntitled, std::nullopt, QStringLiteral("You're not enrolled in this class.")});
        return;
    }
    if (status == 401) {
        fail({LiveFailureKind::sessionExpired, std::nullopt, QStringLiteral("Your session expired. Please sign in again.")});
        return;
    }
    LoggingManager::logError(QStringLiteral("LiveClassSocket mint failed (") + message + QLatin1Char(')'), error);
    scheduleRetry();
}

// Both comparisons are needed. A new attempt, stop() and a pause raise the generation, whereas
// fail() and a lost connection only clear m_socket and leave the generation as it is.
bool LiveClassSocket::isCurrent(SocketIoClient *socket, quint64 generation) const
{
    return generation == m_generation && socket == m_socket;
}

void LiveClassSocket::bindHandlers(SocketIoClient *socket, quint64 generation)
{
    connect(socket, &SocketIoClient::connected, this, [this, socket, generation] {
        if (isCurrent(socket, generation)) onConnected();
    });
    connect(socket, &SocketIoClient::connectError, this, [this, socket, generation](const QJsonObject &error) {
        if (isCurrent(socket, generation)) onConnectError(error);
    });
    connect(socket, &SocketIoClient::disconnected, this, [this, socket, generation](const QString &reason) {
        if (!isCurrent(socket, generation)) return;
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: disconnected (") + reason + QLatin1Char(')'));
        // Teardown has to come before scheduleRetry: it cancels the retry timer and would
        // otherwise remove the one just set.
        teardownSocket();
        scheduleRetry();
    });
    // Wraps a handler so that it runs only for the current socket. The handler is captured by
    // value, because it must outlive this function.
    const auto guarded = [this, socket, generation](std::function<void(const SocketIoEvent &)> handler) {
        return [this, socket, generation, handler](const SocketIoEvent &event) {
            if (isCurrent(socket, generation)) handler(event);
        };
    };
    socket->on(QStringLiteral("authState"), guarded([this](const SocketIoEvent &e) { onAuthState(e.first()); }));
    for (const QString &name : lcs::denialEvents)
        socket->on(name, guarded([this, name](const SocketIoEvent &e) { onDenialEvent(name, e.first()); }));
    socket->on(QStringLiteral("joinRoomError"), guarded([this](const SocketIoEvent &e) { onJoinRoomError(e.first()); }));
    socket->on(QStringLiteral("chatModerationUpdate"), guarded([this](const SocketIoEvent &e) {
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: chatModerationUpdate ") + lcs::logForm(e.first()));
        // applyModerationUpdate's result decides whether listeners are told, so an update it
        // answers with false causes no refresh.
        if (e.first().isObject() && m_policy.applyModerationUpdate(e.first().toObject()) && m_onStateChanged)
            m_onStateChanged();
    }));
    // Needs no guard, as it only logs and touches no member.
    socket->on(QStringLiteral("streamKeepAlive"), [](const SocketIoEvent &e) {
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: streamKeepAlive ") + lcs::logForm(e.first()));
    });
    for (const QString &name : lcs::forwardedEvents)
        socket->on(name, guarded([this, name](const SocketIoEvent &e) {
            if (m_onEvent) m_onEvent(name, e.first());
        }));
}

// Takes the chat policy from the ticket before the state is announced, so a listener reacting to
// connected already sees the rules of this connection. The room is joined last.
void LiveClassSocket::onConnected()
{
    LoggingManager::logDebug(QStringLiteral("LiveClassSocket: connected (") + (m_socket ? m_socket->id() : QString())
                             + QLatin1Char(')'));
    m_failure.reset();
    m_rebootstrapped = false;
    m_anonymous = false;
    if (m_ticket) m_policy.resetToTicket(m_ticket->chat);
    // The backoff and the re-mint budget come back only once this connection
    // proved healthy (see stableConnectionMs), or the server said the token
    // authenticated it.
    cancelTimer(m_stableTimer);
    const quint64 generation = m_generation;
    // The generation is captured so that the timer credits only the connection it was started for.
    // A server that accepts and drops connections quickly therefore keeps using up attempts, and
    // ends in the failed state instead of looping.
    m_stableTimer = m_clock->callLater(stableConnectionMs, this, [this, generation] {
        m_stableTimer = 0;
        if (generation == m_generation && m_state == LiveConnectionState::connected) markStable();
    });
    setState(LiveConnectionState::connected);
    bootstrap();
}

void LiveClassSocket::markStable()
{
    m_attempt = 0;
    m_remintBudget = 1;
}

// Sends the join and then the requests for the pinned message, media and both histories. It runs
// after each connect and again after a NOT_JOINED denial.
void LiveClassSocket::bootstrap()
{
    // The state listener called just before may have stopped the room, which clears both members.
    if (!m_socket || !m_ticket) return;
    const auto send = [this](const QString &event, const QJsonObject &payload) {
        m_socket->emitEvent(event, QJsonArray{payload});
    };
    send(QStringLiteral("joinRoom"), {{QStringLiteral("roomId"), m_roomId},
                                      {QStringLiteral("userId"), m_ticket->userId},
                                      {QStringLiteral("userName"), m_ticket->name}});
    send(QStringLiteral("pinMessage"), {{QStringLiteral("roomId"), m_roomId}});
    // The room id goes out as classId from here on, while the two events above call the same value
    // roomId.
    send(QStringLiteral("getMediaMessages"), {{QStringLiteral("classId"), m_roomId}});
    send(QStringLiteral("messageHistory"), {{QStringLiteral("classId"), m_roomId}});
    send(QStringLiteral("privateMessageHistory"), {{QStringLiteral("classId"), m_roomId},
                                                   {QStringLiteral("userId"), m_ticket->userId}});
}

// A code nested under data wins over one at the top level: with "A" at the top and "AUTH_EXPIRED"
// in data, the result is AUTH_EXPIRED. Only strings count, so a numeric code is treated as absent.
std::optional<QString> LiveClassSocket::errorCode(const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QJsonObject o = payload.toObject();
    const QJsonValue data = o.value(QStringLiteral("data"));
    if (data.isObject() && data.toObject().value(QStringLiteral("code")).isString())
        return data.toObject().value(QStringLiteral("code")).toString();
    if (o.value(QStringLiteral("code")).isString()) return o.value(QStringLiteral("code")).toString();
    return std::nullopt;
}

std::optional<QString> LiveClassSocket::errorMessage(const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    const QJsonValue m = payload.toObject().value(QStringLiteral("message"));
    return m.isString() ? std::optional(m.toString()) : std::nullopt;
}

void LiveClassSocket::onConnectError(const QJsonValue &data)
{
    const auto code = errorCode(data);
    LoggingManager::logDebug(QStringLiteral("LiveClassSocket: connect_error code=") + code.value_or(QStringLiteral("null"))
                             + QStringLiteral(" data=") + lcs::logForm(data));
    static const QStringList authCodes{QStringLiteral("AUTH_REQUIRED"), QStringLiteral("AUTH_EXPIRED"),
                                       QStringLiteral("AUTH_INVALID")};
    // An expired or rejected token is answered with a new ticket at once, without backoff. With a
    // budget of 1, the first such error lowers it to 0 and tries again; a second one before the
    // budget is restored ends in authRejected.
    if (code && authCodes.contains(*code)) {
        if (m_remintBudget <= 0) {
            fail({LiveFailureKind::authRejected, code, QStringLiteral("Could not authenticate for this class chat.")});
            return;
        }
        --m_remintBudget;
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: ") + *code + QStringLiteral(" — re-minting once"));
        teardownSocket();
        beginAttempt();
        return;
    }
    teardownSocket();
    scheduleRetry();
}

// The server's word on whether the token was accepted. Unlike onConnectError, an exhausted budget
// does not end the connection here: the room stays open anonymously and listeners are told.
void LiveClassSocket::onAuthState(const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    LoggingManager::logDebug(QStringLiteral("LiveClassSocket: authState ") + lcs::logForm(payload));
    const QJsonObject o = payload.toObject();
    // Only a real boolean true counts; a missing field or the string "true" is treated as
    // anonymous.
    if (o.value(QStringLiteral("authenticated")).toBool(false) && o.value(QStringLiteral("authenticated")).isBool()) {
        m_remintBudget = 1;
        if (m_anonymous) {
            m_anonymous = false;
            if (m_onStateChanged) m_onStateChanged();
        }
        return;
    }
    if (m_remintBudget <= 0) {
        LoggingManager::logError(QStringLiteral("LiveClassSocket: staying on an anonymous connection — DM history unavailable"));
        m_anonymous = true;
        if (m_onStateChanged) m_onStateChanged();
        return;
    }
    --m_remintBudget;
    LoggingManager::logError(QStringLiteral("LiveClassSocket: anonymous connection (reason ")
                             + lcs::logForm(o.value(QStringLiteral("reason"))) + QStringLiteral(") — re-minting once"));
    teardownSocket();
    beginAttempt();
}

// A refused join is final and is not retried automatically. The server's own message is preferred
// for display, with a fixed text when it sends none.
void LiveClassSocket::onJoinRoomError(const QJsonValue &payload)
{
    const auto code = errorCode(payload);
    LoggingManager::logError(QStringLiteral("LiveClassSocket: joinRoomError code=") + code.value_or(QStringLiteral("null"))
                             + QStringLiteral(" data=") + lcs::logForm(payload));
    fail({LiveFailureKind::joinRejected, code,
          errorMessage(payload).value_or(QStringLiteral("Could not join this class chat."))});
}

// Turns a refusal into a SocketDenial, updates the state it affects and then informs the receiver.
// Missing fields get defaults, so a payload without a code is still reported, as UNKNOWN.
void LiveClassSocket::onDenialEvent(const QString &socketEvent, const QJsonValue &payload)
{
    if (!payload.isObject()) return;
    const QJsonObject o = payload.toObject();
    SocketDenial denial;
    denial.code = errorCode(payload).value_or(QStringLiteral("UNKNOWN"));
    if (o.value(QStringLiteral("event")).isString()) denial.event = o.value(QStringLiteral("event")).toString();
    denial.message = errorMessage(payload).value_or(QStringLiteral("That didn't go through."));
    if (o.value(QStringLiteral("reasons")).isArray())
        for (const QJsonValue &r : o.value(QStringLiteral("reasons")).toArray()) denial.reasons.append(r.toVariant().toString());

    // The key uses the event named in the payload, not the socket event that carried it. NOT_HOST
    // for deleteMessage arriving both as authzError and as userMsgError gives the key
    // NOT_HOST/deleteMessage twice, and the second is ignored inside the window.
    const QString key = denial.code + QLatin1Char('/') + denial.event.value_or(QStringLiteral("null"));
    const QDateTime now = m_clock->now();
    if (m_lastDenialKey == key && m_lastDenialAt.msecsTo(now) < denialWindowMs) {
        LoggingManager::logDebug(QStringLiteral("LiveClassSocket: duplicate denial on %1 (%2), ignoring").arg(socketEvent, key));
        return;
    }
    // Only the latest denial is remembered, so A, B, A in quick succession are all handled. An
    // ignored duplicate does not reach this point and so does not extend the window.
    m_lastDenialKey = key;
    m_lastDenialAt = now;

    if (denial.code == QLatin1String("CHAT_MUTED")) {
        if (m_policy.latchDenied(denial.reasons) && m_onStateChanged) m_onStateChanged();
    } else if (denial.code == QLatin1String("NOT_JOINED")) {
        // One repeat per connection: onConnected clears the flag, and without it a server that
        // keeps answering NOT_JOINED would be asked in an endless loop.
        if (!m_rebootstrapped) {
            m_rebootstrapped = true;
            LoggingManager::logError(QStringLiteral("LiveClassSocket: NOT_JOINED on '%1' — re-running bootstrap")
                                         .arg(denial.event.value_or(QStringLiteral("null"))));
            bootstrap();
        }
    } else if (denial.code == QLatin1String("NOT_HOST")) {
        // Refusing a student's deletion is an expected outcome and gets a debug line; any other
        // host-only event means that the program called something it should not.
        if (denial.event == QLatin1String("deleteMessage"))
            LoggingManager::logDebug(QStringLiteral("LiveClassSocket: deleting that message is for the host only"));
        else
            LoggingManager::logFatal(QStringLiteral("LiveClassSocket: host-only event '%1' called from the student app")
                                         .arg(denial.event.value_or(QStringLiteral("null"))));
    } else if (denial.code == QLatin1String("IDENTITY_MISMATCH") || denial.code == QLatin1String("NO_IDENTITY")
               || denial.code == QLatin1String("ROOM_MISMATCH") || denial.code == QLatin1String("INVALID_PAYLOAD")) {
        LoggingManager::logFatal(QStringLiteral("LiveClassSocket: malformed payload — ") + denial.toString());
    } else {
        LoggingManager::logError(QStringLiteral("LiveClassSocket denial on %1: %2").arg(socketEvent, denial.toString()));
    }
    // Called after the policy was updated, so the receiver can rely on it when it undoes the
    // refused action.
    if (m_onDenial) m_onDenial(denial);
}

// Waits and tries again, or gives up after kMaxRetries. Callers close the socket first.
void LiveClassSocket::scheduleRetry()
{
    // A class without a realtime room (or a service that stays away) is not
    // asked for ever: the room shows its error view, whose retry starts over.
    if (m_attempt >= kMaxRetries) {
        fail({LiveFailureKind::unreachable, std::nullopt, QStringLiteral("Could not join the class chat right now")});
        return;
    }
    // The delay is taken from the count before it is raised: the first retry uses attempt 0, waits
    // 250 to 500 ms and is logged as attempt 1.
    const int delay = backoffDelay(m_attempt);
    ++m_attempt;
    LoggingManager::logDebug(QStringLiteral("LiveClassSocket: retrying in %1ms (attempt %2)").arg(delay).arg(m_attempt));
    setState(LiveConnectionState::backingOff);
    cancelTimer(m_retryTimer);
    m_retryTimer = m_clock->callLater(delay, this, [this] {
        m_retryTimer = 0;
        if (!m_roomId.isEmpty() && !m_pausedInBackground) beginAttempt();
    });
}

// Ends automatic retrying: teardown removes the pending timer, and only a new start, a manual
// retry or a return from the background goes on from here. The failure is stored before the state
// is announced, so listeners can read it.
void LiveClassSocket::fail(LiveFailure failure)
{
    LoggingManager::logError(QStringLiteral("LiveClassSocket failed: ") + failure.toString());
    const LiveConnectionState previous = m_state;
    m_failure = std::move(failure);
    teardownSocket();
    setState(LiveConnectionState::failed);
    // setState is silent when the state stays the same, so a second failure in a row is announced
    // here to let listeners pick up the new reason.
    if (previous == LiveConnectionState::failed && m_onStateChanged) m_onStateChanged();
}

// Releases the timers, the ticket request and the socket of the current attempt. It changes
// neither the state nor the generation; that is left to the caller. Calling it with nothing open
// is harmless.
void LiveClassSocket::teardownSocket()
{
    cancelTimer(m_retryTimer);
    cancelTimer(m_stableTimer);
    if (m_mintCancel) {
        // The member is cleared before the token is cancelled, because cancelling may run
        // listeners that come back into this object and must not find the same token again.
        CancelToken token = *m_mintCancel;
        m_mintCancel.reset();
        token.cancel(QStringLiteral("The live class room changed."));
    }
    // m_socket is emptied first and the handlers are removed before close(), so the closing cannot
    // return as a disconnect and schedule a retry. Deletion is deferred because this often runs
    // inside a signal of that very socket.
    if (SocketIoClient *socket = std::exchange(m_socket, nullptr)) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->offAll();
        socket->close();
        socket->deleteLater();
    }
}

// Listeners are called only for a real change, and after the member holds the new value. They may
// call back into this class, so callers should not assume that nothing has changed once this
// returns.
void LiveClassSocket::setState(LiveConnectionState state)
{
    if (state == m_state) return;
    m_state = state;
    if (m_onStateChanged) m_onStateChanged();
}

#include "moc_live_class_socket.cpp"
