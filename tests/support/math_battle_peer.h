#pragma once

#include "core/socket/socketio_client.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "utils/socket_service/math_game_socket.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// The sample battle server (tests/support/sample_math_battle.py, the one
// `scripts/run` starts) in a process of its own on a free loopback port: it
// pairs clients into rooms and relays their progress as the real one does.
// Tests read what it saw from its reports and script it with commands.
class MathBattlePeer {
public:
    // `arguments` go to the script (for example {"--bot-after", "0.2"}).
    explicit MathBattlePeer(const QStringList &arguments = {});
    ~MathBattlePeer();
    MathBattlePeer(const MathBattlePeer &) = delete;
    MathBattlePeer &operator=(const MathBattlePeer &) = delete;

    bool isRunning() const { return m_url.isValid(); }
    QUrl url() const { return m_url; }

    // Sends every client `event`; waits until it went out.
    bool emitToAll(const QString &event, const QJsonArray &args);
    // Ends every client's connection; they reconnect by themselves.
    bool dropAll();
    // Ends every client's connection and refuses new ones: the server can no
    // longer be reached, until it listens again on the same address.
    bool stopListening();
    bool listenAgain();

    QList<QJsonObject> reportsOf(const QString &type) const;
    // The "event" reports of one event name, oldest first.
    QList<QJsonObject> events(const QString &eventName) const;

private:
    bool command(QJsonObject command);
    void readReports();

    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_reports;
    QUrl m_url;
    int m_nextRef = 1;
};

// A client schedule for the loopback server: quick, and without jitter.
inline SocketIoOptions quickBattleSocketOptions()
{
    SocketIoOptions options;
    options.reconnectionDelayMs = 20;
    options.reconnectionDelayMaxMs = 50;
    options.timeoutMs = 3000;
    options.random = [] { return 0.5; };
    return options;
}

// Two players in one private room, as the lobby puts them there: `creator`
// asks for a room, `joiner` joins it by its code (each request as soon as
// its connection opens), and both wait for the room data through their
// room-joined slots. Null rooms when the server did not pair them in time.
struct PairedRoom {
    QString code;
    std::shared_ptr<const mathbattle::WorkoutChallengeRoomData> creatorRoom;
    std::shared_ptr<const mathbattle::WorkoutChallengeRoomData> joinerRoom;
};
PairedRoom pairPrivately(mathgame::SocketService &creator, const mathgame::Player &creatorPlayer,
                         mathgame::SocketService &joiner, const mathgame::Player &joinerPlayer);
