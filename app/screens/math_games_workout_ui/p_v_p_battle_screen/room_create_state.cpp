/*
 * Asks the server for a private room, holds on to it through reconnections and puts the battle in
 * this page's place once the friend joins. Requests pass through `whenConnected()`, which sends
 * them now or at the next connect; answers return through the held slots to `roomCreated()` and
 * `roomJoined()`. `m_askedOn` limits each session to one create or rejoin. `m_left` and
 * `m_battleStarting` silence late events, and `leave()` ends the page's part once, cancelling the
 * room unless a battle is starting.
 */
#include "screens/math_games_workout_ui/p_v_p_battle_screen/room_create_state.h"

#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_protocol.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/toast/toast_controller.h"
#include "utils/toast/toast_utils.h"

#include <QClipboard>
#include <QGuiApplication>

using mathgame::SocketService;

namespace {
const QString failedRoomText = QStringLiteral("The room could not be created. Go back and try again.");
}

CreateRoomState::CreateRoomState(QObject *parent) : QObject(parent) {}

CreateRoomState::~CreateRoomState()
{
    leave();
    dispose();
}

QString CreateRoomState::phase() const
{
    // A failure outranks a created room: a code may already be held when the server is lost, and
    // the page must then show the failure.
    if (!m_failureText.isEmpty()) return QStringLiteral("failed");
    return m_created ? QStringLiteral("created") : QStringLiteral("connecting");
}

void CreateRoomState::componentComplete()
{
    placeIn(this);
    SocketService &service = SocketService::instance();
    m_lifecycle = connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [](AppLifecycle::State state) {
        if (state == AppLifecycle::State::resumed) pvp_lobby::reconnectWhenResumed();
    });
    m_reconnectedHold = service.onReconnected.hold([this] { reconnected(); });
    m_socket = service.socket();
    // A server that cannot be reached: no room can be made, and one already
    // made can no longer be joined.
    m_givenUp = connect(m_socket, &SocketIoClient::reconnectFailed, this, [this] {
        if (m_left || m_battleStarting || !m_failureText.isEmpty()) return;
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("The battle server could not be reached for the room"));
        fail(pvp_lobby::connectionLostText());
    });
    whenConnected([this] { createRoom(); });
    m_createdHold = service.onRoomCreated.hold([this](const QJsonValue &payload) { roomCreated(payload); });
    m_joinedHold = service.onRoomJoined.hold([this](const QJsonValue &payload) { roomJoined(payload); });
    // Sign-out closes the connection: the room is withdrawn while it can still be.
    m_closing = connect(&service, &SocketService::closing, this, &CreateRoomState::leave);
}

void CreateRoomState::whenConnected(std::function<void()> ask)
{
    disconnect(m_pendingConnect);
    if (!m_socket) return;
    if (m_socket->isConnected()) {
        ask();
        return;
    }
    // Disconnecting first makes this run once, so later connects do not repeat the request. Qt
    // keeps the running functor alive until it returns, so `ask` is still valid after the
    // disconnect.
    m_pendingConnect = connect(m_socket, &SocketIoClient::connected, this, [this, ask = std::move(ask)] {
        disconnect(m_pendingConnect);
        ask();
    });
}

void CreateRoomState::createRoom()
{
    if (m_left || m_created || !m_socket || !m_socket->isConnected()) return;
    // With session A the first call sends and stores A, and a second call on A stops here. After a
    // drop the new session B differs, so the request goes out again.
    if (m_askedOn == m_socket->id()) return;
    m_askedOn = m_socket->id();
    m_socket->emitEvent(SocketService::createPrivateRoom, QJsonArray{pvp_lobby::identity()});
}

void CreateRoomState::rejoinRoom()
{
    // Shares `m_askedOn` with `createRoom()`, so the reconnected message also appears just once
    // for a session.
    if (m_left || !m_socket || !m_socket->isConnected() || m_askedOn == m_socket->id()) return;
    m_askedOn = m_socket->id();
    m_socket->emitEvent(SocketService::rejoinPrivateRoom, QJsonArray{pvp_lobby::identityWithRoom(m_roomCode)});
    ToastController::instance().showPlainSnackBar(
        QStringLiteral("Reconnected! Your room code %1 is still active.").arg(m_roomCode), 2000);
}

void CreateRoomState::reconnected()
{
    if (m_left || m_battleStarting || !m_failureText.isEmpty()) return;
    if (m_created && !m_roomCode.isEmpty()) {
        LoggingManager::logInfo(QStringLiteral("Reconnected, rejoining existing room: %1").arg(m_roomCode));
        whenConnected([this] { rejoinRoom(); });
        return;
    }
    LoggingManager::logInfo(QStringLiteral("Reconnected, creating new room..."));
    // Reached with a created room only when its code was an empty string. The flag must fall
    // first, or `createRoom()` would return early and the page would go on showing "created".
    if (m_created) {
        m_created = false;
        emit changed();
    }
    whenConnected([this] { createRoom(); });
}

void CreateRoomState::roomCreated(const QJsonValue &payload)
{
    if (m_left || m_battleStarting) return;
    const QJsonValue id = payload.toObject().value(QStringLiteral("roomId"));
    // A missing `roomId`, or a payload that is not an object, reads as undefined and fails here;
    // an empty string passes.
    if (!id.isString()) {
        fail(failedRoomText);
        return;
    }
    m_created = true;
    m_roomCode = id.toString();
    emit changed();
}

void CreateRoomState::roomJoined(const QJsonValue &payload)
{
    if (m_left || m_battleStarting) return;
    LoggingManager::logInfo(QStringLiteral("Successfully joined room: %1").arg(m_roomCode));
    // Must be set before the battle opens: replacing this page leads to `leave()`, which would
    // otherwise cancel the very room being played. It stays set when the room is refused, so no
    // cancel is sent then either.
    m_battleStarting = true;
    emit changed();
    const auto room = pvp_lobby::roomOf(payload);
    if (!room) {
        fail(pvp_lobby::roomRefusedText());
        return;
    }
    pvp_lobby::openBattle(pageKey(), *room, true);
}

void CreateRoomState::fail(const QString &text)
{
    m_failureText = text;
    emit changed();
}

bool CreateRoomState::copyCode()
{
    if (m_roomCode.isEmpty() || !qGuiApp) return false;
    QGuiApplication::clipboard()->setText(m_roomCode);
    ToastUtils::showToast(QStringLiteral("Room code copied to clipboard!"));
    return true;
}

void CreateRoomState::cancel()
{
    // Only closes the page; the room itself is withdrawn by `leave()` as the page goes.
    pvp_lobby::closePage(pageKey());
}

void CreateRoomState::onPageClosed()
{
    leave();
}

// Reached from page close, sign-out and destruction; the flag lets the first of them do the work
// and send at most one cancel.
void CreateRoomState::leave()
{
    if (m_left) return;
    m_left = true;
    m_reconnectedHold.release();
    m_createdHold.release();
    m_joinedHold.release();
    disconnect(m_pendingConnect);
    disconnect(m_givenUp);
    disconnect(m_lifecycle);
    disconnect(m_closing);
    if (m_socket && m_socket->isConnected() && !m_battleStarting) m_socket->emitEvent(SocketService::cancelTest);
}

#include "moc_room_create_state.cpp"
