#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_matchmaking_state.h"

#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_protocol.h"
#include "utils/logging/logging_manager.h"
#include "utils/socket_service/math_game_socket.h"

#include <utility>

using mathgame::SocketService;

Clock *&RandomMatchmakingState::clockOverride()
{
    static Clock *clock = nullptr;
    return clock;
}

RandomMatchmakingState::RandomMatchmakingState(QObject *parent)
    : QObject(parent), m_clock(clockOverride() ? *clockOverride() : Clock::system())
{
}

RandomMatchmakingState::~RandomMatchmakingState()
{
    leave();
    dispose();
}

void RandomMatchmakingState::componentComplete()
{
    placeIn(this);
    m_socket = SocketService::instance().socket();
    m_socket->emitEvent(SocketService::startTest, QJsonArray{pvp_lobby::identity()});
    // One search at a time: a listener left by an earlier search goes.
    m_socket->off(SocketService::roomData);
    m_listener = m_socket->on(SocketService::roomData, [this](const SocketIoEvent &event) { roomData(event.first()); });
    m_lostConnection = connect(m_socket, &SocketIoClient::disconnected, this, &RandomMatchmakingState::connectionLost);
    m_givenUp = connect(m_socket, &SocketIoClient::reconnectFailed, this, &RandomMatchmakingState::connectionGivenUp);
    // Sign-out closes the connection: the search is withdrawn while it can still be.
    m_closing = connect(&SocketService::instance(), &SocketService::closing, this, &RandomMatchmakingState::leave);
}

void RandomMatchmakingState::connectionLost(const QString &reason)
{
    if (reason == QLatin1String("io client disconnect") || m_left || m_matchFound || failed()) return;
    // The server forgets a player whose connection went, and the request went
    // out on that connection only: searching on would wait for nobody.
    LoggingManager::logWarning(LogArea::socket, QStringLiteral("The battle connection was lost while searching: ") + reason);
    m_failureText = pvp_lobby::connectionLostText();
    emit changed();
}

void RandomMatchmakingState::connectionGivenUp()
{
    if (m_left || m_matchFound || failed()) return;
    // The server could not be reached since the search was asked for, so the
    // request still waits to be sent; its withdrawal waits behind it, and a
    // later connection carries both rather than a search nobody watches.
    m_socket->emitEvent(SocketService::cancelTest);
    connectionLost(QStringLiteral("the reconnection attempts ran out"));
}

void RandomMatchmakingState::roomData(const QJsonValue &payload)
{
    if (m_left || m_matchFound || failed()) return;
    m_matchFound = true;
    m_room = pvp_lobby::roomOf(payload);
    if (!m_room) m_failureText = QStringLiteral("This match could not be opened. Go back and try again.");
    emit changed();
    if (!m_room) return;
    LoggingManager::logInfo(QStringLiteral("Match Found! Room ID: %1").arg(m_room->roomId));
    m_battleTimer = m_clock.callLater(battleDelayMs, this, [this] {
        m_battleTimer = 0;
        if (m_left || !m_room) return;
        pvp_lobby::openBattle(pageKey(), *m_room, true);
    });
}

QString RandomMatchmakingState::headline() const
{
    if (m_matchFound) return QStringLiteral("Match found!");
    return failed() ? QStringLiteral("Connection lost") : QStringLiteral("Finding an opponent…");
}

void RandomMatchmakingState::cancel()
{
    pvp_lobby::closePage(pageKey());
}

void RandomMatchmakingState::onPageClosed()
{
    leave();
}

void RandomMatchmakingState::leave()
{
    if (m_left) return;
    m_left = true;
    if (m_battleTimer) m_clock.cancel(std::exchange(m_battleTimer, 0));
    disconnect(m_lostConnection);
    disconnect(m_givenUp);
    disconnect(m_closing);
    if (!m_socket) return;
    if (m_listener) m_socket->off(m_listener);
    if (m_socket->isConnected() && !m_matchFound) m_socket->emitEvent(SocketService::cancelTest);
}

#include "moc_lobby_matchmaking_state.cpp"
