/*
 * Runs SocketIoClient against a live Socket.IO peer, and once against a port where nothing
 * listens, to check handshake, events, acknowledgements, reconnection and closing. Signal spies
 * record the client's side and the peer logs its own; the two reach the test independently, so a
 * state seen on one side is often waited for again on the other. Spies are attached right after
 * construction, before the event loop runs, so they also catch the first connection. To show that
 * something was not sent or heard, tests send a marker afterwards and rely on the connection
 * keeping its order.
 */
#include "core/socket/socketio_client.h"
#include "support/socketio_peer.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace {

// Quick reconnection for tests; the jitter is pinned so runs behave alike.
SocketIoOptions quickOptions()
{
    SocketIoOptions options;
    options.reconnectionDelayMs = 20;
    options.reconnectionDelayMaxMs = 50;
    // Together with the constant below this gives a fixed jitter. A test that needs the exact
    // delay sets the factor to 0 instead.
    options.randomizationFactor = 0.5;
    options.timeoutMs = 3000;
    options.random = [] { return 0.5; };
    return options;
}

// Holds no state: it only groups the tests, and each one builds its own peer and client.
class SocketIoClientTest : public testing::Test {};

TEST_F(SocketIoClientTest, EventsTravelBothWays)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    // The client starts connecting in its constructor, yet the spy misses nothing, since the
    // server's answer can only be handled once waitUntil runs the event loop.
    QSignalSpy connected(&client, &SocketIoClient::connected);
    QList<SocketIoEvent> news;
    client.on(QStringLiteral("news"), [&](const SocketIoEvent &event) { news.append(event); });

    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    EXPECT_EQ(connected.count(), 1);
    // The peer's report of the connection comes by its own route and may lag behind the client's
    // signal, so it is waited for before it is read.
    ASSERT_TRUE(waitUntil([&] { return peer.connectCount() == 1; }));
    // The client's id is the one the server assigned, so both sides name the connection alike.
    EXPECT_EQ(client.id(), peer.reportsOf(QStringLiteral("connect")).at(0).value(QStringLiteral("sid")).toString());
    // No path was set in the options, so this is the client's default, with the slash at its end.
    EXPECT_EQ(peer.reportsOf(QStringLiteral("connect")).at(0).value(QStringLiteral("path")).toString(),
              QStringLiteral("/socket.io/"));

    client.emitEvent(QStringLiteral("greet"), {QJsonObject{{QStringLiteral("name"), QStringLiteral("Asha")}}, 2});
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("greet")).size() == 1; }));
    // The arguments arrive as the same list, with order, nesting and kinds of value kept.
    EXPECT_EQ(peer.events(QStringLiteral("greet")).at(0).value(QStringLiteral("args")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Asha")}}, 2}));

    ASSERT_TRUE(peer.emitToAll(QStringLiteral("news"), {1, QJsonObject{{QStringLiteral("a"), QStringLiteral("b")}}}));
    ASSERT_TRUE(waitUntil([&] { return news.size() == 1; }));
    EXPECT_EQ(news.at(0).args, (QJsonArray{1, QJsonObject{{QStringLiteral("a"), QStringLiteral("b")}}}));
    // The server sent this event without asking for an answer.
    EXPECT_FALSE(news.at(0).wantsAck());

    // once() hears one event; off() silences a name.
    int onceCount = 0;
    // Two handlers now listen to the same name: the permanent one hears events 2 and 3, this one
    // only the first of them.
    client.once(QStringLiteral("news"), [&](const SocketIoEvent &) { ++onceCount; });
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("news"), {2}));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("news"), {3}));
    // One event from before plus two new ones. Waiting for the third makes sure the second chance
    // to call the once() handler has passed before its count is checked.
    ASSERT_TRUE(waitUntil([&] { return news.size() == 3; }));
    EXPECT_EQ(onceCount, 1);
    client.off(QStringLiteral("news"));
    EXPECT_FALSE(client.hasListeners(QStringLiteral("news")));
}

TEST_F(SocketIoClientTest, AcknowledgementsBothWays)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    // Sets the peer's answer before the client asks. The 3 is a fixed reply, not a sum worked out
    // from the arguments.
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("reply")},
                              {QStringLiteral("event"), QStringLiteral("sum")},
                              {QStringLiteral("args"), QJsonArray{QStringLiteral("ok"), 3}}}));
    SocketIoClient client(peer.url(), quickOptions());
    client.on(QStringLiteral("question"), [](const SocketIoEvent &event) {
        // A failed ASSERT returns from this lambda only, so the test itself would go on.
        ASSERT_TRUE(event.wantsAck());
        event.ack({QStringLiteral("answer to ") + event.first().toString()});
        // An acknowledgement can be used once; this second call has to be ignored without
        // disturbing the connection.
        event.ack({QStringLiteral("a second answer is not sent")});
    });
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));

    std::optional<SocketIoAck> answer;
    client.emitWithAck(QStringLiteral("sum"), {1, 2}, [&](const SocketIoAck &ack) { answer = ack; }, 3000);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok());
    EXPECT_EQ(answer->args, (QJsonArray{QStringLiteral("ok"), 3}));

    // Makes the peer send an event that asks for an answer and report the answer when it comes.
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("call")},
                              {QStringLiteral("event"), QStringLiteral("question")},
                              {QStringLiteral("args"), QJsonArray{QStringLiteral("life")}}}));
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("ack")).size() == 1; }));
    // The connection keeps its order: a second answer would come before this.
    client.emitEvent(QStringLiteral("marker"));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("marker")).size() == 1; }));
    // Repeated after the marker has arrived, when a second answer would already have been logged.
    ASSERT_EQ(peer.reportsOf(QStringLiteral("ack")).size(), 1);
    EXPECT_EQ(peer.reportsOf(QStringLiteral("ack")).at(0).value(QStringLiteral("args")).toArray(),
              QJsonArray{QStringLiteral("answer to life")});
}

TEST_F(SocketIoClientTest, EmitsWaitForTheConnectionAndAnUnansweredAckTimesOut)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoOptions options = quickOptions();
    // Keeps the client idle until open() is called, so what is emitted before then has to wait.
    options.autoConnect = false;
    SocketIoClient client(peer.url(), options);
    client.emitEvent(QStringLiteral("early"), {1});
    std::optional<SocketIoAck> late;
    // The 30 ms run from the call, not from the connection: the time-out fires although the client
    // has not been opened.
    client.emitWithAck(QStringLiteral("too_late"), {}, [&](const SocketIoAck &ack) { late = ack; }, 30);
    ASSERT_TRUE(waitUntil([&] { return late.has_value(); }));
    EXPECT_EQ(late->error, QStringLiteral("timeout"));

    // Sends from inside the connected signal, to show that packets which waited for the connection
    // go out ahead of anything its handlers send.
    QObject::connect(&client, &SocketIoClient::connected, &client,
                     [&] { client.emitEvent(QStringLiteral("joined")); });
    client.open();
    // Waits for at least two events and not exactly two, so that an unwanted extra one ends the
    // wait and is then shown by the comparison of the full list.
    ASSERT_TRUE(waitUntil([&] { return peer.eventNames().size() >= 2; }));
    // The connection keeps its order: anything else sent would come before this.
    client.emitEvent(QStringLiteral("marker"));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("marker")).size() == 1; }));
    // What waited goes out first; the packet whose answer timed out never leaves.
    EXPECT_EQ(peer.eventNames(), (QStringList{QStringLiteral("early"), QStringLiteral("joined"), QStringLiteral("marker")}));
}

// Two different paths are involved: the one in the URL names the namespace, the one in the options
// says where the server's endpoint is. The peer reports both, along with the merged query and the
// auth data.
TEST_F(SocketIoClientTest, CustomPathNamespaceQueryAndAuthMap)
{
    SocketIoPeer::Options peerOptions;
    // Written without the leading slash here and with it on the client; the peer reports
    // "/ws/socket.io/" in the end.
    peerOptions.path = QStringLiteral("ws/socket.io");
    peerOptions.namespaces = {QStringLiteral("/support")};
    peerOptions.token = QStringLiteral("s3cret");
    SocketIoPeer peer(peerOptions);
    ASSERT_TRUE(peer.isRunning());

    SocketIoOptions options = quickOptions();
    options.path = QStringLiteral("/ws/socket.io");
    // Each part would be changed by careless encoding: a plus sign can turn into a space, "&" and
    // "=" would split the value, "%20" would be decoded once too often, and "é" needs UTF-8.
    const QString awkward = QStringLiteral("a+b &c=d%20é");
    options.query = {{QStringLiteral("userId"), awkward}};
    options.auth = QJsonObject{{QStringLiteral("token"), QStringLiteral("s3cret")}};
    QUrl url = peer.url(QStringLiteral("/support"));
    // A query already on the URL has to survive next to the one from the options.
    url.setQuery(QStringLiteral("client=desk"));
    SocketIoClient client(url, options);
    EXPECT_EQ(client.nsp(), QStringLiteral("/support"));
    ASSERT_TRUE(waitUntil([&] { return client.isConnected() && peer.connectCount() == 1; }));

    const QJsonObject seen = peer.reportsOf(QStringLiteral("connect")).at(0);
    EXPECT_EQ(seen.value(QStringLiteral("namespace")).toString(), QStringLiteral("/support"));
    EXPECT_EQ(seen.value(QStringLiteral("path")).toString(), QStringLiteral("/ws/socket.io/"));
    EXPECT_EQ(seen.value(QStringLiteral("auth")).toObject().value(QStringLiteral("token")).toString(),
              QStringLiteral("s3cret"));
    const QJsonObject query = seen.value(QStringLiteral("query")).toObject();
    EXPECT_EQ(query.value(QStringLiteral("userId")).toString(), awkward);
    EXPECT_EQ(query.value(QStringLiteral("client")).toString(), QStringLiteral("desk"));
    // The client adds these two itself: the Engine.IO protocol revision and the transport it uses.
    EXPECT_EQ(query.value(QStringLiteral("EIO")).toString(), QStringLiteral("4"));
    EXPECT_EQ(query.value(QStringLiteral("transport")).toString(), QStringLiteral("websocket"));

    client.emitEvent(QStringLiteral("support_join"), {QJsonObject{}});
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("support_join")).size() == 1; }));
    EXPECT_EQ(peer.events(QStringLiteral("support_join")).at(0).value(QStringLiteral("namespace")).toString(),
              QStringLiteral("/support"));
}

// A refusal by the server is a final answer, unlike a lost connection: the error is reported once
// and the client goes inactive although reconnection is on.
TEST_F(SocketIoClientTest, RefusedAuthReportsTheServersErrorAndDoesNotRetry)
{
    SocketIoPeer::Options peerOptions;
    peerOptions.token = QStringLiteral("s3cret");
    SocketIoPeer peer(peerOptions);
    ASSERT_TRUE(peer.isRunning());
    SocketIoOptions options = quickOptions();
    options.auth = QJsonObject{{QStringLiteral("token"), QStringLiteral("wrong")}};
    SocketIoClient client(peer.url(), options);
    QSignalSpy refused(&client, &SocketIoClient::connectError);
    ASSERT_TRUE(waitUntil([&] { return refused.count() == 1; }));
    // First emission, first argument: the server's error object, with its message and its data
    // passed on unchanged.
    const QJsonObject error = refused.at(0).at(0).toJsonObject();
    EXPECT_EQ(error.value(QStringLiteral("message")).toString(), QStringLiteral("unauthorized"));
    EXPECT_EQ(error.value(QStringLiteral("data")).toObject().value(QStringLiteral("code")).toString(),
              QStringLiteral("AUTH_INVALID"));
    // Inactive: no reconnection is scheduled, none can come.
    EXPECT_FALSE(client.isActive());
    // The peer counts the refused connection too, so one means there was no second try.
    EXPECT_EQ(peer.connectCount(), 1);
}

TEST_F(SocketIoClientTest, ServerKickEndsTheConnectionWithoutReconnecting)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    ASSERT_TRUE(peer.kickAll());
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    // The reason text tells this case from a lost transport ("transport close") and from the
    // client's own close ("io client disconnect"). Only the lost transport leads to a
    // reconnection.
    EXPECT_EQ(disconnected.at(0).at(0).toString(), QStringLiteral("io server disconnect"));
    EXPECT_FALSE(client.isActive()) << "no reconnection is scheduled";
    EXPECT_EQ(peer.connectCount(), 1);

    client.open(); // the owner may ask again
    ASSERT_TRUE(waitUntil([&] { return client.isConnected() && peer.connectCount() == 2; }));
}

TEST_F(SocketIoClientTest, DroppedConnectionReconnectsWithBackoff)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    QSignalSpy attempts(&client, &SocketIoClient::reconnectAttempt);
    QSignalSpy reconnected(&client, &SocketIoClient::reconnected);
    QSignalSpy connected(&client, &SocketIoClient::connected);
    // The connected spy has counted one by now, which is why the reconnection is awaited as a
    // count of two.
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));

    ASSERT_TRUE(peer.dropAll());
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(disconnected.at(0).at(0).toString(), QStringLiteral("transport close"));
    // Waiting for the next attempt counts as active, even though there is no connection at this
    // moment.
    EXPECT_TRUE(client.isActive());

    ASSERT_TRUE(waitUntil([&] { return connected.count() == 2; }));
    // The first attempt has to succeed. Its number, carried by the signal, starts at 1.
    ASSERT_EQ(attempts.count(), 1);
    EXPECT_EQ(attempts.at(0).at(0).toInt(), 1);
    ASSERT_EQ(reconnected.count(), 1);
    EXPECT_TRUE(waitUntil([&] { return peer.connectCount() == 2; }));

    // After the reconnection, events flow again.
    client.emitEvent(QStringLiteral("again"));
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("again")).size() == 1; }));
}

// The wait before a reconnection is the back-off on the client's clock, to
// the millisecond (jitter pinned to none); a close while it waits ends it.
TEST_F(SocketIoClientTest, TheReconnectionWaitsOutTheBackoffOnItsClock)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    // The options hold only a pointer to the clock, so it is declared before the client and
    // thereby destroyed after it.
    ManualClock clock;
    SocketIoOptions options = quickOptions();
    options.reconnectionDelayMs = 1000;
    options.reconnectionDelayMaxMs = 5000;
    // With a factor of 0 the first wait is exactly the 1000 ms set above.
    options.randomizationFactor = 0;
    options.clock = &clock;
    SocketIoClient client(peer.url(), options);
    QSignalSpy attempts(&client, &SocketIoClient::reconnectAttempt);
    QSignalSpy connected(&client, &SocketIoClient::connected);
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));

    ASSERT_TRUE(peer.dropAll());
    ASSERT_TRUE(waitUntil([&] { return client.state() == SocketIoClient::State::waitingToReconnect; }));
    // The reconnection is the only timer left on the clock; those of the lost connection are gone.
    EXPECT_EQ(clock.pendingCount(), 1);
    // 999 ms must not be enough, and one more makes the full 1000. Manual time lets the test check
    // that edge without sleeping.
    clock.advance(999);
    EXPECT_EQ(attempts.count(), 0) << "reconnected before the back-off ran out";
    EXPECT_EQ(client.state(), SocketIoClient::State::waitingToReconnect);
    clock.advance(1);
    EXPECT_EQ(attempts.count(), 1);
    // The attempt starts on the manual clock, but the connection itself still needs real network
    // traffic.
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return peer.connectCount() == 2; }));

    // Closed while waiting: the scheduled attempt never comes.
    ASSERT_TRUE(peer.dropAll());
    ASSERT_TRUE(waitUntil([&] { return client.state() == SocketIoClient::State::waitingToReconnect; }));
    client.close();
    // The timer is removed by close(), not merely ignored when it fires.
    EXPECT_EQ(clock.pendingCount(), 0);
    // Far beyond the longest back-off of 5000 ms, so a leftover attempt would have run.
    clock.advance(60000);
    EXPECT_EQ(attempts.count(), 1);
    EXPECT_EQ(client.state(), SocketIoClient::State::idle);
}

TEST_F(SocketIoClientTest, DroppedConnectionStaysClosedWhenReconnectionIsOff)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoOptions options = quickOptions();
    // With this off, a lost transport is treated as final, where the default options would have
    // led to a new attempt.
    options.reconnection = false;
    SocketIoClient client(peer.url(), options);
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    QSignalSpy attempts(&client, &SocketIoClient::reconnectAttempt);
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    ASSERT_TRUE(peer.dropAll());
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_FALSE(client.isActive()) << "no reconnection is scheduled";
    EXPECT_EQ(attempts.count(), 0);
    EXPECT_EQ(peer.connectCount(), 1);
}

// The client learns from the server how often pings come and how long they may be late: 0.2 s +
// 0.2 s, so about 0.4 s of silence means the connection is lost.
TEST_F(SocketIoClientTest, SilentPeerIsNoticedByThePingTimeout)
{
    SocketIoPeer::Options peerOptions;
    peerOptions.pingIntervalSeconds = 0.2;
    peerOptions.pingTimeoutSeconds = 0.2;
    SocketIoPeer peer(peerOptions);
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    // Pings are answered: the connection outlives several ping intervals.
    auto *transport = client.findChild<QWebSocket *>();
    // The client's web socket is found as its Qt child; without it the ping count below could not
    // be taken.
    ASSERT_NE(transport, nullptr);
    int pings = 0;
    // In Engine.IO the text frame "2" is a ping. This second connection to the signal only counts;
    // the client goes on handling the frames itself.
    QObject::connect(transport, &QWebSocket::textMessageReceived, &client, [&](const QString &frame) {
        if (frame == QLatin1String("2")) ++pings;
    });
    // A disconnection ends the wait as well, so a failure shows at once and not after 20 seconds.
    // Three pings 0.2 s apart take about 0.6 s, longer than the 0.4 s after which silence would
    // have ended the connection.
    ASSERT_TRUE(waitUntil([&] { return pings >= 3 || disconnected.count() > 0; }, 20000));
    EXPECT_EQ(disconnected.count(), 0);

    // One second of silence is well over the limit of 0.4 s, while the socket itself stays open.
    // Only the missing pings can give the loss away.
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("freeze")}, {QStringLiteral("seconds"), 1.0}}));
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(disconnected.at(0).at(0).toString(), QStringLiteral("ping timeout"));
    // A ping timeout counts as a lost connection, so the client reconnects once the peer responds
    // again.
    ASSERT_TRUE(waitUntil([&] { return client.isConnected() && peer.connectCount() == 2; }));
}

TEST_F(SocketIoClientTest, MalformedFramesAreDroppedAndCounted)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    QSignalSpy connected(&client, &SocketIoClient::connected);
    QList<SocketIoEvent> heard;
    // "x" and "bin" occur as event names in the bad frames below, so a frame wrongly let through
    // would be heard. "after" belongs to the valid event at the end.
    for (const QString &name : {QStringLiteral("x"), QStringLiteral("after"), QStringLiteral("bin")})
        client.on(name, [&](const SocketIoEvent &event) { heard.append(event); });
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));

    // The first digit is the Engine.IO type, where 4 is a message; the second is the Socket.IO
    // type: 0 connect, 2 event, 3 ack, 4 connect error, 5 binary event. So "4399[...]" is a
    // message holding an ack for id 99.
    const QStringList garbage = {
        QString(),                                            // empty frame
        QStringLiteral("hello"),                              // not Engine.IO
        QStringLiteral("9abc"),                               // unknown Engine.IO type
        QStringLiteral("0{\"sid\":\"again\"}"),               // a second handshake
        QStringLiteral("4"),                                  // message without packet
        QStringLiteral("4{"),                                 // unknown packet type
        QStringLiteral("42["),                                // broken JSON
        QStringLiteral("42{}"),                               // event not a list
        QStringLiteral("42[1]"),                              // event name not a text
        QStringLiteral("42[\"connect\"]"),                    // reserved name
        QStringLiteral("42[\"disconnect\",\"x\"]"),          // reserved name
        QStringLiteral("451-[\"bin\",{\"_placeholder\":true,\"num\":0}]"), // binary event
        QStringLiteral("43[\"stray\"]"),                      // ack without id
        QStringLiteral("4399[\"stray\"]"),                    // ack nobody waits for
        QStringLiteral("42/elsewhere,[\"x\"]"),               // another namespace
        QStringLiteral("40{\"sid\":\"again\"}"),              // a second connect answer
        QStringLiteral("44{\"message\":\"late\"}"),           // a connect error while connected
    };
    for (const QString &frame : garbage)
        ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("raw")}, {QStringLiteral("text"), frame}}));
    // A binary frame is refused as well and adds one to the count.
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("raw")},
                              {QStringLiteral("bytes"), QJsonArray{1, 2, 3}}}));
    // A valid event sent last: hearing it shows that the frames before it have been handled and
    // that the connection survived them.
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("after"), {QStringLiteral("still here")}));

    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0).name, QStringLiteral("after"));
    EXPECT_TRUE(client.isConnected());
    // Neither the second handshake nor the second connect answer was taken for a new connection.
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(disconnected.count(), 0);
    // The 17 text frames and the binary one make 18, so each was counted exactly once.
    EXPECT_EQ(client.droppedFrames(), garbage.size() + 1);
}

TEST_F(SocketIoClientTest, UnreachableServerGivesUpAfterTheAllowedAttempts)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Read before the probe is closed, while it still has a port.
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now

    SocketIoOptions options = quickOptions();
    options.reconnectionAttempts = 2;
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(port);
    SocketIoClient client(url, options);
    QSignalSpy errors(&client, &SocketIoClient::connectError);
    QSignalSpy attempts(&client, &SocketIoClient::reconnectAttempt);
    QSignalSpy reconnectErrors(&client, &SocketIoClient::reconnectError);
    QSignalSpy failed(&client, &SocketIoClient::reconnectFailed);
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(errors.count(), 3); // the first try and two reconnection attempts
    EXPECT_EQ(attempts.count(), 2);
    // The first failure is a plain connect error; only the two failures after it belong to a
    // reconnection, so this is one less than the errors.
    EXPECT_EQ(reconnectErrors.count(), 2);
    EXPECT_FALSE(client.isActive());
}

TEST_F(SocketIoClientTest, CloseLeavesTheNamespaceAndStaysClosed)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketIoClient client(peer.url(), quickOptions());
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    client.emitEvent(QStringLiteral("bye"));
    std::optional<SocketIoAck> unanswered;
    // No time limit is given, so with no answer from the peer it is close() that ends the wait.
    client.emitWithAck(QStringLiteral("bye_ack"), {}, [&](const SocketIoAck &ack) { unanswered = ack; });
    client.close();
    // No event loop runs between close() and this check, so the callback has been called from
    // within close().
    ASSERT_TRUE(unanswered.has_value());
    // Differs from "timeout", so a caller can tell a closed connection from a slow server.
    EXPECT_EQ(unanswered->error, QStringLiteral("disconnected"));
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.at(0).at(0).toString(), QStringLiteral("io client disconnect"));
    EXPECT_FALSE(client.isActive());
    // The last event still reaches the peer before the namespace is left.
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 1; }));
    EXPECT_EQ(peer.events(QStringLiteral("bye")).size(), 1);
    // Still the first connection: a close asked for by the owner is not followed by a
    // reconnection.
    EXPECT_EQ(peer.connectCount(), 1);
}

} // namespace
