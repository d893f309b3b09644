#pragma once

#include "model/live_class/realtime_ticket.h"
#include "network/cancel_token.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SocketIoClient;

enum class LiveConnectionState { idle, connecting, minting, connected, backingOff, failed };
QString liveConnectionStateName(LiveConnectionState state);

enum class LiveFailureKind { notEntitled, sessionExpired, authRejected, joinRejected, insecureEndpoint, unreachable };

struct LiveFailure {
    LiveFailureKind kind;
    std::optional<QString> code;
    QString message;
    QString toString() const;
};

// A refusal the room sent back for one of the client's events.
struct SocketDenial {
    QString code = QStringLiteral("UNKNOWN");
    std::optional<QString> event;
    QString message;
    QStringList reasons;
    QString toString() const;
};

// The one realtime connection of a live-class room: mints a short-lived
// token, connects with it, joins the room and asks for its state, forwards
// room events to its owner and classifies refusals. It reconnects with
// jittered exponential backoff, mints a new token once when the server
// refuses the current one, and lets go of the connection while the program
// is in the background.
//
// Callbacks of an earlier attempt (a late token, a socket being torn down, a
// stale timer) are recognised by the attempt generation and ignored.
class LiveClassSocket : public QObject {
    Q_OBJECT
public:
    using EventCallback = std::function<void(const QString &event, const QJsonValue &payload)>;
    using DenialCallback = std::function<void(const SocketDenial &denial)>;
    using StateCallback = std::function<void()>;

    // How long a connection must stay up before it counts as healthy again:
    // only then are the reconnect backoff and the token re-mint restored, so a
    // server that accepts and drops, or keeps answering "anonymous", is never
    // hammered.
    static constexpr qint64 stableConnectionMs = 30000;
    static constexpr qint64 resumeDelayMs = 300;
    static constexpr qint64 denialWindowMs = 1000;
    // Failed attempts in a row (token, connection) before the room gives up
    // and shows its error view; about a minute of backed-off tries.
    static constexpr int kMaxRetries = 8;

    LiveClassSocket(EventCallback onEvent, DenialCallback onDenial, StateCallback onStateChanged,
                    QObject *parent = nullptr);
    ~LiveClassSocket() override;

    void start(const QString &classId);
    void stop();
    void retry();
    // Sends when connected; otherwise drops it and says so.
    bool emitEvent(const QString &event, const QJsonObject &payload);
    void didChangeAppLifecycleState(AppLifecycle::State state);

    static int backoffDelay(int attempt);

    const QString &roomId() const { return m_roomId; }
    const std::optional<RealtimeTicket> &ticket() const { return m_ticket; }
    const ChatPolicy &policy() const { return m_policy; }
    LiveConnectionState state() const { return m_state; }
    const std::optional<LiveFailure> &failure() const { return m_failure; }
    int attempt() const { return m_attempt; }
    // The server kept this connection anonymous after the one re-mint: the
    // room's broadcasts arrive, what is addressed to the student does not.
    bool anonymous() const { return m_anonymous; }

    // Time source of the timers and the denial window (the system clock by default).
    void setClock(Clock *clock);

private:
    QCoro::Task<> beginAttempt();
    void handleMintFailure(std::exception_ptr error);
    void bindHandlers(SocketIoClient *socket, quint64 generation);
    bool isCurrent(SocketIoClient *socket, quint64 generation) const;
    void onConnected();
    void onConnectError(const QJsonValue &data);
    void onAuthState(const QJsonValue &payload);
    void onJoinRoomError(const QJsonValue &payload);
    void onDenialEvent(const QString &socketEvent, const QJsonValue &payload);
    void bootstrap();
    void scheduleRetry();
    void fail(LiveFailure failure);
    void teardownSocket();
    void setState(LiveConnectionState state);
    void cancelTimer(Clock::TimerId &id);
    void markStable();

    static std::optional<QString> errorCode(const QJsonValue &payload);
    static std::optional<QString> errorMessage(const QJsonValue &payload);

    EventCallback m_onEvent;
    DenialCallback m_onDenial;
    StateCallback m_onStateChanged;
    Clock *m_clock = &Clock::system();

    QString m_roomId;
    std::optional<RealtimeTicket> m_ticket;
    ChatPolicy m_policy;
    LiveConnectionState m_state = LiveConnectionState::idle;
    std::optional<LiveFailure> m_failure;
    int m_attempt = 0;
    int m_remintBudget = 1;
    quint64 m_generation = 0;
    Clock::TimerId m_retryTimer = 0;
    Clock::TimerId m_resumeTimer = 0;
    Clock::TimerId m_stableTimer = 0;
    std::optional<CancelToken> m_mintCancel;
    SocketIoClient *m_socket = nullptr;
    QMetaObject::Connection m_lifecycleConnection;
    bool m_pausedInBackground = false;
    bool m_rebootstrapped = false;
    bool m_anonymous = false;
    std::optional<QString> m_lastDenialKey;
    QDateTime m_lastDenialAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
};
