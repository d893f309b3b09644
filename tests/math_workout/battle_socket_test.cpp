// The math battle's one connection against the sample battle server: the
// handler slots, the reconnection handler, pairing two clients and closing
// at sign-out.
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "support/math_battle_peer.h"
#include "support/socket_barrier.h"
#include "support/socketio_peer.h"
#include "utils/socket_service/math_game_socket.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using mathgame::SocketService;

namespace {

// Reading socket() is what opens the connection, so this helper both starts a connection and waits
// for it. Call it again after a close and it connects again.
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
    // The handler serves the slot for as long as the returned hold lives, so the hold is kept in a
    // variable up to the end of the test.
    const auto hold = service.onReconnected.hold([&] { ++returns; });

    // Must come before the first socket() call, which creates the client; later calls hand back
    // that same object.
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
    // Both halves are needed. Right after the drop the client may still look connected through the
    // old connection, and the server may report the second connect before the client knows of it.
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf("connect").size() == 2 && socket->isConnected(); }));
    // Gives a second notification, if one were queued, the chance to arrive before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(returns, 1);

    // Asked for: the same.
    socket->close();
    // A socket closed on purpose is opened again on the same client object, and that counts as a
    // return: 1 from the drop plus 1 here makes 2.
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
    // The unheard event has to be past before a handler takes the slot. If it were still under
    // way, the later handler could hear it and the list would get an extra entry.
    ASSERT_TRUE(test_env::eventsTaken(peer, *service.socket()));
    auto start = service.onRoomJoined.hold([&](const QJsonValue &) { heard << "start"; });
    {
        // Taken after "start", so this handler goes in front of it. Both holds of this block end
        // at its closing brace, which stands for the room screen closing.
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
    // With the last hold gone, the two events sent next find no handler, and the list stays at
    // three entries.
    start.release();
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomJoined, {QJsonObject{}}));
    ASSERT_TRUE(peer.emitToAll(SocketService::privateRoomCreated, {created}));
    ASSERT_TRUE(test_env::eventsTaken(peer, *service.socket()));
    // "start" appears once, from the join sent between the end of the block and the release. Had
    // both handlers heard the first join, there would be four entries.
    EXPECT_EQ(heard, (QStringList{"created AB1_2CD", "room", "start"}));
    EXPECT_FALSE(service.onRoomJoined.isSet());
}

TEST(BattleSocket, TwoClientsArePairedThroughAPrivateRoomAndAtRandom)
{
    MathBattlePeer peer({"--questions", "4", "--duration", "90"});
    ASSERT_TRUE(peer.isRunning());
    SocketService asha(peer.url(), quickBattleSocketOptions());
    SocketService ravi(peer.url(), quickBattleSocketOptions());

    // Asked for before the connections opened: each goes out once they do.
    const PairedRoom paired = pairPrivately(asha, {"u-asha", "Asha"}, ravi, {"u-ravi", "Ravi"});
    ASSERT_TRUE(paired.creatorRoom && paired.joinerRoom);
    const QString code = paired.code;
    EXPECT_EQ(paired.creatorRoom->roomId, code);
    EXPECT_EQ(paired.joinerRoom->roomId, code);
    EXPECT_EQ(paired.creatorRoom->questions.size(), 4);
    EXPECT_EQ(paired.creatorRoom->duration, 90);
    EXPECT_EQ(paired.creatorRoom->opponentOf("u-asha").firstName, "Ravi");
    EXPECT_EQ(paired.joinerRoom->opponentOf("u-ravi").firstName, "Asha");
    // Takes the first join event the server recorded and the first of its arguments, which is the
    // player's payload with the room code added.
    const QJsonObject sentJoin = peer.events(SocketService::joinPrivateRoom).value(0).value("args").toArray().at(0).toObject();
    EXPECT_EQ(sentJoin, (QJsonObject{{"roomId", code}, {"user_id", "u-ravi"}, {"customer_id", 781}, {"first_name", "Ravi"}}));
    EXPECT_EQ(peer.events(SocketService::createPrivateRoom).size(), 1);

    // At random: each listens for the room data on the socket itself.
    QStringList rooms;
    for (SocketService *s : {&asha, &ravi})
        s->socket()->on(SocketService::roomData, [&](const SocketIoEvent &e) {
            rooms << mathbattle::WorkoutChallengeRoomData::fromJson(e.first().toObject()).roomId;
        });
    asha.socket()->emitEvent(SocketService::startTest, {mathgame::Player{"u-asha", "Asha"}.payload()});
    ravi.socket()->emitEvent(SocketService::startTest, {mathgame::Player{"u-ravi", "Ravi"}.payload()});
    ASSERT_TRUE(waitUntil([&] { return rooms.size() == 2; }));
    // The same id on both sides shows that they were paired with each other; an id other than the
    // private code shows that a new room was made.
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
    // The close is judged from the server's side, so the test goes on once the connection has
    // really ended there.
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf("disconnect").size() == 1; }));
    EXPECT_FALSE(socket->isActive()) << "no reconnection after sign-out";
    EXPECT_FALSE(service.hasConnectedOnce());

    // The next reader of the socket opens it again, as a first connection.
    ASSERT_TRUE(connected(service));
    EXPECT_EQ(service.socket(), socket);
    // The server saw two connections, yet no return is counted: close() also cleared the memory of
    // having connected, so the second one is a first connection again.
    EXPECT_EQ(peer.reportsOf("connect").size(), 2);
    EXPECT_EQ(returns, 0);
}
