/*
 * Turns a typed or scanned room code into a join request, and the room that answers it into a
 * battle above this page. `joinByCode()` sends at once on an open connection; otherwise the code
 * is parked in `m_waitingCode` until the socket connects or gives up. `m_joinAsked` ties the
 * answer to the request: `roomJoined()` opens nothing while it is false, and it falls when the
 * battle opens, the room is refused, the wait fails or the student picks another way to play.
 */
#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_start_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_protocol.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/toast/toast_controller.h"

using mathgame::SocketService;

StartPvpState::StartPvpState(QObject *parent) : QObject(parent) {}

StartPvpState::~StartPvpState()
{
    release();
    dispose();
}

void StartPvpState::componentComplete()
{
    placeIn(this);
    SocketService &service = SocketService::instance();
    m_socket = service.socket();
    m_joined = service.onRoomJoined.hold([this](const QJsonValue &payload) { roomJoined(payload); });
    m_lifecycle = connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [](AppLifecycle::State state) {
        if (state == AppLifecycle::State::resumed) pvp_lobby::reconnectWhenResumed();
    });
}

void StartPvpState::onPageClosed()
{
    release();
}

// Runs on page close and again on destruction, so it must bear repeating: `changed` goes out only
// when a code was really waiting, and the second run finds none.
void StartPvpState::release()
{
    m_joined.release();
    disconnect(m_lifecycle);
    disconnect(m_waitingConnect);
    disconnect(m_waitingGivenUp);
    if (!m_waitingCode.isEmpty()) {
        m_waitingCode.clear();
        emit changed();
    }
}

void StartPvpState::roomJoined(const QJsonValue &payload)
{
    if (!m_joinAsked) {
        LoggingManager::logInfo(QStringLiteral("A room this page did not ask to join was left unopened"));
        return;
    }
    const auto room = pvp_lobby::roomOf(payload);
    if (!room) {
        m_joinAsked = false;
        ToastController::instance().showError(this, pvp_lobby::roomRefusedText());
        return;
    }
    LoggingManager::logInfo(QStringLiteral("Successfully joined room: %1").arg(room->roomId));
    // A true return ends the request. When another page covers this one nothing opens and the flag
    // stays, so a further room event can still be answered.
    if (pvp_lobby::openBattle(pageKey(), *room, false)) m_joinAsked = false;
}

bool StartPvpState::joinByCode(const QString &typed)
{
    const QString code = pvp_lobby::normalizedRoomCode(typed);
    if (code.isEmpty()) return false;
    m_joinAsked = true;
    SocketService &service = SocketService::instance();
    SocketIoClient *socket = service.socket();
    if (socket->isConnected()) {
        joinRoom(code);
        return true;
    }
    ToastController::instance().showPlainSnackBar(QStringLiteral("Reconnecting... please wait"), 2000);
    // The latest code wins: one join goes out when the connection is back.
    m_waitingCode = code;
    // The handles are about to be overwritten, and a connection whose handle is lost could not be
    // cut in `release()`. Typing AB and then CD while offline therefore leaves one pair of
    // handlers, and CD is sent.
    disconnect(m_waitingConnect);
    disconnect(m_waitingGivenUp);
    m_waitingConnect = connect(socket, &SocketIoClient::connected, this, [this] {
        disconnect(m_waitingConnect);
        disconnect(m_waitingGivenUp);
        // Emptied before `changed` is emitted, so listeners already read `joinWaiting` as false
        // while the code lives on in the local copy.
        const QString waiting = std::exchange(m_waitingCode, QString());
        emit changed();
        if (!waiting.isEmpty()) joinRoom(waiting);
    });
    // A server that cannot be reached: the join is dropped and the student
    // told, rather than sent whenever a later connection happens to open.
    m_waitingGivenUp = connect(socket, &SocketIoClient::reconnectFailed, this, [this] {
        disconnect(m_waitingConnect);
        disconnect(m_waitingGivenUp);
        m_waitingCode.clear();
        m_joinAsked = false;
        emit changed();
        ToastController::instance().showError(this, QStringLiteral("The connection to the server was lost. Try again."));
    });
    emit changed();
    // Asked for after both handlers are connected, so that neither outcome can arrive unheard.
    service.reconnectIfNeeded();
    return true;
}

void StartPvpState::joinRoom(const QString &code)
{
    ToastController::instance().showPlainSnackBar(QStringLiteral("Joining room..."), 1000);
    SocketService::instance().socket()->emitEvent(SocketService::joinPrivateRoom,
                                                  QJsonArray{pvp_lobby::identityWithRoom(code)});
}

void StartPvpState::playOnline()
{
    // The student plays another way now: a friend's room answering late is not wanted.
    m_joinAsked = false;
    appRouter().push(RandomMatchmakingRoute());
}

void StartPvpState::createRoom()
{
    m_joinAsked = false;
    appRouter().push(CreateRoomRoute());
}

void StartPvpState::scanCode(const QString &typed)
{
    // The result callback can outlive this page, so it holds a guarded pointer instead of `this`.
    const QPointer<StartPvpState> self(this);
    appRouter().push(QRScannerRoute(), [self, typed](const QVariant &result) {
        // A scanner left without a code (no camera, or Back) returns to the
        // sheet the student came from; one closed by leaving this page, or by
        // signing out, brings nothing back.
        if (!self || !self->tabOnScreen()) return;
        // A result that is not a string counts as no code. With AB1 typed, a scan of XY9 hands
        // back XY9, and Back hands back AB1.
        const QString read = result.typeId() == QMetaType::QString ? result.toString() : QString();
        emit self->scanClosed(read.isEmpty() ? typed : read);
    });
}

#include "moc_lobby_start_state.cpp"
