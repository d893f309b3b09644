#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_protocol.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/logging/logging_manager.h"
#include "utils/socket_service/math_game_socket.h"

#include <QRegularExpression>

namespace pvp_lobby {

QJsonObject identity()
{
    return mathgame::Player::signedIn().payload();
}

QJsonObject identityWithRoom(const QString &roomId)
{
    QJsonObject payload{{QStringLiteral("roomId"), roomId}};
    const QJsonObject player = identity();
    for (auto it = player.begin(); it != player.end(); ++it) payload.insert(it.key(), it.value());
    return payload;
}

QString normalizedRoomCode(const QString &typed)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(typed).remove(blanks);
}

std::optional<mathbattle::WorkoutChallengeRoomData> roomOf(const QJsonValue &payload)
{
    if (!payload.isObject()) return std::nullopt;
    std::optional<mathbattle::WorkoutChallengeRoomData> room;
    try {
        room = mathbattle::WorkoutChallengeRoomData::fromJson(payload.toObject());
    } catch (...) {
        LoggingManager::logError(QStringLiteral("The battle room could not be read"), std::current_exception());
        return std::nullopt;
    }
    // A room is the student's battle only when it names the student as one
    // of its two players, the other being the opponent; the server's word on
    // who plays is not taken.
    const QString own = mathgame::Player::signedIn().id;
    if (own.isEmpty() || (room->user1.userId == own) == (room->user2.userId == own)) {
        LoggingManager::logError(QStringLiteral("The battle room %1 does not name the signed-in student as one of two players")
                                     .arg(room->roomId));
        return std::nullopt;
    }
    return room;
}

namespace {

bool onTop(quint64 pageKey)
{
    const AppRouter::Entry *top = appRouter().top();
    return top && top->info.key == pageKey;
}

} // namespace

QString connectionLostText()
{
    return QStringLiteral("The connection to the server was lost. Go back and try again.");
}

QString roomRefusedText() { return QStringLiteral("The battle could not be opened. Go back and try again."); }

bool closePage(quint64 pageKey, const QVariant &result)
{
    return onTop(pageKey) && appRouter().pop(result);
}

void reconnectWhenResumed()
{
    mathgame::SocketService &service = mathgame::SocketService::instance();
    if (service.socket()->isConnected()) return;
    LoggingManager::logInfo(QStringLiteral("App resumed, socket disconnected — reconnecting..."));
    service.reconnectIfNeeded();
}

bool openBattle(quint64 pageKey, const mathbattle::WorkoutChallengeRoomData &room, bool replace)
{
    // A sheet opened over the page while the room was on its way gives way
    // to the battle: refusing it would lose a room the server has started.
    const AppRouter::Entry *page = appRouter().topPage();
    if (!page || page->info.key != pageKey) return false;
    while (appRouter().top() != page)
        if (!appRouter().popModal(appRouter().top()->info.key)) return false;
    const PVPBattleRoute record({.room = std::make_shared<const mathbattle::WorkoutChallengeRoomData>(room),
                                 .socket = mathgame::SocketService::instance().socket()});
    return replace ? appRouter().replace(record) : appRouter().push(record);
}

} // namespace pvp_lobby
