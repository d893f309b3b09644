#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace mathbattle {
struct WorkoutChallengeRoomData;
}

// What the lobby screens send and read on the battle socket, and the one way
// they open the battle.
namespace pvp_lobby {

// The player as the battle server knows them: the signed-in user's id and
// display name, and the tenant number. The server takes the sender from the
// payload, not from the connection.
QJsonObject identity();
// `identity()` with the room's code first.
QJsonObject identityWithRoom(const QString &roomId);

// A typed or scanned code as it is joined: white space anywhere removed,
// letters as they are.
QString normalizedRoomCode(const QString &typed);

// The room of a room event, or none when the payload is not a whole room or
// does not name the signed-in student as exactly one of its two players.
std::optional<mathbattle::WorkoutChallengeRoomData> roomOf(const QJsonValue &payload);

// What a lobby page waiting on the connection says once it is gone: dropped,
// or never reached before the reconnection attempts ran out.
QString connectionLostText();

// What a lobby page says when the room it was sent cannot be its battle.
QString roomRefusedText();

// Closes the page `pageKey` with `result` when it is the top one.
bool closePage(quint64 pageKey, const QVariant &result = {});

// Back in the foreground with the connection lost: ask for it again.
void reconnectWhenResumed();

// The battle for `room` above the page `pageKey` (push) or in its place
// (replace), closing any sheet over that page; nothing when another page
// covers it.
bool openBattle(quint64 pageKey, const mathbattle::WorkoutChallengeRoomData &room, bool replace);

} // namespace pvp_lobby
