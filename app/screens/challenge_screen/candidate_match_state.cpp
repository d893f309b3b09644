#include "screens/challenge_screen/candidate_match_state.h"

#include "core/router/app_router.gr.h"
#include "core/socket/socketio_client.h"
#include "persistence/user_data_helper.h"
#include "screens/challenge_screen/challenge_route_actions.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"

#include <QJsonDocument>
#include <QTimer>

namespace {

const QString kRoomEvent = QStringLiteral("challenge-room-created");
const QString kCancelEvent = QStringLiteral("challenge-cancel-test");
const QString kConnectionClip = QStringLiteral("connection.wav");
const QString kStartClip = QStringLiteral("test_start.wav");
// What the hub shows when it has no connection to start a match on.
const QString kSearchFailed = QStringLiteral("Something went wrong try again later");

QString payloadText(const QJsonValue &payload)
{
    if (payload.isObject()) return QString::fromUtf8(QJsonDocument(payload.toObject()).toJson(QJsonDocument::Compact));
    if (payload.isArray()) return QString::fromUtf8(QJsonDocument(payload.toArray()).toJson(QJsonDocument::Compact));
    return payload.toVariant().toString();
}

Clock *g_defaultClock = nullptr;

} // namespace

void CandidateMatchState::setDefaultClock(Clock *clock) { g_defaultClock = clock; }

Clock &CandidateMatchState::clock() const
{
    if (m_clock) return *m_clock;
    return g_defaultClock ? *g_defaultClock : Clock::system();
}

CandidateMatchState::CandidateMatchState(QObject *parent)
    : QObject(parent), m_sounds(std::make_unique<ChallengeSounds>(QStringList{kConnectionClip, kStartClip}))
{
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
            &CandidateMatchState::didChangeAppLifecycleState);
}

CandidateMatchState::~CandidateMatchState()
{
    m_closed = true;
    if (m_timer) clock().cancel(m_timer);
    releaseSocket();
    if (m_sfx) m_sounds->close();
}

QObject *CandidateMatchState::socketObject() const { return m_socket.data(); }

void CandidateMatchState::setSocket(QObject *socket)
{
    if (m_started) return;
    m_socket = qobject_cast<SocketIoClient *>(socket);
    emit changed();
}

void CandidateMatchState::setSfxEnabled(bool on)
{
    if (m_started || m_sfx == on) return;
    m_sfx = on;
    emit changed();
}

void CandidateMatchState::componentComplete()
{
    placeIn(this);
    start();
}

void CandidateMatchState::start()
{
    if (m_started) return;
    m_started = true;
    if (m_sfx) m_sounds->open();
    if (!m_socket) {
        LoggingManager::logError(QStringLiteral("CandidateMatchState opened without a challenge socket"));
        return;
    }
    // The first room ends the search: the student's match, or, when it
    // cannot be read or names other players, the hub's error; a search left
    // open would wait for a pairing that can no longer arrive.
    m_roomHandler = m_socket->on(kRoomEvent, [this](const SocketIoEvent &event) { onRoom(event.first()); });
    m_lostConnection = connect(m_socket, &SocketIoClient::disconnected, this, &CandidateMatchState::connectionLost);
    // A service that cannot be reached: the start never went out, and the
    // hub opens a fresh connection (without it) when it shows again.
    m_givenUp = connect(m_socket, &SocketIoClient::reconnectFailed, this,
                        [this] { connectionLost(QStringLiteral("the reconnection attempts ran out")); });
}

void CandidateMatchState::connectionLost(const QString &reason)
{
    // The hub closing its own connection is not a loss the student should hear of.
    if (reason == QLatin1String("io client disconnect")) return;
    if (m_closed || m_phase != Phase::Searching || m_room) return;
    // The service forgets a player whose connection went, and the start went
    // out on that connection only: a search kept open would wait for a
    // pairing that can never come. The hub's next start asks again.
    LoggingManager::logWarning(LogArea::socket, QStringLiteral("The challenge connection was lost while searching: ") + reason);
    setPhase(Phase::Cancelled);
    ToastController::instance().showError(this, kSearchFailed);
    endSearch();
}

void CandidateMatchState::refuseRoom(const QString &why, std::exception_ptr error)
{
    // No pairing of this search can be trusted any more: the service is told
    // the student has stopped searching, and the hub says why.
    LoggingManager::logError(LogArea::socket, why, error);
    if (m_socket) m_socket->emitEvent(kCancelEvent);
    setPhase(Phase::Cancelled);
    ToastController::instance().showError(this, kSearchFailed);
    endSearch();
}

void CandidateMatchState::onPageClosed()
{
    // Taken away while still searching (a link that reset the pages, the
    // sign-out): the service must not pair a student who has gone.
    if (!m_closed && m_phase == Phase::Searching && !m_room && m_socket) m_socket->emitEvent(kCancelEvent);
    m_closed = true;
    if (m_timer) clock().cancel(std::exchange(m_timer, 0));
    releaseSocket();
    if (m_sfx) m_sounds->close();
}

void CandidateMatchState::releaseSocket()
{
    if (m_socket && m_roomHandler) m_socket->off(m_roomHandler);
    m_roomHandler = 0;
    disconnect(m_lostConnection);
    disconnect(m_givenUp);
}

void CandidateMatchState::setPhase(Phase phase)
{
    if (m_phase == phase) return;
    m_phase = phase;
    emit changed();
}

void CandidateMatchState::onRoom(const QJsonValue &payload)
{
    // Only the first room counts, and none after the student cancelled.
    if (m_closed || m_phase != Phase::Searching || m_room) return;
    LoggingManager::logDebug(QStringLiteral("Room Created: ") + payloadText(payload));
    if (!payload.isObject()) {
        refuseRoom(QStringLiteral("The challenge room is not an object"));
        return;
    }
    std::shared_ptr<const ChallengeRoomModel> room;
    try {
        room = std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel::fromJson(payload.toObject()));
    } catch (const json::JsonTypeError &) {
        refuseRoom(QStringLiteral("The challenge room could not be read"), std::current_exception());
        return;
    }
    // The service's word on who plays is not taken: a room that does not
    // name the student is another pairing's, never the student's match, and
    // one naming the student in both places has no opponent.
    const std::optional<QString> own = MyDevice::userId();
    if (!own || own->isEmpty() || (room->user1Data.userId == *own) == (room->user2Data.userId == *own)) {
        refuseRoom(QStringLiteral("The challenge room %1 does not name the signed-in student as one of two players")
                       .arg(room->roomId));
        return;
    }
    m_room = std::move(room);
    LoggingManager::logDebug(QStringLiteral("ChallengeRoomModel: ") + m_room->toString());
    releaseSocket();
    m_timer = clock().callLater(kVersusDelayMs, this, [this] {
        m_timer = 0;
        startMatchmaking();
    });
}

void CandidateMatchState::startMatchmaking()
{
    if (m_closed || m_phase != Phase::Searching) return;
    setPhase(Phase::Versus);
    if (m_sfx) m_sounds->play(kConnectionClip);
    m_timer = clock().callLater(kCountdownDelayMs, this, [this] {
        m_timer = 0;
        startCountdown();
    });
}

void CandidateMatchState::startCountdown()
{
    if (m_closed || m_phase != Phase::Versus) return;
    m_countdownStart = clock().now();
    tick();
}

void CandidateMatchState::tick()
{
    if (m_closed || m_phase != Phase::Versus) return;
    const qint64 elapsed = m_countdownStart.msecsTo(clock().now());
    m_countdown = qBound(0.0, double(elapsed) / double(kCountdownMs), 1.0);
    emit ticked();
    if (m_countdown >= 1.0) {
        navigateToQuiz();
        return;
    }
    m_timer = clock().callLater(qMin(kTickMs, kCountdownMs - elapsed), this, [this] {
        m_timer = 0;
        tick();
    });
}

void CandidateMatchState::navigateToQuiz()
{
    if (m_navigated || m_closed) return;
    m_navigated = true;
    if (m_timer) clock().cancel(std::exchange(m_timer, 0));
    setPhase(Phase::Leaving);
    // The page goes with the move: not from inside the sound player's own
    // call, whose player the page's end closes.
    if (m_sfx) m_sounds->playThen(kStartClip, [this] { QTimer::singleShot(0, this, [this] { proceedToQuiz(); }); });
    else proceedToQuiz();
}

void CandidateMatchState::proceedToQuiz()
{
    if (m_closed || !m_room) return;
    const QPointer<SocketIoClient> socket = m_socket;
    const bool replaced = challenge_routes::replacePage(
        pageKey(), QuizChallengeRoute({.challengeRoomModel = m_room, .sfxEnabled = m_sfx}));
    // A page opened over this one meanwhile (a notification, a link): the
    // quiz takes this page's place as soon as it shows again, or the student
    // would come back to a countdown that never ends.
    m_quizWaiting = !replaced;
    // The quiz needs no socket: the pairing is over, and the hub opens a new
    // connection when it shows again.
    if (replaced && socket) socket->close();
}

void CandidateMatchState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed || m_closed) return;
    if (m_quizWaiting) proceedToQuiz();
    // Cancelled while covered: the page still goes back to the hub.
    else if (m_phase == Phase::Cancelled) challenge_routes::popPage(pageKey());
}

void CandidateMatchState::cancel()
{
    // Once the room is in the pairing is made, even in the half second
    // before the versus scene shows: the opponent is already on the way.
    if (m_phase != Phase::Searching || m_closed || m_room) return;
    setPhase(Phase::Cancelled);
    if (m_socket) m_socket->emitEvent(kCancelEvent);
    endSearch();
}

void CandidateMatchState::endSearch()
{
    releaseSocket();
    // After the current frame, so the cancelled state is seen as the page goes.
    const quint64 key = pageKey();
    QTimer::singleShot(0, this, [key] { challenge_routes::popPage(key); });
}

void CandidateMatchState::back()
{
    if (m_phase == Phase::Searching && !m_room) {
        cancel();
        return;
    }
    if (m_phase != Phase::Cancelled)
        ToastController::instance().showInfo(this, QStringLiteral("The challenge is starting — you can't leave now."));
}

QString CandidateMatchState::headline() const
{
    return m_phase == Phase::Cancelled ? QStringLiteral("CANCELLED") : QStringLiteral("SEARCHING FOR OPPONENT…");
}

QString CandidateMatchState::subline() const
{
    return m_phase == Phase::Cancelled ? QStringLiteral("Returning to the menu…")
                                       : QStringLiteral("We'll pair you with the next available player");
}

int CandidateMatchState::secondsShown(double value) { return qMax(1, 5 - int(std::floor(5 * value))); }

QString CandidateMatchState::countdownLabel() const
{
    return QStringLiteral("STARTING IN ") + QString::number(secondsShown(m_countdown));
}

void CandidateMatchState::didChangeAppLifecycleState(AppLifecycle::State state)
{
    if (state == AppLifecycle::State::resumed || !m_sfx) return;
    m_sounds->stop();
}

#include "moc_candidate_match_state.cpp"
