// The math battle's one connection against the sample battle server: the
// handler slots, the reconnection handler, pairing two clients and closing
// at sign-out.
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "support/math_battle_peer.h"
#include "support/socketio_peer.h"
#include "utils/socket_service/math_game_socket.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using mathgame::SocketService;

namespace {

QJsonObject identity(const QString &id, const QString &name)
{
    return {{"user_id", id}, {"customer_id", 781}, {"first_name", name}};
}

bool connected(SocketService &service)
{
    return waitUntil([&] { return service.socket()->isConnected(); });
}

} // namespace

TEST(BattleSocket, OneConnectionCountsEachReturnOnce)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(peer.url(), quickBattleSocketOptions());
    int returns = 0;
    const auto hold = service.onReconnected.hold([&] { ++returns; });

    EXPECT_FALSE(service.hasSocket());
    SocketIoClient *socket = service.socket();
    EXPECT_EQ(service.socket(), socket);
    ASSERT_TRUE(connected(service));
    EXPECT_TRUE(service.hasConnectedOnce());
    EXPECT_EQ(returns, 0) << "the first connection is no return";

    service.reconnectIfNeeded();
    QCoreApplication::processEvents();
    EXPECT_EQ(peer.reportsOf("connect").size(), 1) << "a connected socket is left alone";

    // The server ends the connection: the client comes back by itself, and
    // the room screen hears of it once (it rejoins or creates once).
    ASSERT_TRUE(peer.dropAll());
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf("connect").size() == 2 && socket->isConnected(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(returns, 1);

    // Asked for: the same.
    socket->close();
    service.reconnectIfNeeded();
    ASSERT_TRUE(connected(service));
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(service.socket(), socket);
}

TEST(BattleSocket, SlotsServeTheNewestScreenAndFallBackWhenItCloses)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(peer.url(), quickBattleSocketOptions());
    ASSERT_TRUE(connected(service));

    QStringList heard;
    const QJsonObject created{{"roomId", "AB1_2CD"}};
    // Nobody holds the slot: the event is dropped.
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomCreated, {created}));
    auto start = service.onRoomJoined.hold([&](const QJsonValue &) { heard << "start"; });
    {
        auto room = service.onRoomJoined.hold([&](const QJsonValue &) { heard << "room"; });
        auto createdHold = service.onRoomCreated.hold(
            [&](const QJsonValue &v) { heard << "created " + v.toObject().value("roomId").toString(); });
        ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomCreated, {created}));
        ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomJoined, {QJsonObject{}}));
        ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    }
    // The room screen closed: joining by code from the start screen still works.
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomJoined, {QJsonObject{}}));
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
    start.release();
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomJoined, {QJsonObject{}}));
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomCreated, {created}));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (QStringList{"created AB1_2CD", "room", "start"}));
    EXPECT_FALSE(service.onRoomJoined.isSet());
}

TEST(BattleSocket, TwoClientsArePairedThroughAPrivateRoomAndAtRandom)
{
    MathBattlePeer peer({"--questions", "4", "--duration", "90"});
    ASSERT_TRUE(peer.isRunning());
    SocketService asha(peer.url(), quickBattleSocketOptions());
    SocketService ravi(peer.url(), quickBattleSocketOptions());

    QString code;
    std::optional<mathbattle::WorkoutChallengeRoomData> ashaRoom, raviRoom;
    const auto created = asha.onRoomCreated.hold([&](const QJsonValue &v) { code = v.toObject().value("roomId").toString(); });
    const auto ashaJoined = asha.onRoomJoined.hold(
        [&](const QJsonValue &v) { ashaRoom = mathbattle::WorkoutChallengeRoomData::fromJson(v.toObject()); });
    const auto raviJoined = ravi.onRoomJoined.hold(
        [&](const QJsonValue &v) { raviRoom = mathbattle::WorkoutChallengeRoomData::fromJson(v.toObject()); });

    // Emitted before the connection opened: it goes out once it does.
    asha.socket()->emitEvent(SocketService::createPrivateRoom, {identity("u-asha", "Asha")});
    ASSERT_TRUE(waitUntil([&] { return !code.isEmpty(); }));
    QJsonObject join = identity("u-ravi", "Ravi");
    join.insert("roomId", code);
    ravi.socket()->emitEvent(SocketService::joinPrivateRoom, {join});
    ASSERT_TRUE(waitUntil([&] { return ashaRoom && raviRoom; }));
    EXPECT_EQ(ashaRoom->roomId, code);
    EXPECT_EQ(raviRoom->roomId, code);
    EXPECT_EQ(ashaRoom->questions.size(), 4);
    EXPECT_EQ(ashaRoom->duration, 90);
    EXPECT_EQ(ashaRoom->opponentOf("u-asha").firstName, "Ravi");
    EXPECT_EQ(raviRoom->opponentOf("u-ravi").firstName, "Asha");
    EXPECT_EQ(peer.events(SocketService::createPrivateRoom).size(), 1);

    // At random: each listens for the room data on the socket itself.
    QStringList rooms;
    for (SocketService *s : {&asha, &ravi})
        s->socket()->on(SocketService::roomData, [&](const SocketIoEvent &e) {
            rooms << mathbattle::WorkoutChallengeRoomData::fromJson(e.first().toObject()).roomId;
        });
    asha.socket()->emitEvent(SocketService::startTest, {identity("u-asha", "Asha")});
    ravi.socket()->emitEvent(SocketService::startTest, {identity("u-ravi", "Ravi")});
    ASSERT_TRUE(waitUntil([&] { return rooms.size() == 2; }));
    EXPECT_EQ(rooms[0], rooms[1]);
    EXPECT_NE(rooms[0], code);
}

TEST(BattleSocket, SignOutClosesTheConnectionAndTheNextUserStartsAfresh)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(peer.url(), quickBattleSocketOptions());
    int returns = 0;
    const auto hold = service.onReconnected.hold([&] { ++returns; });
    ASSERT_TRUE(connected(service));

    SocketIoClient *socket = service.socket();
    service.close();
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf("disconnect").size() == 1; }));
    EXPECT_FALSE(socket->isActive()) << "no reconnection after sign-out";
    EXPECT_FALSE(service.hasConnectedOnce());

    // The next reader of the socket opens it again, as a first connection.
    ASSERT_TRUE(connected(service));
    EXPECT_EQ(service.socket(), socket);
    EXPECT_EQ(peer.reportsOf("connect").size(), 2);
    EXPECT_EQ(returns, 0);
}
