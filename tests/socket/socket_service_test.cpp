/*
 * Drives SocketService against a running Socket.IO peer and compares two records: the events the
 * peer logged as received, and the events the service passes on through its socketEvent signal. A
 * test builds the service from a config, calls connect with channel ids, then waits with
 * waitUntil, because traffic in both directions needs the event loop. The peer's log is
 * cumulative, so expected join counts grow with each new connection. When a Listener is created
 * matters: with one in place events pass straight through, without one the service holds messages
 * for whoever listens next.
 */
#include "core/socket/socket_service.h"
#include "main/app_entry.h"
#include "support/socketio_peer.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The text of these ids is repeated in expected strings such as "reconnected:chanA", so a changed
// id has to be changed there too.
const QString A = QStringLiteral("chanA");
const QString B = QStringLiteral("chanB");
const QString C = QStringLiteral("chanC");

// reopenDelayMs is separate from the client's own reconnection delays: it is the service's wait
// after the server has ended the connection. Tests pass a short value to see the reopening happen,
// or a very long one to keep it out of the way.
SocketServiceConfig configFor(const SocketIoPeer &peer, int reopenDelayMs = 50)
{
    SocketServiceConfig config;
    config.url = peer.url();
    config.socketOptions.reconnectionDelayMs = 20;
    config.socketOptions.reconnectionDelayMaxMs = 50;
    config.socketOptions.timeoutMs = 3000;
    // A constant in place of a random number gives the reconnection delay the same jitter in every
    // run.
    config.socketOptions.random = [] { return 0.5; };
    config.reopenDelayMs = reopenDelayMs;
    // The user is asked for through a callback that may return nothing; tests of a signed-out user
    // replace it with one that returns an empty optional.
    config.userId = [] { return std::optional<QString>(QStringLiteral("user-1")); };
    return config;
}

// The text repeats the id, so a message can be told apart by its id alone. There is no userId
// here, which lets a test see what the service adds on sending.
QJsonObject messageJson(const QString &id, const QString &chatId)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("chatId"), chatId}, {QStringLiteral("text"), id}};
}

// Collects what the service's stream delivers.
struct Listener {
    // The lambda keeps a pointer to this object, so the listener has to stay where it was built.
    // The QObject member guarantees that, since it makes the struct impossible to copy or move.
    explicit Listener(SocketService &service)
    {
        QObject::connect(&service, &SocketService::socketEvent, &context,
                         [this](const SocketEvent &event) { events.append(event); });
    }
    // Joins type and channel into one word per event, for example "message:chanC", so that a whole
    // sequence can be compared, order included, in one check.
    QStringList types() const
    {
        QStringList result;
        for (const SocketEvent &event : events) result.append(event.type + QLatin1Char(':') + event.chatId);
        return result;
    }
    // Receiver of the signal connection. Qt cuts the connection when this object is destroyed, so
    // a service that outlives its listener does not call into a dead one.
    QObject context;
    QList<SocketEvent> events;
};

// Reads the channel id from the first argument of each logged join, in order of arrival and with
// repeats kept: joining A and B, losing the connection and joining again gives A, B, A, B. A join
// without the field adds an empty string, because Qt's JSON lookups return an undefined value
// instead of failing.
QStringList joinedChannels(const SocketIoPeer &peer)
{
    QStringList ids;
    for (const QJsonObject &event : peer.events(QStringLiteral("join_channel")))
        ids.append(event.value(QStringLiteral("args")).toArray().at(0).toObject().value(QStringLiteral("channelId")).toString());
    return ids;
}

TEST(SocketService, JoinsChannelsInOrderWithTheUsersId)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    Listener listener(service);
    service.connect({A, B});
    // Waits on the number of joins only; the order is compared afterwards, so a wrong order fails
    // with both lists printed instead of as a bare time-out.
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 2; }));
    EXPECT_EQ(joinedChannels(peer), (QStringList{A, B}));
    // Compares the whole object, so an additional field in the join would fail here as well as a
    // missing one.
    EXPECT_EQ(peer.events(QStringLiteral("join_channel")).at(0).value(QStringLiteral("args")).toArray().at(0),
              QJsonValue(QJsonObject{{QStringLiteral("channelId"), A}, {QStringLiteral("userId"), QStringLiteral("user-1")}}));
    // The user id travels twice: in the query of the connection itself and in each join.
    EXPECT_EQ(peer.reportsOf(QStringLiteral("connect")).at(0).value(QStringLiteral("query")).toObject()
                  .value(QStringLiteral("userId")).toString(),
              QStringLiteral("user-1"));
    EXPECT_TRUE(listener.events.isEmpty()); // the first connection is no reconnection

    // Asked again with a known and a new channel: only the new one is joined.
    service.connect({B, C});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 3; }));
    // One connection keeps the order: a join sent with these is in before
    // what the service sends next.
    service.sendTypingStart(A);
    ASSERT_TRUE(waitUntil([&] { return !peer.events(QStringLiteral("typing_start")).isEmpty(); }));
    // The wait for three joins could end just before a needless fourth one for B came in. Checked
    // again after typing_start has arrived, the list would show it.
    EXPECT_EQ(joinedChannels(peer), (QStringList{A, B, C}));
    EXPECT_EQ(service.channelIds(), (QStringList{A, B, C}));
}

// With no user the userId key has to be absent, not empty or null: the query is asked with
// contains(), and the join is compared as a whole object.
TEST(SocketService, WithoutAUserTheQueryAndJoinsCarryNoUserId)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketServiceConfig config = configFor(peer);
    config.userId = [] { return std::optional<QString>(); };
    SocketService service(config);
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 1; }));
    EXPECT_FALSE(peer.reportsOf(QStringLiteral("connect")).at(0).value(QStringLiteral("query")).toObject()
                     .contains(QStringLiteral("userId")));
    EXPECT_EQ(peer.events(QStringLiteral("join_channel")).at(0).value(QStringLiteral("args")).toArray().at(0),
              QJsonValue(QJsonObject{{QStringLiteral("channelId"), A}}));
}

TEST(SocketService, DroppedConnectionRejoinsAndAnnouncesTheReconnectionPerChannel)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    Listener listener(service);
    service.connect({A, B});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 2; }));

    // This cuts the transport without a Socket.IO goodbye, so the client reconnects by itself and
    // the service has to join its channels again on the new connection.
    ASSERT_TRUE(peer.dropAll());
    // Two joins from the first connection plus two from the second make four.
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 4; }));
    EXPECT_EQ(joinedChannels(peer), (QStringList{A, B, A, B}));
    // The notices are waited for separately, because the joins are seen at the peer and the
    // notices on this side. There is one for each channel, in the order the channels were joined.
    ASSERT_TRUE(waitUntil([&] { return listener.events.size() == 2; }));
    EXPECT_EQ(listener.types(), (QStringList{QStringLiteral("reconnected:chanA"), QStringLiteral("reconnected:chanB")}));
}

// After a disconnect sent by the server the Socket.IO client does not retry on its own, so the
// second connection seen here comes from the service's reopen delay of 50 ms.
TEST(SocketService, ServerDisconnectIsReopenedAfterTheDelay)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer, 50));
    Listener listener(service);
    service.connect({A});
    // Both conditions are needed before the kick: the service must know it is connected, and its
    // first join must be logged, so that the later count of two means one join per connection.
    ASSERT_TRUE(waitUntil([&] { return service.isConnected() && joinedChannels(peer).size() == 1; }));

    ASSERT_TRUE(peer.kickAll());
    ASSERT_TRUE(waitUntil([&] { return peer.connectCount() == 2 && joinedChannels(peer).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return listener.events.size() == 1; }));
    EXPECT_EQ(listener.types(), QStringList{QStringLiteral("reconnected:chanA")});
}

TEST(SocketService, ConnectWhileDisconnectedConnectsAndJoinsEveryChannel)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer, 60000)); // the reopen would come far too late
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 1; }));
    ASSERT_TRUE(peer.kickAll());
    // The service has to notice the kick before it is asked again. Otherwise connect({B}) would
    // meet a connection it still takes for live and could join only B on it.
    ASSERT_TRUE(waitUntil([&] { return !service.isConnected(); }));

    service.connect({B});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 3; }))
        << joinedChannels(peer).join(QLatin1Char(',')).toStdString() << " connects " << peer.connectCount();
    // The first A is from the first connection. The new connection starts without any channels, so
    // the known A is joined again, followed by the added B: 1 + 2 = 3 joins.
    EXPECT_EQ(joinedChannels(peer), (QStringList{A, A, B}));
}

// Sends 120 events with nobody listening: 60 messages, each preceded by a typing event. Only
// messages may take up room in the queue; if typing were held as well, the newest 50 would hold
// just 25 messages.
TEST(SocketService, HoldsTheNewest50EventsUntilSomeoneListens)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 1; }));

    QJsonArray burst;
    // Typing before each message: once message 60 is queued, the whole burst has arrived.
    for (int i = 1; i <= 60; ++i) {
        burst.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("typing_start")},
                                 {QStringLiteral("args"), QJsonArray{QJsonObject{{QStringLiteral("chatId"), A}}}}});
        burst.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("message")},
                                 {QStringLiteral("args"), QJsonArray{messageJson(QString::number(i), A)}}});
    }
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("emitMany")}, {QStringLiteral("events"), burst}}));
    // An empty queue gives an empty id, because last() must not be called on an empty list.
    // Reading the message unchecked relies on the queue holding no typing events, which carry no
    // message.
    auto lastQueuedId = [&] {
        return service.pendingEvents().isEmpty() ? QString()
                                                 : service.pendingEvents().last().message->value(QStringLiteral("id")).toString();
    };
    ASSERT_TRUE(waitUntil([&] { return lastQueuedId() == QStringLiteral("60"); }));
    // Sixty messages came in, so the ten oldest have been pushed out by now.
    EXPECT_EQ(service.pendingEvents().size(), SocketService::kPendingLimit);

    // Connecting to the signal is what sets off the delivery of held events. It comes through the
    // event loop and not inside the constructor, hence the wait.
    Listener listener(service);
    ASSERT_TRUE(waitUntil([&] { return listener.events.size() == 50; }))
        << listener.events.size() << " delivered, " << service.pendingEvents().size() << " pending";
    QStringList ids;
    // std::as_const keeps the range-based loop from detaching, and so possibly copying, the Qt
    // list.
    for (const SocketEvent &event : std::as_const(listener.events)) {
        EXPECT_EQ(event.type, QStringLiteral("message"));
        ids.append(event.message->value(QStringLiteral("id")).toString());
    }
    QStringList expected;
    // With 60 sent and 50 kept, the first survivor is 60 - 50 + 1 = 11, and the order of arrival
    // is preserved.
    for (int i = 11; i <= 60; ++i) expected.append(QString::number(i));
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(service.pendingEvents().isEmpty());

    // With a listener present, events go straight through, typing included.
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("typing_stop"), {QJsonObject{{QStringLiteral("channelId"), A}}}));
    // The 50 flushed events plus this one. Had the typing event been discarded as it is without a
    // listener, the count would stay at 50.
    ASSERT_TRUE(waitUntil([&] { return listener.events.size() == 51; }));
    EXPECT_EQ(listener.events.last().type, QStringLiteral("typing_stop"));
}

// Nine events are sent and five come out. Five of the nine are dropped: a message without a
// channel, one for a channel not joined, one that is plain text, an unpin without an id and a poll
// with a broken option. The remaining four give five entries, because the poll update is delivered
// once per joined channel.
TEST(SocketService, ReadsEachServerEventIntoTheStream)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    Listener listener(service);
    service.connect({A, B});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 2; }));

    const QJsonObject poll{{QStringLiteral("question"), QStringLiteral("Which?")},
                           {QStringLiteral("options"),
                            QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("votes"), 2}},
                                       QJsonObject{{QStringLiteral("text"), QStringLiteral("y")},
                                                   {QStringLiteral("votes"), 1},
                                                   {QStringLiteral("isMe"), true}}}}};
    // Same poll, but its single option has no votes, which makes the whole update unreadable.
    QJsonObject badPoll = poll;
    badPoll.insert(QStringLiteral("options"), QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("x")}}});
    QJsonObject withoutChat = messageJson(QStringLiteral("m0"), A);
    withoutChat.remove(QStringLiteral("chatId"));

    // The order matters: the valid message_pinned comes last and serves as the end mark. Events on
    // one connection keep their order, so once it is seen the earlier ones have been dealt with.
    const QJsonArray sequence{
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message")}, {QStringLiteral("args"), QJsonArray{withoutChat}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message")},
                    {QStringLiteral("args"), QJsonArray{messageJson(QStringLiteral("m9"), QStringLiteral("elsewhere"))}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message")}, {QStringLiteral("args"), QJsonArray{QStringLiteral("text")}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message_edited")},
                    {QStringLiteral("args"), QJsonArray{messageJson(QStringLiteral("m1"), A)}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message_deleted")},
                    {QStringLiteral("args"), QJsonArray{QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("channelId"), B}}}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message_unpinned")},
                    {QStringLiteral("args"), QJsonArray{QJsonObject{{QStringLiteral("chatId"), A}}}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("poll_update")},
                    {QStringLiteral("args"), QJsonArray{QJsonObject{{QStringLiteral("messageId"), QStringLiteral("p1")},
                                                                    {QStringLiteral("poll"), badPoll}}}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("poll_update")},
                    {QStringLiteral("args"), QJsonArray{QJsonObject{{QStringLiteral("messageId"), QStringLiteral("p1")},
                                                                    {QStringLiteral("poll"), poll}}}}},
        QJsonObject{{QStringLiteral("event"), QStringLiteral("message_pinned")},
                    {QStringLiteral("args"), QJsonArray{messageJson(QStringLiteral("m2"), B)}}},
    };
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("emitMany")}, {QStringLiteral("events"), sequence}}));
    ASSERT_TRUE(waitUntil([&] { return !listener.events.isEmpty() && listener.events.last().type == QStringLiteral("message_pinned"); }));

    // Unreadable payloads and events of channels never joined are not passed on.
    EXPECT_EQ(listener.types(), (QStringList{QStringLiteral("message_edited:chanA"), QStringLiteral("message_deleted:chanB"),
                                             QStringLiteral("poll_update:chanA"), QStringLiteral("poll_update:chanB"),
                                             QStringLiteral("message_pinned:chanB")}));
    EXPECT_EQ(listener.events.at(0).message->value(QStringLiteral("id")).toString(), QStringLiteral("m1"));
    // The server sent the id as the number 7; the stream carries it as text.
    EXPECT_EQ(listener.events.at(1).messageId, QStringLiteral("7"));
    // Entries 2 and 3 are the two copies of the one valid poll update. Its payload names no
    // channel, so it went to A and to B.
    for (int i : {2, 3}) {
        EXPECT_EQ(listener.events.at(i).messageId, QStringLiteral("p1"));
        // Stops the test here if the poll is missing, because the next check dereferences it.
        ASSERT_TRUE(listener.events.at(i).poll);
        // The first option had no isMe field and reads as false.
        EXPECT_EQ(*listener.events.at(i).poll,
                  (SocketPoll{QStringLiteral("Which?"), {{QStringLiteral("x"), 2, false}, {QStringLiteral("y"), 1, true}}, true}));
    }
}

// A message the chat's own reader refuses (a field of the wrong kind) never
// reaches a listener; the same payload with the right kinds does.
TEST(SocketService, MessagesTheChatCannotReadAreDropped)
{
    // Done before the connection is made, so that the chat's reader is in place when the first
    // message arrives.
    app_entry::installRecordReaders();
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    Listener listener(service);
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 1; }));

    // Each of the three bad messages is valid but for one field: a number as text, a string as
    // poll, a number in the list of reactions. Their channel is A, which is joined, so the field
    // is the only reason left to refuse them.
    QJsonObject wrongText = messageJson(QStringLiteral("bad1"), A);
    wrongText.insert(QStringLiteral("text"), 42);
    QJsonObject wrongPoll = messageJson(QStringLiteral("bad2"), A);
    wrongPoll.insert(QStringLiteral("poll"), QStringLiteral("not a poll"));
    QJsonObject wrongReactions = messageJson(QStringLiteral("bad3"), A);
    wrongReactions.insert(QStringLiteral("reactions"), QJsonArray{7});
    QJsonArray sequence;
    // The good message goes last. A bad one let through would arrive ahead of it and raise the
    // count above one.
    for (const QJsonObject &message : {wrongText, wrongPoll, wrongReactions, messageJson(QStringLiteral("good"), A)})
        sequence.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("message")},
                                    {QStringLiteral("args"), QJsonArray{message}}});
    ASSERT_TRUE(peer.command({{QStringLiteral("cmd"), QStringLiteral("emitMany")}, {QStringLiteral("events"), sequence}}));
    ASSERT_TRUE(waitUntil([&] { return !listener.events.isEmpty(); }));
    // The wait ends with the first event; whatever is still queued is delivered here, so that the
    // count below is final.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(listener.events.size(), 1);
    EXPECT_EQ(listener.events.at(0).message->value(QStringLiteral("id")).toString(), QStringLiteral("good"));
}

// Shows how the kinds of sending differ: messages and typing are dropped when there is no
// connection, while a vote made during connecting is kept and sent after the join. The option
// index, 1 for the early vote and 2 for the later one, tells the two apart.
TEST(SocketService, SendsOnlyWhileConnectedAndKeepsVotesForTheConnection)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    service.emitMessage(messageJson(QStringLiteral("early"), A)); // no socket yet: dropped, not queued
    service.sendTypingStart(A);
    service.connect({A});
    service.emitVotePoll(QStringLiteral("p1"), 1, QStringLiteral("user-1")); // still connecting: kept for the connection
    ASSERT_TRUE(waitUntil([&] { return service.isConnected(); }));

    service.emitMessage(messageJson(QStringLiteral("m1"), A));
    service.emitVotePoll(QStringLiteral("p1"), 2, QStringLiteral("user-1"));
    service.sendTypingStart(A);
    service.sendTypingStop(A);
    // typing_stop is the last thing sent, so once it has arrived the peer's log is complete.
    ASSERT_TRUE(waitUntil([&] { return peer.events(QStringLiteral("typing_stop")).size() == 1; }));
    // Compares the complete log, so the early message or typing event would show up as an extra
    // entry if it had been queued.
    EXPECT_EQ(peer.eventNames(), (QStringList{QStringLiteral("join_channel"), QStringLiteral("vote_poll"),
                                              QStringLiteral("send_message"), QStringLiteral("vote_poll"),
                                              QStringLiteral("typing_start"), QStringLiteral("typing_stop")}));
    // The service adds the user id to the outgoing message; the caller's object did not have one.
    QJsonObject sent = messageJson(QStringLiteral("m1"), A);
    sent.insert(QStringLiteral("userId"), QStringLiteral("user-1"));
    EXPECT_EQ(peer.events(QStringLiteral("send_message")).at(0).value(QStringLiteral("args")).toArray().at(0), QJsonValue(sent));
    EXPECT_EQ(peer.events(QStringLiteral("vote_poll")).at(0).value(QStringLiteral("args")).toArray().at(0).toObject()
                  .value(QStringLiteral("optionIndex")),
              QJsonValue(1));
    EXPECT_EQ(peer.events(QStringLiteral("vote_poll")).at(1).value(QStringLiteral("args")).toArray().at(0),
              QJsonValue(QJsonObject{{QStringLiteral("messageId"), QStringLiteral("p1")},
                                     {QStringLiteral("optionIndex"), 2},
                                     {QStringLiteral("userId"), QStringLiteral("user-1")}}));
    EXPECT_EQ(peer.events(QStringLiteral("typing_start")).at(0).value(QStringLiteral("args")).toArray().at(0),
              QJsonValue(QJsonObject{{QStringLiteral("channelId"), A}}));
}

TEST(SocketService, DisconnectLeavesEveryChannelAndKeepsTheListeners)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    Listener listener(service);
    service.disconnect(); // nothing to close yet
    service.connect({A, B});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 2; }));

    service.disconnect();
    // Already false when disconnect() returns, with no turn of the event loop in between.
    EXPECT_FALSE(service.isConnected());
    // The leaves are sent ahead of the disconnect on the same connection, so once the peer reports
    // it, the list of left channels is complete.
    ASSERT_TRUE(waitUntil([&] { return peer.reportsOf(QStringLiteral("disconnect")).size() == 1; }));
    QStringList left;
    for (const QJsonObject &event : peer.events(QStringLiteral("leave_channel")))
        left.append(event.value(QStringLiteral("args")).toArray().at(0).toObject().value(QStringLiteral("channelId")).toString());
    EXPECT_EQ(left, (QStringList{A, B}));

    // A new sign-in: a fresh socket with the new list, the same listener, no reconnect notices.
    service.connect({C});
    // Two joins from before plus one for C: the channels that were left are not joined again.
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 3; }));
    EXPECT_EQ(joinedChannels(peer).last(), C);
    EXPECT_EQ(peer.connectCount(), 2);
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("message"), {messageJson(QStringLiteral("m5"), C)}));
    ASSERT_TRUE(waitUntil([&] { return listener.events.size() == 1; }));
    // The listener was there all along, so a "reconnected:chanC" notice from the new connection
    // would be listed before the message.
    EXPECT_EQ(listener.types(), QStringList{QStringLiteral("message:chanC")});
}

TEST(SocketService, DisconnectForgetsTheEventsHeldForTheSignedOutUser)
{
    SocketIoPeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService service(configFor(peer));
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return joinedChannels(peer).size() == 1; }));
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("message"), {messageJson(QStringLiteral("old"), A)}));
    // The message has to be held before the sign-out, or there would be nothing for disconnect()
    // to forget.
    ASSERT_TRUE(waitUntil([&] { return service.pendingEvents().size() == 1; }));

    service.disconnect();
    Listener nextUser(service);
    // A flush would have been queued by now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(nextUser.events.isEmpty());
    EXPECT_TRUE(service.pendingEvents().isEmpty());
}

// Uses a port where nothing listens, so the service runs out of attempts quickly. The config is
// written out here because there is no peer to take an address from.
TEST(SocketService, ReconnectionIsCountedAndConnectTriesAgain)
{
    QTcpServer probe;
    // Listening without naming a port lets the system choose a free one. Closing the probe leaves
    // a port number where connections are refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(probe.serverPort());
    probe.close(); // nothing listens there now

    SocketServiceConfig config;
    config.url = url;
    config.socketOptions.reconnectionDelayMs = 10;
    config.socketOptions.reconnectionDelayMaxMs = 20;
    config.socketOptions.reconnectionAttempts = 2;
    config.userId = [] { return std::optional<QString>(); };
    SocketService service(config);
    QSignalSpy failed(&service, &SocketService::reconnectFailed);
    service.connect({A});
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_FALSE(service.isConnected());

    service.connect({A}); // the chat opening again asks once more
    // A second failure can only come from a second full round of attempts, so giving up once does
    // not stop a later connect from trying.
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }));
}

} // namespace
