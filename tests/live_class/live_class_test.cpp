// The live-class room against a real Socket.IO server and the loopback
// service: minting, joining, holding the room through restarts and refused
// tokens, the store's lists, and requests that cannot leave the machine.
#include "support/ffmpeg_run.h"
#include "support/test_paths.h"
#include "support/grabs.h"
#include "design/qml_support.h"
#include "model/live_class/live_class_records.h"
#include "model/live_class/realtime_ticket.h"
#include "network/network_fixture.h"
#include "support/socketio_peer.h"
#include "utils/json/json_reader.h"
#include "utils/theme/app_fonts.h"
#include "utils/time/clock.h"
#include "view_model/live_class/chat_provider.h"
#include "view_model/live_class/live_poll_card.h"
#include "view_model/live_class/chat_pictures.h"
#include "view_model/live_class/chat_messages_model.h"
#include "utils/toast/toast_controller.h"
#include <QAbstractItemModelTester>
#include "screens/video_player/video_player_screen_state.h"
#include <algorithm>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QBuffer>
#include <QImage>

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace live_class_test {

using Reply = fake_api::Reply;

// Builds a three-part token whose middle part is the payload as compact JSON in unpadded, URL-safe
// base64. The last part is fixed text rather than a computed signature, so these tokens suit
// readers that decode the payload or compare the whole string.
QString tokenFor(const QJsonObject &payload)
{
    const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(body) + QStringLiteral(".sig");
}

// The tag ends up in the payload and so changes the token's text while the user stays the same.
// That lets a peer that expects one exact token refuse "old" and accept "fresh".
QString studentToken(const QString &tag = QStringLiteral("a"))
{
    // The id u-1 and the name Asha given here are what the join and vote requests are later
    // expected to carry, and fixtures send messages as u-1 when they must count as the student's
    // own.
    return tokenFor({{"userId", "u-1"}, {"name", "Asha"}, {"classId", "c-1"}, {"tag", tag},
                     {"chat", QJsonObject{{"canSend", true}, {"v", 1}}}});
}

Reply tokenReply(const QString &token) { return Reply::json(QJsonObject{{"token", token}, {"expiresIn", 600}}); }

// Builds the wire form of a chat message. The sender's name stays Ravi whatever user id is passed,
// so tests tell senders apart by id.
QJsonObject message(const QString &id, qint64 ts, const QString &user = QStringLiteral("u-2"),
                    const QString &text = QStringLiteral("hi"))
{
    QJsonObject m{{"userId", user}, {"userName", "Ravi"}, {"timestamp", ts}, {"message", text}, {"type", "text"}};
    // An empty id leaves the key out altogether instead of sending an empty string, which is how a
    // message without an id reaches the store.
    if (!id.isEmpty()) m.insert("id", id);
    return m;
}

// The store is a process-wide singleton, so a room, a mode or a clock set by one test would carry
// over into the next. The fixture therefore clears these on the way in and again stops the room on
// the way out, while HTTP replies come from the inherited service and socket traffic from the
// peer.
class LiveClassRoomTest : public network_test::NetworkTest {
protected:
    // Null until servePeer runs. Resetting it in the middle of a test is how the server is made to
    // disappear.
    std::unique_ptr<SocketIoPeer> peer;
    // Outlives the room, which cancels its timers on it while stopping.
    ManualClock clock;
    // Covers class c-1 only; a test that opens another class has to provide that class's token
    // reply itself.
    const QString tokenPath = QStringLiteral("/api/classes/c-1/realtime-token");

    static ChatProvider &store() { return ChatProvider::getInstance(); }
    LiveClassSocket &socket() { return store().socket(); }

    void SetUp() override
    {
        NetworkTest::SetUp();
        store().stop();
        // The mode is part of the shared store too: one test ends on self_chat, while the sending
        // tests expect to begin on the public chat.
        store().setChatMode(QStringLiteral("public"), true);
        socket().setClock(nullptr);
    }
    void TearDown() override
    {
        // The room stops first, while the manual clock and the peer still exist. The clock is then
        // taken out of the singleton, which would otherwise keep a pointer into a destroyed
        // fixture.
        store().stop();
        socket().setClock(nullptr);
        peer.reset();
        NetworkTest::TearDown();
    }

    // Call this before the store starts, since the room finds its server through the setting
    // written here. An ASSERT inside a helper returns from the helper alone, so a failure here is
    // recorded but the calling test runs on.
    void servePeer(SocketIoPeer::Options options = {})
    {
        // The path is set on the local copy of the options, so a caller that later builds a peer
        // from its own options must set it again.
        options.path = QStringLiteral("ws/socket.io");
        peer = std::make_unique<SocketIoPeer>(options);
        ASSERT_TRUE(peer->isRunning());
        env.set("ZOLVANI_LIVE_CLASS_SOCKET_URL", peer->url().toString().toUtf8());
        // The environment changed after the settings may have been read, and a new peer can have a
        // new address, so they are read again here.
        Settings::reload();
    }

    // Reports a timeout as false instead of failing, so callers wrap it in ASSERT_TRUE and can add
    // the case they were in.
    bool waitForState(LiveConnectionState state, int timeoutMs = 8000)
    {
        return waitUntil([&] { return socket().state() == state; }, timeoutMs);
    }

    // Brings the room to a settled state. The token reply and the peer must be in place before
    // start, because starting sets off the token request and then the connection.
    void connectRoom()
    {
        service.on("GET", tokenPath, tokenReply(studentToken()));
        servePeer();
        store().start(QStringLiteral("c-1"), true);
        ASSERT_TRUE(waitForState(LiveConnectionState::connected));
        // The private history request is the last of the five sent on joining. Waiting for it
        // keeps the join traffic from mixing with the events a test counts afterwards.
        ASSERT_TRUE(waitUntil([&] { return peer->events(QStringLiteral("privateMessageHistory")).size() == 1; }));
    }

    // The payload is wrapped as one argument, so a history list arrives as a single array and not
    // as many arguments. Returning means that the peer took the command, not that the client has
    // handled the event; callers wait on the store for that.
    void emitToRoom(const QString &event, const QJsonValue &payload)
    {
        ASSERT_TRUE(peer->emitToAll(event, QJsonArray{payload}));
    }
};

TEST_F(LiveClassRoomTest, JoinsTheRoomAndAsksForItsState)
{
    connectRoom();
    // The comparison covers names, order and count together, so adding, dropping or moving a join
    // request changes this expectation.
    EXPECT_EQ(peer->eventNames(), (QStringList{"joinRoom", "pinMessage", "getMediaMessages", "messageHistory",
                                               "privateMessageHistory"}));
    // Start was given just the class id; the user id and the name in the join request match those
    // in the token's payload.
    const QJsonObject join = peer->events("joinRoom").at(0).value("args").toArray().at(0).toObject();
    EXPECT_EQ(join, (QJsonObject{{"roomId", "c-1"}, {"userId", "u-1"}, {"userName", "Asha"}}));
    // The token travels in the handshake's auth object. The path was configured as ws/socket.io
    // and is seen by the server with a slash on both ends.
    const QJsonObject connect = peer->reportsOf("connect").at(0);
    EXPECT_EQ(connect.value("auth").toObject().value("token").toString(), studentToken());
    EXPECT_EQ(connect.value("path").toString(), QStringLiteral("/ws/socket.io/"));
    EXPECT_TRUE(store().canSendChat());
    // No lock message means that the composer is open, so this and canSendChat must agree.
    EXPECT_EQ(store().chatLockMessage(), std::nullopt);
}

TEST_F(LiveClassRoomTest, HoldsTheClassThroughAServerRestartAndAnExpiredToken)
{
    // The first token is refused as expired; the fresh one is accepted.
    SocketIoPeer::Options options;
    // The peer accepts this one token and refuses others, which makes the "old" token from the
    // first reply fail as an expired one would.
    options.token = studentToken(QStringLiteral("fresh"));
    service.onSequence("GET", tokenPath, {tokenReply(studentToken(QStringLiteral("old"))), tokenReply(options.token)});
    servePeer(options);
    store().start(QStringLiteral("c-1"), true);
    ASSERT_TRUE(waitForState(LiveConnectionState::connected));
    // Two token requests and two connects: the first connect is refused, a second token is
    // fetched, and the second connect succeeds.
    EXPECT_EQ(service.requestsTo(tokenPath).size(), 2);
    EXPECT_EQ(peer->connectCount(), 2);

    // The server goes away and comes back on the same address.
    const int port = peer->port();
    peer.reset();
    ASSERT_TRUE(waitForState(LiveConnectionState::backingOff));
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("Connecting to chat…"));
    // The settings still hold the first peer's address, so the replacement must listen on the same
    // port for the client's own retry to find it.
    options.port = port;
    options.path = QStringLiteral("ws/socket.io");
    peer = std::make_unique<SocketIoPeer>(options);
    ASSERT_TRUE(peer->isRunning());
    // The wait is longer than the default because reconnecting goes through back-off on real time
    // here, and a single delay may reach 15 s.
    ASSERT_TRUE(waitForState(LiveConnectionState::connected, 20000));
    // The new peer starts with an empty record, so one joinRoom proves that the client joined
    // again after the restart and did so once.
    ASSERT_TRUE(waitUntil([&] { return peer->events(QStringLiteral("joinRoom")).size() == 1; }));
    EXPECT_EQ(socket().failure(), std::nullopt);
}

TEST_F(LiveClassRoomTest, ATokenRefusedTwiceInARowFails)
{
    SocketIoPeer::Options options;
    options.token = QStringLiteral("never-minted");
    // The service hands out the same token each time and the peer wants another, so the re-mint
    // cannot help.
    service.on("GET", tokenPath, tokenReply(studentToken()));
    servePeer(options);
    store().start(QStringLiteral("c-1"), true);
    ASSERT_TRUE(waitForState(LiveConnectionState::failed));
    // One token for the first try and one after the refusal. The second refusal in a row ends in
    // failed instead of asking for a third.
    EXPECT_EQ(service.requestsTo(tokenPath).size(), 2);
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("Could not authenticate for this class chat."));
    EXPECT_TRUE(store().isChatUnavailable());
}

TEST_F(LiveClassRoomTest, ARefusedTicketEndsWithItsOwnMessage)
{
    struct Case {
        int status;
        QString text;
    };
    // Both statuses come from the token request itself, so the room fails before a socket is
    // opened; that is why the peer counts no connects. Each has its own text, as the student can
    // act on them differently.
    for (const Case &c : {Case{403, "You're not enrolled in this class."},
                          Case{401, "Your session expired. Please sign in again."}}) {
        servePeer();
        service.on("GET", tokenPath, Reply::status(c.status, QJsonObject{{"message", "no"}}));
        store().start(QStringLiteral("c-1"), true);
        ASSERT_TRUE(waitForState(LiveConnectionState::failed)) << c.status;
        EXPECT_EQ(store().chatLockMessage(), c.text);
        EXPECT_EQ(peer->connectCount(), 0);
        // The next pass starts the same class again, so the failed room is cleared first.
        store().stop();
    }
}

TEST_F(LiveClassRoomTest, AClassWithoutARealtimeRoomStopsAskingAndShowsTheErrorView)
{
    // The clock goes in before start so that the first back-off timer is already set on it.
    socket().setClock(&clock);
    servePeer();
    service.on("GET", tokenPath, Reply::status(404, QJsonObject{{"message", "No realtime room"}}));
    store().start(QStringLiteral("c-1"), true);
    // Each retry waits its backed-off time on the room's clock, never longer than 15 s.
    for (int attempt = 1; attempt <= LiveClassSocket::kMaxRetries; ++attempt) {
        // The state has to be backingOff before time moves on. Advancing earlier would pass before
        // the timer exists and leave the retry waiting for good.
        ASSERT_TRUE(waitForState(LiveConnectionState::backingOff)) << attempt;
        ASSERT_EQ(service.requestsTo(tokenPath).size(), attempt);
        // A back-off delay is at most 15000 ms, so this step fires the pending retry whatever
        // delay was picked.
        clock.advance(15000);
    }
    ASSERT_TRUE(waitForState(LiveConnectionState::failed));
    // The first request plus kMaxRetries retries. In the loop, attempt 1 sees one request, attempt
    // 2 sees two, and the last advance triggers the final one.
    EXPECT_EQ(service.requestsTo(tokenPath).size(), LiveClassSocket::kMaxRetries + 1);
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("Could not join the class chat right now"));
    EXPECT_TRUE(store().isChatUnavailable());
    // Nothing more is asked until the student retries.
    clock.advance(600000);
    // Ten minutes have passed on the manual clock; the 300 ms are real time, in which a wrongly
    // sent request could reach the service.
    EXPECT_FALSE(waitUntil([&] { return service.requestsTo(tokenPath).size() > LiveClassSocket::kMaxRetries + 1; }, 300));
    store().retry();
    // A retry by hand asks at once, without a further step of the clock, which brings the total to
    // kMaxRetries + 2.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(tokenPath).size() == LiveClassSocket::kMaxRetries + 2; }));
    EXPECT_EQ(peer->connectCount(), 0);
}

TEST_F(LiveClassRoomTest, AnAnonymousServerIsNotAskedForTokensInALoop)
{
    socket().setClock(&clock);
    SocketIoPeer::Options options;
    // The peer sends this to a client as it connects, so the fresh token meets the same answer as
    // the first: the connection is accepted but not authenticated.
    options.onConnect = QJsonArray{QJsonObject{
        {"event", "authState"}, {"args", QJsonArray{QJsonObject{{"authenticated", false}, {"reason", "expired"}}}}}};
    service.on("GET", tokenPath, tokenReply(studentToken()));
    servePeer(options);
    store().start(QStringLiteral("c-1"), true);
    // One re-mint, then the client keeps the anonymous connection.
    ASSERT_TRUE(waitUntil([&] { return socket().anonymous(); }));
    EXPECT_EQ(socket().state(), LiveConnectionState::connected);
    // Thirty seconds on the room's clock: the connection stays, nothing re-mints.
    for (int second = 0; second < 30; ++second) {
        // Time moves in one-second steps with the event loop run in between, so work queued by one
        // timer gets its turn before the next second.
        clock.advance(1000);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(peer->command({{"cmd", "emit"}, {"event", "streamKeepAlive"}, {"args", QJsonArray{1}}}));
    // Still two connects and two token requests: the first pair, then the pair from the single
    // re-mint. A loop would raise both counts.
    EXPECT_EQ(peer->connectCount(), 2);
    EXPECT_EQ(service.requestsTo(tokenPath).size(), 2);
    EXPECT_EQ(socket().state(), LiveConnectionState::connected);
}

TEST_F(LiveClassRoomTest, HistoryAfterBroadcastsKeepsEachMessageOnceInTimeOrder)
{
    connectRoom();
    emitToRoom("userMsgBroadcast", message("m2", 2000));
    // This message has no id, so the history merge below cannot match it by id and must leave it
    // in place.
    emitToRoom("userMsgBroadcast", message("", 2500, "u-3", "no id"));
    emitToRoom("userMsgBroadcast", message("m3", 3000));
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 3; }));
    // The history overlaps what is already listed: m1 is new, m2 carries a different text, m3 is
    // the same. The last entry has an id but none of the other required fields and must be skipped
    // without losing the rest.
    emitToRoom("messageHistoryResponse",
               QJsonArray{message("m1", 1000), message("m2", 2000, "u-2", "edited"), message("m3", 3000),
                          QJsonObject{{"id", "bad"}}});
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 4; }));
    QStringList order;
    for (const auto &m : store().chatList()) order << m.id.value_or("-") + ":" + m.messageText();
    // The order follows the timestamps 1000, 2000, 2500 and 3000. The history's text for m2
    // replaces the broadcast one, and the dash stands for the message without an id.
    EXPECT_EQ(order, (QStringList{"m1:hi", "m2:edited", "-:no id", "m3:hi"}));
}

TEST_F(LiveClassRoomTest, DeletingThePinnedMessageClearsThePin)
{
    connectRoom();
    emitToRoom("userMsgBroadcast", message("m1", 1000));
    // The pin arrives as a message of its own with the same id as the listed one; that shared id
    // is what ties the deletion to both.
    emitToRoom("messagePinned", message("m1", 1000));
    ASSERT_TRUE(waitUntil([&] { return store().pinnedMessage().has_value(); }));
    EXPECT_EQ(store().pinnedMessageView().value("id").toString(), QStringLiteral("m1"));
    // A deletion names its target as messageId, not id. This single event must clear the pin and
    // remove the message from the list.
    emitToRoom("messageDeleted", QJsonObject{{"messageId", "m1"}});
    ASSERT_TRUE(waitUntil([&] { return !store().pinnedMessage().has_value(); }));
    EXPECT_TRUE(store().chatList().isEmpty());
}

TEST_F(LiveClassRoomTest, APollIsAnsweredOnceAndARefusedVoteIsTakenBack)
{
    connectRoom();
    // The option ids are numbers here but are handled as text afterwards: the vote below is
    // submitted with "1" and goes out as "1".
    const QJsonObject poll{{"pollId", "p1"}, {"question", "2+2?"}, {"duration", 60},
                           {"options", QJsonArray{QJsonObject{{"option", "4"}, {"isCorrect", true}, {"id", 1}},
                                                  QJsonObject{{"option", "5"}, {"isCorrect", false}, {"id", 2}}}}};
    QJsonObject pollMessage = message("pm", 1000, "c-1");
    pollMessage.insert("type", "poll");
    pollMessage.insert("message", poll);
    emitToRoom("userMsgBroadcast", pollMessage);
    ASSERT_TRUE(waitUntil([&] { return store().findPoll("p1") != nullptr; }));

    // The arguments are the option, the poll and the room, all strings, so a swapped pair would
    // still compile.
    EXPECT_TRUE(store().submitPollAnswer("1", "p1", "c-1"));
    ASSERT_TRUE(waitUntil([&] { return peer->events("voteSubmit").size() == 1; }));
    EXPECT_EQ(peer->events("voteSubmit").at(0).value("args").toArray().at(0).toObject(),
              (QJsonObject{{"roomId", "c-1"}, {"pollId", "p1"}, {"optionId", "1"}, {"userId", "u-1"}, {"userName", "Asha"}}));
    // The peer has confirmed nothing at this point; the student's vote is added locally as soon as
    // it is sent.
    EXPECT_EQ(store().findPoll("p1")->votes.size(), 1);

    // The update uses option ids as keys beside pollId. Option 1 has its count as a number and
    // option 2 as a string, and both must be read.
    emitToRoom("pollUpdate", QJsonObject{{"pollId", "p1"}, {"1", 3}, {"2", "4"}});
    ASSERT_TRUE(waitUntil([&] { return store().findPoll("p1")->options.at(1).votes == 4; }));
    EXPECT_EQ(store().findPoll("p1")->options.at(0).votes, 3);

    // The refusal takes back the vote that was added early and clears the pending one, so the poll
    // can be answered again. The count of sent votes stays at 1, as the client does not resend by
    // itself.
    emitToRoom("voteError", QJsonObject{{"code", "RATE_LIMITED"}, {"event", "voteSubmit"}, {"message", "slow"}});
    ASSERT_TRUE(waitUntil([&] { return store().findPoll("p1")->votes.isEmpty(); }));
    EXPECT_FALSE(store().pendingVote().has_value());
    EXPECT_EQ(peer->events("voteSubmit").size(), 1);
}

TEST_F(LiveClassRoomTest, RequestsThatCannotLeaveKeepTheirStateAndSaySo)
{
    connectRoom();
    // The first message belongs to the student, so the later deletion fails for want of a
    // connection and not because the message is someone else's.
    emitToRoom("userMsgBroadcast", message("m1", 1000, "u-1"));
    emitToRoom("userMsgBroadcast", message("m2", 2000, "u-2"));
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 2; }));

    peer.reset();
    ASSERT_TRUE(waitForState(LiveConnectionState::backingOff));
    EXPECT_FALSE(store().canSendChat());
    // These calls return false instead of queueing the request for later, which tells the caller
    // that nothing went out.
    EXPECT_FALSE(store().sendMessage(false, QStringLiteral("my question"), "c-1"));
    EXPECT_FALSE(store().deleteChatMessage("m1", "c-1", false));
    EXPECT_FALSE(store().reportUserEvent("c-1", "u-2", "Ravi"));
    // The deletion was not applied locally either, so the list still matches what the server
    // holds.
    EXPECT_EQ(store().chatList().size(), 2);
    // A draft is kept for messages the server turned down. Here the send itself returned false, so
    // the caller still has the text.
    EXPECT_FALSE(store().rejectedDraft().has_value());
}

TEST_F(LiveClassRoomTest, ADenialOfAPublicMessageInPrivateModeOffersTheTextBack)
{
    connectRoom();
    ASSERT_TRUE(store().sendMessage(false, QStringLiteral("hello all"), "c-1"));
    ASSERT_TRUE(waitUntil([&] { return peer->events("userMsg").size() == 1; }));
    const QJsonObject sent = peer->events("userMsg").at(0).value("args").toArray().at(0).toObject();
    // QJsonObject returns its keys sorted, so this is an exact set: a public message carries no
    // recipientUserId.
    EXPECT_EQ(sent.keys(), (QStringList{"data", "roomId", "roomName"}));
    emitToRoom("userMsgError", QJsonObject{{"code", "PRIVATE_MODE"}, {"event", "userMsg"}});
    ASSERT_TRUE(waitUntil([&] { return store().privateModeRejected(); }));
    // The error does not repeat the text, so the draft comes from what the store remembered of the
    // last send.
    EXPECT_EQ(store().rejectedDraft(), QStringLiteral("hello all"));
    EXPECT_EQ(store().chatMode(), QStringLiteral("self_chat"));
    // The store moved itself to self_chat, where sending is still allowed. Going back to public by
    // hand, below, brings the lock text up.
    EXPECT_TRUE(store().canSendChat());
    store().setChatMode(QStringLiteral("public"));
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("Private mode is on — message the teacher instead."));

    // A mute applies to the user and not to one mode. Its lock text takes the place of the
    // private-mode one although the mode is still public.
    emitToRoom("userMsgError", QJsonObject{{"code", "CHAT_MUTED"}, {"event", "userMsg"}, {"reasons", QJsonArray{"platform"}}});
    ASSERT_TRUE(waitUntil([&] { return socket().policy().denied(); }));
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("You can't send messages right now."));
}

TEST_F(LiveClassRoomTest, AnUnencryptedRemoteEndpointIsNeverContacted)
{
    // The token reply is available, so the room fails because of the endpoint and not for want of
    // a token.
    service.on("GET", tokenPath, tokenReply(studentToken()));
    env.set("ZOLVANI_LIVE_CLASS_SOCKET_URL", "http://live.example.com");
    Settings::reload();
    store().start(QStringLiteral("c-1"), true);
    ASSERT_TRUE(waitForState(LiveConnectionState::failed));
    // The kind keeps the exact reason for the code, while the student sees a general text.
    EXPECT_EQ(socket().failure()->kind, LiveFailureKind::insecureEndpoint);
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("Chat is unavailable."));
}

TEST_F(LiveClassRoomTest, TheSampleClassMintsItsTicketAndLearnsTheRoomState)
{
    service.serveFolder(test_paths::source("/tests/data/service"));
    servePeer();
    store().start(QStringLiteral("class-hcf-live"), true);
    // Loading the room state is separate from starting the socket, so the connection, the stream
    // status and the ban list are each waited for on their own.
    store().loadRoomState(QStringLiteral("class-hcf-live"));
    ASSERT_TRUE(waitForState(LiveConnectionState::connected));
    ASSERT_TRUE(waitUntil([&] { return store().streamStatus() == RoomStatus::live; }));
    EXPECT_EQ(store().ticketUserId(), QStringLiteral("u-1"));
    EXPECT_FALSE(store().privateOnly());
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/users/me/chat-bans").size() == 1; }));
    EXPECT_FALSE(store().isBanned());

    // A class the user is banned from closes the composer.
    store().stop();
    // The token given here still says that the student may send, so the closed composer below can
    // come only from the loaded ban state.
    service.on("GET", "/api/classes/class-banned-1/realtime-token", tokenReply(studentToken()));
    store().start(QStringLiteral("class-banned-1"), true);
    store().loadRoomState(QStringLiteral("class-banned-1"));
    // Starting another class must not reuse the earlier answer: isBanned was false for the first
    // class and turns true for this one.
    ASSERT_TRUE(waitUntil([&] { return store().isBanned(); }));
    EXPECT_EQ(store().chatLockMessage(), QStringLiteral("You have been banned from sending messages."));
}

TEST(ChatPictureCache, DecodesDataUrisOnceAndKeepsTheLatest24)
{
    ChatPictureCache cache;
    const QByteArray bytes("hello picture!");
    const QString body = QString::fromLatin1(bytes.toBase64());
    // The data prefix is matched without regard to case.
    EXPECT_EQ(cache.decode("DATA:IMAGE/PNG;BASE64," + body), bytes);
    // Blanks and line breaks inside the body are skipped, as a sender may have wrapped the text.
    EXPECT_EQ(cache.decode("data:image/png;base64,  " + body.left(8) + "\n " + body.mid(8)), bytes);
    // A body without a data prefix is accepted as well. The 14 bytes give 20 characters with one
    // padding sign; without it 19 remain, and the decoder fills them up to 20.
    EXPECT_EQ(cache.decode(QString(body).remove('=')), bytes); // padding restored
    EXPECT_FALSE(cache.decode("data:image/png;base64,QUJDR").has_value()); // length leaves 1 over 4
    EXPECT_FALSE(cache.decode("data:image/png;base64,!!!!").has_value());

    // The pictures decoded above are dropped so that the count below starts at zero.
    cache.clear();
    // Twenty-five different bodies are one more than the cache holds, so storing number 24 pushes
    // out number 0, the oldest.
    for (int i = 0; i < 25; ++i) cache.decode(QString::fromLatin1(QByteArray::number(i).toBase64()));
    EXPECT_EQ(cache.size(), ChatPictureCache::capacity);
    // A peek looks an entry up by key and does not decode, so an empty result here means that the
    // entry is gone.
    EXPECT_FALSE(cache.peek(ChatPictureCache::keyOf(QString::fromLatin1(QByteArray::number(0).toBase64()))).has_value());
    EXPECT_TRUE(cache.peek(ChatPictureCache::keyOf(QString::fromLatin1(QByteArray::number(24).toBase64()))).has_value());
}

TEST(ChatPictures, PictureHostsAreComparedExactly)
{
    EXPECT_TRUE(ChatPictures::isNetworkPicture("https://cdn.zolvani.com/chat/a.png"));
    EXPECT_TRUE(ChatPictures::isNetworkPicture("https://picsum.photos/200"));
    // The whole host must match: a longer host that starts with a known name, or a known name in
    // the query, does not count. The scheme matters as well, since the known host over plain http
    // is turned down.
    EXPECT_FALSE(ChatPictures::isNetworkPicture("https://cdn.zolvani.com.evil.example/a.png"));
    EXPECT_FALSE(ChatPictures::isNetworkPicture("https://evil.example/?u=cdn.zolvani.com"));
    EXPECT_FALSE(ChatPictures::isNetworkPicture("http://cdn.zolvani.com/a.png"));
    // A data URI is a picture too, but its bytes are in the message, so it must not be taken for
    // one to fetch.
    EXPECT_FALSE(ChatPictures::isNetworkPicture("data:image/png;base64,AAAA"));
}

TEST_F(LiveClassRoomTest, APollCardCountsDownOnItsClock)
{
    connectRoom();
    // The clock stands 30 s after the poll's start. With a duration of 90 s that leaves 60 s,
    // shown as 1:00, and a fraction of 60/90.
    clock.setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'030'000, Qt::UTC));
    QJsonObject pollMessage = message("pm", 1'700'000'000'000, "c-1");
    pollMessage.insert("type", "poll");
    pollMessage.insert("message", QJsonObject{{"pollId", "p9"}, {"question", "Q"}, {"duration", 90},
                                              {"options", QJsonArray{QJsonObject{{"option", "A"}, {"isCorrect", false}, {"id", 1}}}}});
    emitToRoom("userMsgBroadcast", pollMessage);
    ASSERT_TRUE(waitUntil([&] { return store().findPoll("p9") != nullptr; }));
    LivePollCard card;
    // The card gets the manual clock before its start time, so the countdown does not depend on
    // how long the test takes.
    card.setClock(&clock);
    card.setRoomId("c-1");
    card.setPollId("p9");
    card.setStart(1'700'000'000'000);
    EXPECT_EQ(card.timeText(), QStringLiteral("1:00 remaining"));
    EXPECT_NEAR(card.fraction(), 2.0 / 3.0, 1e-9);
    // At 30 + 55 = 85 s five seconds are left, and the text drops the minutes.
    clock.advance(55'000);
    EXPECT_EQ(card.timeText(), QStringLiteral("5s remaining"));
    // At 89.5 s the poll is still open with half a second to go; the next step of 600 ms reaches
    // 90.1 s and ends it.
    clock.advance(4'500);
    EXPECT_FALSE(card.ended());
    clock.advance(600);
    EXPECT_TRUE(card.ended());
    EXPECT_EQ(card.timeText(), QStringLiteral("Poll ended"));
    // The vote is refused inside the card once the time is up, so no request reaches the peer.
    EXPECT_FALSE(card.vote(0));
    EXPECT_TRUE(peer->events("voteSubmit").isEmpty());
}

TEST_F(LiveClassRoomTest, LeavingTheForegroundLetsGoOfTheRoomAndComingBackRejoins)
{
    connectRoom();
    // Inactive does not give up the connection; paused does.
    AppLifecycle::instance().publish(AppLifecycle::State::inactive);
    EXPECT_EQ(socket().state(), LiveConnectionState::connected);
    AppLifecycle::instance().publish(AppLifecycle::State::paused);
    // Read without waiting: the room is let go within the publish call. The server's side is
    // waited for separately, as it learns of it over the network.
    EXPECT_EQ(socket().state(), LiveConnectionState::idle);
    ASSERT_TRUE(waitUntil([&] { return peer->reportsOf("disconnect").size() == 1; }));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(waitForState(LiveConnectionState::connected));
    // Coming back fetches a second token instead of using the first one again.
    EXPECT_EQ(service.requestsTo(tokenPath).size(), 2);
    // The peer stayed up, so its record still holds the first join and the count goes to 2.
    ASSERT_TRUE(waitUntil([&] { return peer->events("joinRoom").size() == 2; }));
}

TEST_F(LiveClassRoomTest, ABurstOfTheSameDenialIsHandledOnce)
{
    connectRoom();
    // The clock is exchanged after the room has connected, so the join runs on real time and just
    // the denials are timed by hand.
    socket().setClock(&clock);
    ASSERT_TRUE(store().sendMessage(false, QStringLiteral("again"), "c-1"));
    const QJsonObject limited{{"code", "RATE_LIMITED"}, {"event", "userMsg"}};
    emitToRoom("userMsgError", limited);
    ASSERT_TRUE(waitUntil([&] { return store().rejectedDraft().has_value(); }));
    // Taking the draft empties it, so a draft seen later can only come from a denial that was
    // handled again.
    store().consumeRejectedDraft();
    clock.advance(500);
    emitToRoom("userMsgError", limited);
    // The room's events come in order: once the message sent after the
    // repeated denial is listed, the denial has been handled.
    emitToRoom("userMsgBroadcast", message("after-denial", 3000));
    ASSERT_TRUE(waitUntil([&] {
        const auto list = store().chatList();
        return std::any_of(list.cbegin(), list.cend(), [](const auto &m) { return m.id == QStringLiteral("after-denial"); });
    }));
    EXPECT_FALSE(store().rejectedDraft().has_value());
    // This is 1200 ms after the first denial and 700 ms after the repeat. The same denial now
    // counts as a new one and offers the draft again.
    clock.advance(700);
    emitToRoom("userMsgError", limited);
    ASSERT_TRUE(waitUntil([&] { return store().rejectedDraft().has_value(); }));
}

TEST(RealtimeTicket, DecodesThePayloadAndFallsBackOnAnythingElse)
{
    // Each claim tests one reading rule. The number 42 becomes text, the missing role becomes
    // viewer, canSend given as a string is ignored in favour of the default true, and the repeated
    // reason is kept once. The expiry of 1700000000.9 s loses its fraction and becomes
    // 1700000000000 ms.
    const RealtimeTicket ticket = RealtimeTicket::parse(
        tokenFor({{"userId", 42}, {"name", "Asha"}, {"exp", 1700000000.9}, {"chat", QJsonObject{{"canSend", "false"}, {"reasons", QJsonArray{"a", "a", "b"}}, {"v", 3}}}}));
    EXPECT_EQ(ticket.userId, QStringLiteral("42"));
    EXPECT_EQ(ticket.role, QStringLiteral("viewer"));
    EXPECT_TRUE(ticket.chat.canSend);
    EXPECT_EQ(ticket.chat.reasons, (QStringList{"a", "b"}));
    EXPECT_EQ(ticket.chat.version, 3);
    EXPECT_EQ(ticket.expiresAt->toMSecsSinceEpoch(), Q_INT64_C(1700000000000));
    // The printable form leaves the token out, so a ticket can be written to a log without it.
    EXPECT_FALSE(ticket.toString().contains(ticket.token));

    // One token lacks the other segments and two have a middle part that yields no payload. None
    // of them throws: the result has no user and no expiry, and sending stays allowed.
    for (const QString &bad : {QStringLiteral("one-segment"), QStringLiteral("a.bm90IGpzb24.c"), QStringLiteral("a.%%%.c")}) {
        const RealtimeTicket t = RealtimeTicket::parse(bad);
        EXPECT_TRUE(t.userId.isEmpty()) << bad.toStdString();
        EXPECT_TRUE(t.chat.canSend);
        EXPECT_FALSE(t.expiresAt.has_value());
    }
}

TEST(ChatPolicy, FollowsNewerModerationAndLatchesOneDenial)
{
    ChatPolicy policy;
    // The ticket sets the starting version to 3, and updates are measured against it.
    policy.resetToTicket(TicketChat{true, {}, 3});
    // An update with the same version, an older one or none at all is ignored and returns false,
    // so late or repeated events cannot undo a newer state.
    EXPECT_FALSE(policy.applyModerationUpdate({{"version", 3}, {"canSend", false}}));
    EXPECT_FALSE(policy.applyModerationUpdate({{"version", 2}, {"canSend", false}}));
    EXPECT_FALSE(policy.applyModerationUpdate({{"canSend", false}}));
    EXPECT_TRUE(policy.allowsSending());
    // The newer version is applied, but canSend holds a string and is not taken as true, so
    // sending closes. The ticket treats a string the other way, falling back to allowed.
    EXPECT_TRUE(policy.applyModerationUpdate({{"version", 4}, {"canSend", "true"}, {"reasons", QJsonArray{"teacher"}}}));
    EXPECT_FALSE(policy.canSend());
    // Latching adds the new reasons behind the ones already there and skips duplicates: teacher
    // stays first, platform follows, and the second teacher is dropped.
    EXPECT_TRUE(policy.latchDenied({"platform", "teacher"}));
    // A denial is already latched, so this one returns false and "other" is not added to the
    // reasons.
    EXPECT_FALSE(policy.latchDenied({"other"}));
    EXPECT_EQ(policy.reasons(), (QStringList{"teacher", "platform"}));
    // A new ticket is a fresh start and releases the latched denial.
    policy.resetToTicket(TicketChat{});
    EXPECT_FALSE(policy.denied());
}

TEST(LiveClassRecords, ReadTheWireFormsStrictly)
{
    // An unknown type and a missing name both throw, while a type that is left out means text.
    EXPECT_THROW(ChatSocketMessageData::fromJson(QJsonObject{{"userId", "u"}, {"userName", "n"}, {"timestamp", 1}, {"type", "video"}}),
                 json::JsonTypeError);
    EXPECT_THROW(ChatSocketMessageData::fromJson(QJsonObject{{"userId", "u"}, {"timestamp", 1}}), json::JsonTypeError);
    EXPECT_EQ(ChatSocketMessageData::fromJson(QJsonObject{{"userId", "u"}, {"userName", "n"}, {"timestamp", 1}}).type,
              ChatSocketMessageType::text);
    // A vote without an option id reads as "-1", which keeps the record usable although it names
    // no option.
    EXPECT_EQ(UserVotes::fromJson(QJsonObject{{"userId", "u"}, {"userName", "n"}, {"timestamp", 1}}).optionId, QStringLiteral("-1"));
    // A fractional vote count is cut off, not rounded, so 3.9 gives 3.
    EXPECT_EQ(LivePollOption::fromJson(QJsonObject{{"option", "a"}, {"isCorrect", false}, {"votes", 3.9}}).votes, 3);
    // A missing option id becomes the text "null" and not an empty string; code that compares ids
    // must expect that value.
    EXPECT_EQ(LivePollOption::fromJson(QJsonObject{{"option", "a"}, {"isCorrect", false}}).id, QStringLiteral("null"));
    EXPECT_EQ(RoomStatusData::fromJson(QJsonObject{{"streamStatus", "warming"}}).streamStatus, RoomStatus::preparing);
    // A missing status stays empty, which differs from an unfamiliar one: "warming" above is read
    // as preparing.
    EXPECT_FALSE(RoomStatusData::fromJson(QJsonObject{}).streamStatus.has_value());
    // A ban can name single classes or cover the whole application; in the second case even a
    // class that is not listed is banned. An empty answer bans nothing.
    EXPECT_TRUE(GetCurrentUserBanStatusResponse::fromJson(QJsonObject{{"classIdsBanned", QJsonArray{"c-1"}}}).bansClass("c-1"));
    EXPECT_TRUE(GetCurrentUserBanStatusResponse::fromJson(QJsonObject{{"isBannedFromApplication", true}}).bansClass("x"));
    EXPECT_FALSE(GetCurrentUserBanStatusResponse::fromJson(QJsonObject{}).bansClass("c-1"));

    ChatSocketMessage m;
    // The recipient is set for both forms, so its absence from the plain form shows that toJson
    // leaves it out by itself.
    m.roomId = m.roomName = m.recipientUserId = QStringLiteral("c-1");
    const QByteArray privateForm = QJsonDocument(m.toJsonPrivate()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(privateForm.contains("recipientUserId"));
    EXPECT_EQ(m.toJson().keys(), (QStringList{"data", "roomId", "roomName"}));
}

TEST(LiveClassSocketBackoff, StaysBetweenItsFloorAndCeiling)
{
    // The attempts go beyond the useful range on purpose: a negative one counts as 0, and a large
    // one must not turn into an oversized shift.
    for (int attempt : {-3, 0, 1, 4, 5, 20, 500}) {
        // The delay is checked as a range and not as one value, so it is asked for repeatedly to
        // catch a result that leaves the range now and then.
        for (int i = 0; i < 50; ++i) {
            const int delay = LiveClassSocket::backoffDelay(attempt);
            EXPECT_GE(delay, 250);
            // The ceiling doubles from 500 ms: 1000 for attempt 1, 8000 for attempt 4. Attempt 5
            // would give 16000 and is cut to 15000, and later attempts stay there.
            EXPECT_LE(delay, std::min(500 << std::clamp(attempt, 0, 5), 15000));
        }
    }
}

// Adds a window around the room fixture. The panel in it reads the same singleton store, so events
// sent by the peer show up in the QML without further wiring.
class LiveChatPanelTest : public LiveClassRoomTest {
protected:
    void SetUp() override
    {
        LiveClassRoomTest::SetUp();
        // The fonts are loaded before a window exists, so that text is laid out and grabbed with
        // them.
        AppFonts::load();
    }
    // Returns the first match or null. List rows exist only near the visible part, so null can
    // mean scrolled out of view; callers wait for the item or check it first.
    static QQuickItem *item(QmlWindow &view, const QString &name)
    {
        const QList<QQuickItem *> found = view.items(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    void shot(QmlWindow &view, const QString &name)
    {
        // Pending bindings and layout work run first, so the picture shows the current state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(test_grabs::save(view.window->grabWindow(), QStringLiteral("live_class"), name));
    }
    // The theme is forced in the QML, which makes the grabs independent of the system's setting.
    // The class id has to be the one connectRoom uses.
    static QByteArray panelQml(bool light)
    {
        return QByteArray("import QtQuick\nimport Zolvani\nRectangle { color: \"") + (light ? "#FFFFFF" : "#0B1020")
            + "\"\n AppTheme.forced: " + (light ? "AppTheme.Light" : "AppTheme.Dark")
            + "\n LiveChatPanel { anchors.fill: parent; anchors.margins: 8; classId: \"c-1\"; isLightTheme: "
            + (light ? "true" : "false") + " } }";
    }
    // Fills the room with seven messages: three texts, a running poll, a picture that decodes, one
    // that does not, and a poll that is over. Times are relative to now because the cards in these
    // windows run on real time; p1 started 2 s ago and lasts 90 s.
    void fillRoom()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        emitToRoom("userMsgBroadcast", message("m1", now - 5000, "c-1", "Welcome to today's class on ratios"));
        emitToRoom("userMsgBroadcast", message("m2", now - 4000, "u-2", "Sir, is this in the syllabus?"));
        emitToRoom("userMsgBroadcast", message("m3", now - 3000, "u-1", "Thanks!"));
        QJsonObject poll = message("pm", now - 2000, "c-1");
        poll.insert("type", "poll");
        poll.insert("message", QJsonObject{{"pollId", "p1"}, {"question", "What is 3:4 as a fraction?"}, {"duration", 90},
                                           {"options", QJsonArray{QJsonObject{{"option", "3/4"}, {"isCorrect", true}, {"id", 1}},
                                                                  QJsonObject{{"option", "4/3"}, {"isCorrect", false}, {"id", 2}}}}});
        emitToRoom("userMsgBroadcast", poll);
        // The picture is drawn and encoded here, so its data is a real PNG that the panel can
        // decode.
        QImage drawing(120, 60, QImage::Format_RGB32);
        drawing.fill(QColor("#3A7BD5"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        drawing.save(&buffer, "PNG");
        QJsonObject picture = message("img", now - 1500, "u-3", "data:image/png;base64," + QString::fromLatin1(png.toBase64()));
        picture.insert("type", "image");
        emitToRoom("userMsgBroadcast", picture);
        // The same body that the cache test expects to be refused: five characters are no possible
        // base64 length.
        QJsonObject broken = message("img2", now - 1000, "u-3", "data:image/png;base64,QUJDR");
        broken.insert("type", "image");
        emitToRoom("userMsgBroadcast", broken);
        // Started 200 s ago with a duration of 60 s, so this poll is over when it arrives and
        // needs no pollEnded event.
        QJsonObject ended = message("pm2", now - 200000, "c-1");
        ended.insert("type", "poll");
        // The votes are placed against the start at now - 200000: u-1 answers after 3 s, u-2 after
        // 3.25 s and u-3 after 10 s. They are listed out of that order so that the leaderboard has
        // something to sort.
        ended.insert("message", QJsonObject{{"pollId", "p2"}, {"question", "Which ratio is larger?"}, {"duration", 60},
            {"options", QJsonArray{QJsonObject{{"option", "2:3"}, {"isCorrect", false}, {"id", "a"}},
                                   QJsonObject{{"option", "3:4"}, {"isCorrect", true}, {"id", "b"}},
                                   QJsonObject{{"option", "Equal"}, {"isCorrect", false}, {"id", "c"}}}},
            {"votes", QJsonArray{QJsonObject{{"userId", "u-2"}, {"userName", "Ravi"}, {"optionId", "b"}, {"timestamp", now - 196750}},
                                 QJsonObject{{"userId", "u-1"}, {"userName", "Asha"}, {"optionId", "a"}, {"timestamp", now - 197000}},
                                 QJsonObject{{"userId", "u-3"}, {"userName", "Mina"}, {"optionId", "b"}, {"timestamp", now - 190000}}}}});
        emitToRoom("userMsgBroadcast", ended);
        emitToRoom("messagePinned", message("m1", now - 5000, "c-1", "Welcome to today's class on ratios"));
        // Checks for the pin as well as the seven messages, since it is sent last and a window
        // opened earlier could miss it.
        ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 7 && store().pinnedMessage().has_value(); }));
    }
};

TEST_F(LiveChatPanelTest, ShowsTheRoomAndItsStatesInBothThemes)
{
    connectRoom();
    fillRoom();
    for (const bool light : {true, false}) {
        const QString theme = light ? QStringLiteral("light") : QStringLiteral("dark");
        QmlWindow view(panelQml(light), QSize(420, 760));
        ASSERT_TRUE(view.root);
        // The rows are created by the list view as it lays itself out, so the card is waited for.
        ASSERT_TRUE(waitUntil([&] { return item(view, "pollCard_p1") != nullptr; }));
        EXPECT_TRUE(item(view, "chatPinnedBox")->isVisible());
        EXPECT_TRUE(item(view, "chatInputRow")->isVisible());
        shot(view, "panel_connected_" + theme);

        // A vote goes out once; the options close behind it.
        const QList<QQuickItem *> options = findItems(item(view, "pollCard_p1"), "pollOption_0");
        // The search stays inside the card of p1, because every poll card can have an option with
        // this name.
        ASSERT_FALSE(options.isEmpty());
        auto *option = options.first();
        ASSERT_TRUE(option);
        // The vote is cast in the first pass only. The store outlives the window, so the dark pass
        // shows the poll as already answered.
        if (light) {
            const QPointF centre = option->mapToScene(QPointF(option->width() / 2, option->height() / 2));
            QTest::mouseClick(view.window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            // The second click follows at once, before the server could answer, and must not send
            // another vote.
            QTest::mouseClick(view.window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            ASSERT_TRUE(waitUntil([&] { return peer->events("voteSubmit").size() == 1; }));
            shot(view, "poll_voted_" + theme);
        }
    }
    // Checked again after both passes, so a late second vote or one from the dark window would
    // show.
    EXPECT_EQ(peer->events("voteSubmit").size(), 1);
}

TEST_F(LiveChatPanelTest, ASendWhileDisconnectedKeepsTheTypedText)
{
    connectRoom();
    fillRoom();
    QmlWindow view(panelQml(true), QSize(420, 760));
    ASSERT_TRUE(view.root);
    auto *field = item(view, "chatField");
    ASSERT_TRUE(field);
    // The blanks around the text are deliberate: after a failed send the field must hold exactly
    // what was typed, not a trimmed version.
    field->setProperty("text", QStringLiteral("  Is 3:4 the same as 6:8?  "));
    // The room goes away while the student is typing.
    peer.reset();
    ASSERT_TRUE(waitForState(LiveConnectionState::backingOff));
    // Calls the panel's own QML function by name, so the test does not depend on where the send
    // button sits.
    QMetaObject::invokeMethod(item(view, "liveChatPanel"), "submitChat");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("  Is 3:4 the same as 6:8?  "));
    auto *banner = item(view, "chatLockText");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->property("text").toString(), QStringLiteral("Connecting to chat…"));
    shot(view, "panel_connecting_light");
}

TEST_F(LiveChatPanelTest, AFailedRoomOffersRetryAndAnEndedPollShowsResults)
{
    connectRoom();
    fillRoom();
    // The poll arrives inside a results object. Its votes replace the ones held so far, which is
    // why the wait looks for three.
    emitToRoom("pollEnded", QJsonObject{{"results", QJsonObject{{"pollId", "p1"},
        {"options", QJsonArray{QJsonObject{{"option", "3/4"}, {"isCorrect", true}, {"id", 1}},
                               QJsonObject{{"option", "4/3"}, {"isCorrect", false}, {"id", 2}}}},
        {"votes", QJsonArray{QJsonObject{{"userId", "u-1"}, {"userName", "Asha"}, {"optionId", "2"}, {"timestamp", 1}},
                             QJsonObject{{"userId", "u-2"}, {"userName", "Ravi"}, {"optionId", "1"}, {"timestamp", 2}},
                             QJsonObject{{"userId", "u-3"}, {"userName", "Mina"}, {"optionId", "1"}, {"timestamp", 3}}}}}}});
    ASSERT_TRUE(waitUntil([&] { return store().findPoll("p1")->votes.size() == 3; }));
    // The socket itself is still up, but a refused join ends in failed, and the server's own
    // message becomes the banner text.
    emitToRoom("joinRoomError", QJsonObject{{"code", "ROOM_CLOSED"}, {"message", "This class chat is closed."}});
    ASSERT_TRUE(waitForState(LiveConnectionState::failed));
    for (const bool light : {true, false}) {
        const QString theme = light ? QStringLiteral("light") : QStringLiteral("dark");
        QmlWindow view(panelQml(light), QSize(420, 760));
        ASSERT_TRUE(view.root);
        auto *banner = item(view, "chatLockText");
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->property("text").toString(), QStringLiteral("This class chat is closed."));
        EXPECT_TRUE(item(view, "chatRetry")->isVisible());
        shot(view, "panel_failed_" + theme);
        // The ended poll: results against the student's wrong answer, and its leaderboard.
        auto *list = item(view, "chatMessageList");
        ASSERT_TRUE(list);
        // Rows outside the view may have no item yet, so the list is moved to its end until the
        // card of p2 is created.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(waitUntil([&] { return item(view, "pollCard_p2") != nullptr; }));
        auto *card = item(view, "pollCard_p2");
        // The card keeps its C++ state in a QML property, which gives access to the values behind
        // the drawing.
        auto *state = card->property("state_").value<LivePollCard *>();
        ASSERT_TRUE(state);
        EXPECT_TRUE(state->ended());
        EXPECT_EQ(state->timeText(), QStringLiteral("Poll ended"));
        const QVariantList options = state->options();
        // The student chose option a, which is wrong, so it is red; b is correct and green; c is
        // neither and stays grey.
        EXPECT_EQ(options.at(0).toMap().value("resultColor").toString(), QStringLiteral("#FF0032"));
        EXPECT_EQ(options.at(1).toMap().value("resultColor").toString(), QStringLiteral("#33A852"));
        EXPECT_EQ(options.at(2).toMap().value("resultColor").toString(), QStringLiteral("#9E9E9E"));
        // Two of the three votes went to b: 66.7 % is shown rounded as 67%.
        EXPECT_EQ(options.at(1).toMap().value("percentText").toString(), QStringLiteral("67%"));
        const QVariantList board = state->leaderboard();
        ASSERT_EQ(board.size(), 3);
        // The board is ordered by answering time and not by correctness: Asha comes first with
        // 3.00 s although her answer was wrong and her vote was listed second.
        EXPECT_EQ(board.at(0).toMap().value("userName").toString(), QStringLiteral("Asha"));
        EXPECT_EQ(board.at(0).toMap().value("time").toString(), QStringLiteral("3.00 s"));
        // The time is the vote's timestamp minus the poll's start: 200000 - 196750 = 3250 ms,
        // shown with two decimals.
        EXPECT_EQ(board.at(1).toMap().value("time").toString(), QStringLiteral("3.25 s"));
        EXPECT_TRUE(board.at(0).toMap().value("isMine").toBool());
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        shot(view, "poll_ended_" + theme);
    }
}

TEST(LivePollCardText, CountsDownInSecondsThenMinutes)
{
    EXPECT_EQ(LivePollCard::formatTimeLeft(45), QStringLiteral("45s remaining"));
    // The minute form begins at exactly 60 s, and the seconds are padded to two digits, so 125 s
    // reads 2:05.
    EXPECT_EQ(LivePollCard::formatTimeLeft(60), QStringLiteral("1:00 remaining"));
    EXPECT_EQ(LivePollCard::formatTimeLeft(125), QStringLiteral("2:05 remaining"));
}


// The panel as the class page hosts it: with the page's state behind it (the
// shared field, the voice player, the jumps to the newest message).
class ChatOnThePageTest : public LiveChatPanelTest {
protected:
    // Builds the panel together with a page state. The state begins and starts listening to the
    // store once it is complete, and the panel receives it through its id, so both share one
    // composer text and one voice player.
    static QByteArray pageQml(bool light)
    {
        return QByteArray("import QtQuick\nimport Zolvani\nRectangle {\n color: \"") + (light ? "#FFFFFF" : "#0B1020")
            + "\"\n AppTheme.forced: " + (light ? "AppTheme.Light" : "AppTheme.Dark")
            + "\n VideoPlayerScreenState { id: st; objectName: \"pageState\"; classId: \"c-1\"; isChat: true; isLive: true"
              "\n  Component.onCompleted: { begin(); listenToChat(ChatProvider) } }"
              "\n LiveChatPanel { anchors.fill: parent; anchors.margins: 8; classId: \"c-1\"; screenState: st; isLightTheme: "
            + (light ? "true" : "false") + " } }";
    }
    // Finds the state by its object name. The window owns it, so the pointer is good only while
    // the view lives.
    static VideoPlayerScreenState *pageState(QmlWindow &view)
    {
        return view.root->findChild<VideoPlayerScreenState *>(QStringLiteral("pageState"));
    }
    // Clicks the middle of an item in scene coordinates. The item has to be inside the visible
    // window, as the event goes to whatever lies at that point.
    void click(QmlWindow &view, QQuickItem *target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
};

TEST_F(ChatOnThePageTest, ARefusedMessageComesBackIntoAnEmptyFieldOnly)
{
    connectRoom();
    QmlWindow view(pageQml(true), QSize(420, 760));
    ASSERT_TRUE(view.root);
    auto *field = item(view, "chatField");
    ASSERT_TRUE(field);
    field->setProperty("text", QStringLiteral("  hello all "));
    QMetaObject::invokeMethod(item(view, "liveChatPanel"), "submitChat");
    ASSERT_TRUE(waitUntil([&] { return peer->events("userMsg").size() == 1; }));
    EXPECT_EQ(field->property("text").toString(), QString()) << "a sent message leaves the field";
    emitToRoom("userMsgError", QJsonObject{{"code", "RATE_LIMITED"}, {"event", "userMsg"}});
    // The text comes back without the blanks around it: the draft is what was sent, not what was
    // typed.
    ASSERT_TRUE(waitUntil([&] { return field->property("text").toString() == QStringLiteral("hello all"); }));
    EXPECT_FALSE(store().rejectedDraft().has_value()) << "the draft was taken back from the store";

    // Sent again, then something else typed before the refusal arrives: the
    // typed text stays and the store keeps the draft.
    QMetaObject::invokeMethod(item(view, "liveChatPanel"), "submitChat");
    ASSERT_TRUE(waitUntil([&] { return peer->events("userMsg").size() == 2; }));
    // The field is filled before the refusal arrives, so putting the draft back would overwrite
    // the student's new text.
    field->setProperty("text", QStringLiteral("Sir, one more question"));
    emitToRoom("userMsgError", QJsonObject{{"code", "CHAT_MUTED"}, {"event", "userMsg"}});
    ASSERT_TRUE(waitUntil([&] { return store().rejectedDraft().has_value(); }));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Sir, one more question"));
    // The page's state follows the field, so it must hold the new text as well.
    EXPECT_EQ(pageState(view)->composerText(), QStringLiteral("Sir, one more question"));
}

TEST_F(ChatOnThePageTest, NewMessagesBringTheListToItsEndWhileTheChatShows)
{
    connectRoom();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Twenty messages are more than a window 420 high can show, so there is something to scroll.
    for (int i = 0; i < 20; ++i)
        emitToRoom("userMsgBroadcast", message("old" + QString::number(i), now - 100000 + i, "u-2", "Earlier question " + QString::number(i)));
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 20; }));
    QmlWindow view(pageQml(true), QSize(420, 420));
    ASSERT_TRUE(view.root);
    auto *list = item(view, "chatMessageList");
    ASSERT_TRUE(list);
    // At the end but for its margin, where a jump to the newest message leaves it.
    const auto atEnd = [&] {
        // The lower edge of the visible part in content coordinates. A ListView's content need not
        // begin at 0, so originY is added to the height before comparing, with one unit of
        // tolerance.
        const double bottom = list->property("contentY").toDouble() + list->height();
        return bottom >= list->property("contentHeight").toDouble() + list->property("originY").toDouble() - 1;
    };
    // Moves to the top and waits until the list has really left its end, so a later return to the
    // end can only come from a jump.
    const auto scrolledUp = [&] {
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        return waitUntil([&] { return !atEnd(); });
    };
    ASSERT_TRUE(scrolledUp());
    for (int i = 0; i < 3; ++i)
        emitToRoom("userMsgBroadcast", message("late" + QString::number(i), now + i, "u-2", "One more thing " + QString::number(i)));
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }, 20000)) << "the list stayed where it was";

    // With the notes showing instead, a new message asks for no jump.
    pageState(view)->setShowChat(false);
    ASSERT_TRUE(scrolledUp());
    // The spy is set up after the chat was hidden, so it counts just what the next message and the
    // return to the chat cause.
    QSignalSpy jumps(pageState(view), &VideoPlayerScreenState::scrollChatToEnd);
    emitToRoom("userMsgBroadcast", message("later", now + 100, "u-2", "Unseen"));
    // Twenty old, three late and this one make 24. Waiting for the count shows that the message
    // was handled before the jumps are checked.
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 24; }));
    EXPECT_EQ(jumps.size(), 0);
    // Back to the chat: it opens on the newest message.
    pageState(view)->setShowChat(true);
    // The jump is requested within the call that shows the chat again; the scrolling itself
    // follows and is waited for.
    EXPECT_EQ(jumps.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }));
}

TEST_F(ChatOnThePageTest, VoiceMessagesPlayOnTheOnePlayerAndPicturesZoom)
{
    QTemporaryDir dir;
    // Makes a three-second mono tone, so the test has a playable file of known length; the 0:03
    // expected below comes from it.
    test_ffmpeg::make(dir.path(), {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=330:duration=3", "-ac", "1",
                                   "-c:a", "libmp3lame", "-b:a", "32k", dir.filePath("voice.mp3")});
    QFile file(dir.filePath("voice.mp3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    service.on("GET", "/media/voice.mp3", Reply::text(file.readAll(), "audio/mpeg"));
    const QString url = service.baseUrl() + QStringLiteral("/media/voice.mp3");

    connectRoom();
    fillRoom();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Both voice messages use the same address. The bubbles can therefore not be told apart by
    // their media, only by their message.
    QJsonObject voice = message("v1", now, "c-1", url);
    voice.insert("type", "audio");
    emitToRoom("userMsgBroadcast", voice);
    QJsonObject voice2 = message("v2", now + 1, "u-2", url);
    voice2.insert("type", "audio");
    emitToRoom("userMsgBroadcast", voice2);
    emitToRoom("messagePinned", voice);
    // The seven messages of the filled room and the two voice messages make nine.
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 9 && store().pinnedMessage()->id == "v1"; }));

    for (const bool light : {true, false}) {
        const QString theme = light ? QStringLiteral("light") : QStringLiteral("dark");
        QmlWindow view(pageQml(light), QSize(420, 760));
        ASSERT_TRUE(view.root);
        auto *state = pageState(view);
        ASSERT_TRUE(state);
        auto *list = item(view, "chatMessageList");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        // The pinned bubble counts too. It comes first among the matches and the list's bubbles
        // after it, which the first and last picks below rely on.
        ASSERT_TRUE(waitUntil([&] { return view.items("chatAudioBubble").size() == 3; })) << "pinned and two in the list";
        // Nothing has been loaded yet, so both the position and the length read zero.
        EXPECT_EQ(view.items("chatAudioTimes").first()->property("text").toString(), QStringLiteral("0:00 / 0:00"));
        click(view, findItems(view.items("chatAudioBubble").last(), "chatAudioToggle").first());
        // Waits for real progress, not just the playing flag: the length must be known and more
        // than half a second played.
        ASSERT_TRUE(waitUntil([&] { return state->voicePlaying() && state->voiceDuration() > 0 && state->voicePosition() > 500; }, 20000));
        // Every bubble shows the one player.
        for (QQuickItem *times : view.items("chatAudioTimes"))
            EXPECT_TRUE(times->property("text").toString().endsWith(QStringLiteral(" / 0:03"))) << times->property("text").toString().toStdString();
        shot(view, "voice_playing_" + theme);
        // The pinned bubble pauses what the list's bubble started.
        click(view, findItems(view.items("chatAudioBubble").first(), "chatAudioToggle").first());
        EXPECT_FALSE(state->voicePlaying());

        // A data-URI picture opens in the zoom dialog; an undecodable one does not.
        auto *picture = item(view, "chatMessage_img");
        auto *broken = item(view, "chatMessage_img2");
        if (!picture || !broken) {
            // The two picture rows may lie outside the created part of the list. Mode 0 is
            // ListView.Beginning, which puts row 4 at the top of the view.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 4), Q_ARG(int, 0));
            ASSERT_TRUE(waitUntil([&] { return item(view, "chatMessage_img") && item(view, "chatMessage_img2"); }));
            picture = item(view, "chatMessage_img");
            broken = item(view, "chatMessage_img2");
        }
        QCoreApplication::processEvents();
        // The undecodable picture is tried first, while no dialog has been opened in this window,
        // so a dialog found afterwards could only be its own.
        click(view, findItems(broken, "chatPictureZoom").first());
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.items("zoomPicture").isEmpty()) << "an undecodable picture opened a dialog";
        click(view, findItems(picture, "chatPictureZoom").first());
        // Status 1 is Image.Ready, so the zoomed picture has been loaded and not merely requested.
        ASSERT_TRUE(waitUntil([&] { return !view.items("zoomPicture").isEmpty()
                                          && view.items("zoomPicture").first()->property("status").toInt() == 1; }));
        shot(view, "picture_zoomed_" + theme);
        // The dialog is looked up as an object below the picture's row, since a popup is not an
        // ordinary item in the visual tree.
        QObject *dialog = picture->findChild<QObject *>(QStringLiteral("zoomImageDialog"));
        ASSERT_TRUE(dialog);
        QMetaObject::invokeMethod(dialog, "close");
    }
}

// The chat list's rows follow the store one change at a time, so the list
// view keeps its delegates and its place; only a change of order starts afresh.
TEST(ChatMessagesModel, FollowsTheStoreRowByRow)
{
    // Rows built here differ by id and text alone; user, time and type are the same, so a reported
    // change can be traced to one of those two.
    const auto row = [](const QString &id, const QString &text = QStringLiteral("hi")) {
        return QVariantMap{{"id", id}, {"userId", "u-2"}, {"timestamp", 1}, {"type", "text"}, {"text", text}};
    };
    const auto rows = [&](const QStringList &ids) {
        QList<QVariantMap> out;
        for (const QString &id : ids) out << row(id);
        return out;
    };
    // The numbers count signals, not rows: two messages added side by side are one rowsInserted.
    struct Case {
        const char *name;
        QList<QVariantMap> next;
        int inserted, removed, changed, resets;
    };
    QList<QVariantMap> edited = rows({"a", "b", "c"});
    edited[1] = row("b", "edited");
    // Every case starts from a, b, c. Keeping only b removes a and c, which are not neighbours, so
    // two removals are reported. The order c, a, b holds the same ids and needs a reset. The rows
    // p, q share nothing with the old ones and take one removal and one insertion.
    const QList<Case> cases{
        {"the same rows", rows({"a", "b", "c"}), 0, 0, 0, 0},
        {"new messages at the end", rows({"a", "b", "c", "d", "e"}), 1, 0, 0, 0},
        {"older history in front", rows({"x", "y", "a", "b", "c"}), 1, 0, 0, 0},
        {"a deleted message", rows({"a", "c"}), 0, 1, 0, 0},
        {"a banned sender's messages", rows({"b"}), 0, 2, 0, 0},
        {"a changed message", edited, 0, 0, 1, 0},
        {"another order", rows({"c", "a", "b"}), 0, 0, 0, 1},
        {"the other chat", rows({"p", "q"}), 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChatMessagesModel model;
        // The tester follows the model's signals and stops the run at the first one that does not
        // fit the rows, which checks ranges that the counts below would miss.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setMessages(rows({"a", "b", "c"}));
        // The spies are created after the first fill, so its signals are not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setMessages(c.next);
        EXPECT_EQ(model.messages(), c.next);
        EXPECT_EQ(inserted.size(), c.inserted);
        EXPECT_EQ(removed.size(), c.removed);
        EXPECT_EQ(changed.size(), c.changed);
        EXPECT_EQ(resets.size(), c.resets);
    }
    // Messages that came without an id are told apart by their content.
    ChatMessagesModel model;
    // Both rows have an empty id and agree in user, time and type. Matching by id alone would take
    // them for the same message.
    QVariantMap first = row(QString(), QStringLiteral("one"));
    QVariantMap second = row(QString(), QStringLiteral("two"));
    model.setMessages({first});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setMessages({first, second});
    EXPECT_EQ(model.rowCount(), 2);
    // The second message is added beside the first without starting the list afresh.
    EXPECT_EQ(resets.size(), 0);
}

// What the store changes besides the public list (a pin, a private message,
// a vote) leaves a list the student scrolled back where it was.
TEST_F(ChatOnThePageTest, TheListKeepsItsPlaceThroughOtherChanges)
{
    connectRoom();
    fillRoom();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 20; ++i)
        emitToRoom("userMsgBroadcast", message("q" + QString::number(i), now + i, "u-2", "Question " + QString::number(i)));
    // Seven messages from the filled room and twenty questions.
    ASSERT_TRUE(waitUntil([&] { return store().chatList().size() == 27; }));
    QmlWindow view(pageQml(true), QSize(420, 560));
    ASSERT_TRUE(view.root);
    auto *list = item(view, "chatMessageList");
    ASSERT_TRUE(list);
    // Mode 1 is ListView.Center: the list rests in the middle, where a jump to either end would be
    // noticed.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 10), Q_ARG(int, 1));
    QCoreApplication::processEvents();
    const double place = list->property("contentY").toDouble();
    QSignalSpy resets(ChatProvider::getInstance().shownMessagesModel(), &QAbstractItemModel::modelReset);

    // The pinned message is already in the list, so the pin must not add a row, and the private
    // message goes to its own list.
    emitToRoom("messagePinned", message("q3", now + 3, "u-2", "Question 3"));
    emitToRoom("privateMsgBroadcast", message("pv1", now + 50, "c-1", "Sent to you only"));
    ASSERT_TRUE(waitUntil([&] { return store().privateChatList().size() == 1 && store().pinnedMessage()->id == "q3"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.size(), 0);
    // The position must be exactly the old one; even a small shift would mean that the rows were
    // laid out anew.
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), place);
    EXPECT_EQ(list->property("count").toInt(), 27);
}

// An on-screen keyboard leaves the messages and the field: the pin and the
// chat selector fold away while it is up and come back when it goes.
TEST_F(ChatOnThePageTest, AKeyboardFoldsThePinAndTheSelectorAway)
{
    connectRoom();
    fillRoom();
    QmlWindow view(pageQml(false), QSize(420, 640));
    ASSERT_TRUE(view.root);
    auto *state = pageState(view);
    ASSERT_TRUE(state);
    // Both parts must be visible first, or their absence below would prove nothing.
    ASSERT_TRUE(item(view, "chatPinnedBox")->isVisible());
    ASSERT_TRUE(item(view, "chatModeRow")->isVisible());
    // The keyboard is simulated by its height alone; the visible flag follows from it, and the
    // bindings have taken effect when the call returns.
    state->setKeyboardHeight(280);
    EXPECT_TRUE(state->keyboardVisible());
    EXPECT_FALSE(item(view, "chatPinnedBox")->isVisible());
    EXPECT_FALSE(item(view, "chatModeRow")->isVisible());
    EXPECT_TRUE(item(view, "chatInputRow")->isVisible());
    shot(view, "panel_typing_dark");
    state->setKeyboardHeight(0);
    EXPECT_TRUE(item(view, "chatPinnedBox")->isVisible());
    EXPECT_TRUE(item(view, "chatModeRow")->isVisible());
}

// A pinned picture shows under the pin and the sender, decoded from the same
// cache entry as in the list; one that cannot be decoded shows its placeholder.
TEST_F(ChatOnThePageTest, APinnedPictureShowsBelowThePin)
{
    connectRoom();
    fillRoom();
    for (const bool light : {true, false}) {
        const QString theme = light ? QStringLiteral("light") : QStringLiteral("dark");
        QmlWindow view(pageQml(light), QSize(420, 760));
        ASSERT_TRUE(view.root);
        // The picture is taken back out of the store, so the pin carries the same data as the
        // listed message.
        const QJsonObject picture = [&] {
            for (const auto &m : store().chatList())
                if (m.id == "img") return m.toJson();
            return QJsonObject();
        }();
        ASSERT_FALSE(picture.isEmpty());
        emitToRoom("messagePinned", picture);
        ASSERT_TRUE(waitUntil([&] { return item(view, "chatPinnedPicture") && item(view, "chatPinnedPicture")->isVisible(); }));
        QQuickItem *pinned = item(view, "chatPinnedPicture");
        // The pin's parts arrive as one message, but the picture's source is
        // bound after its visibility: wait for it as for the decode below.
        EXPECT_TRUE(waitUntil([&] { return pinned->property("source").toString().startsWith("image://zvchatpicture/"); }))
            << pinned->property("source").toString().toStdString();
        ASSERT_TRUE(waitUntil([&] { return findItems(pinned, "chatPicture").first()->property("status").toInt() == 1; }));
        EXPECT_FALSE(findItems(pinned, "chatPictureUndecodable").first()->isVisible());
        EXPECT_EQ(item(view, "chatPinnedName")->property("text").toString(), QStringLiteral("Ravi"));
        shot(view, "pinned_picture_" + theme);

        // Only the id and the data change; type and sender are kept, so the placeholder can be due
        // to nothing but the data.
        QJsonObject broken = picture;
        broken.insert("id", "img2");
        broken.insert("message", "data:image/png;base64,QUJDR");
        emitToRoom("messagePinned", broken);
        ASSERT_TRUE(waitUntil([&] { return store().pinnedMessage()->id == "img2"; }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(findItems(item(view, "chatPinnedPicture"), "chatPictureUndecodable").first()->isVisible());
    }
}

// In a private-only room the public chat cannot be chosen: tapping the
// selector says why and closes its menu.
TEST_F(ChatOnThePageTest, APrivateOnlyRoomKeepsTheSelectorOnSelfChat)
{
    QObject host;
    // Toasts are shared by the whole process. Old entries are removed first, so the message found
    // below comes from this test.
    ToastController::instance().reset();
    ToastController::instance().attachHost(&host);
    connectRoom();
    // The room turns private while connected, so the store has to move to self_chat because of the
    // event.
    emitToRoom("privateModeUpdate", QJsonObject{{"isPrivate", true}});
    ASSERT_TRUE(waitUntil([&] { return store().privateOnly(); }));
    QmlWindow view(pageQml(true), QSize(420, 640));
    ASSERT_TRUE(view.root);
    auto *selector = item(view, "chatModeSelector");
    ASSERT_TRUE(selector);
    // The product's own drop-down, clear of the panel's edge.
    EXPECT_FALSE(selector->inherits("QQuickComboBox"));
    auto *root = qobject_cast<QQuickItem *>(view.root);
    // The edge is measured in the window's coordinates. Margins of 8 and 8 put it near 420 - 16 =
    // 404, and the limit of 408 leaves a little room.
    const QPointF rightEdge = selector->mapToItem(root, QPointF(selector->width(), 0));
    // The panel stands 8 in from the window; the row keeps 8 more.
    EXPECT_LE(rightEdge.x(), root->width() - 12);
    EXPECT_EQ(selector->property("value").toString(), QStringLiteral("self_chat"));
    // The tap goes through the real item: it opens the menu, the refusal shows the toast, and the
    // menu closes by itself without a choice being made.
    click(view, selector);
    QObject *popup = selector->property("menu").value<QObject *>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &entry : ToastController::instance().entries())
            if (entry.message == QStringLiteral("Private only chat enabled can't switch to public")) return true;
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return !popup->property("visible").toBool(); }));
    EXPECT_EQ(store().chatMode(), QStringLiteral("self_chat"));
    // The host is a local object, so it is detached before it goes out of scope and the shared
    // controller keeps no pointer to it.
    ToastController::instance().detachHost(&host);
    ToastController::instance().reset();
}

} // namespace live_class_test
