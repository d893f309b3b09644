// The open channel over a real Socket.IO peer: live events reach ChatLoaded
// through the store, a dropped connection syncs once, votes cast while the
// socket is away reach the peer later, and the user's own messages go out
// without local paths.
#include "channel_chat/chat_fixture.h"
#include "view_model/chat_cubit.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_composer.h"
#include "utils/photos/app_helper.h"

#include "design/qml_support.h"
#include "support/qml_warnings.h"
#include "support/held_replies.h"
#include "support/finished_replies.h"
#include "network/api_manager.h"

#include <QSignalSpy>

namespace chat_live_test {

using namespace chat_test;

// A message as the peer sends it: the channel is fixed to c1 and the time is in UTC, earlier than
// the test clock's March 10.
QJsonObject wireMessage(const QString &id, const QString &text = QStringLiteral("hello"))
{
    return {{"id", id}, {"chatId", "c1"}, {"senderId", "admin"}, {"text", text}, {"timestamp", "2025-03-02T10:00:00.000Z"}};
}

// Adds a running peer and an open channel to the fixture. A test first calls connectToPeer and
// then openChannel: connecting replaces the socket and the repository, and the cubit is built on
// both, so the other order would leave it with objects that are gone.
class ChatLiveTest : public ChatTest {
protected:
    std::unique_ptr<SocketIoPeer> peer;
    std::unique_ptr<ChatCubit> cubit;

    void SetUp() override
    {
        ChatTest::SetUp();
        socket_events::setMessageCheck(&Message::isReadable);
        peer = std::make_unique<SocketIoPeer>();
        ASSERT_TRUE(peer->isRunning());
        // History and pins answer empty, so what a test sees in the channel came from the socket
        // or from its own writes to the store.
        service.on("GET", "/api/v1/channels/c1/messages", Reply::json(envelope(QJsonArray{})));
        service.on("GET", "/api/v1/channels/c1/pins", Reply::json(envelope(QJsonObject{{"pins", QJsonArray{}}})));
        // Gives the store a row for c1, which the tests read later for its unread count.
        cache().updateChatSubscription("c1", true, 1);
    }
    void TearDown() override
    {
        // The cubit goes before the repository and socket it was built on, which the base class
        // destroys. The peer goes last, so the socket closes while the other end still runs.
        cubit.reset();
        ChatTest::TearDown();
        peer.reset();
    }
    void connectToPeer()
    {
        useSocket(peerConfig(*peer));
        socket->connect({"c1"});
        // Being connected is not enough: the join is a message of its own and arrives later.
        // Waiting for it also fixes the count of joins at one, which the reconnection test builds
        // on.
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected() && !peer->events("join_channel").isEmpty(); }));
    }
    void openChannel(const QString &name = QStringLiteral("Vantro"))
    {
        cubit = std::make_unique<ChatCubit>("c1", name, *repository, *socket);
        cubit->loadMessages();
        // Returns as soon as the first loaded state is there. The requests for history and pins
        // may still be on their way, so a test that counts them has to wait for them itself.
        ASSERT_TRUE(waitUntil([&] { return cubit->loaded() != nullptr; }));
    }
    // The pointer leads into the cubit's current list and holds just until that state changes, so
    // the tests look the message up again after a wait rather than keep it.
    const Message *shown(const QString &id) const
    {
        if (!cubit->loaded()) return nullptr;
        for (const Message &m : cubit->loaded()->messages)
            if (m.id == id) return &m;
        return nullptr;
    }
    // Puts the votes a peer has received into short text, in the order they came: message, option
    // index, user. A vote of u-1 for the second option of p1 reads "p1:1:u-1".
    QStringList votesAt(const SocketIoPeer &p) const
    {
        QStringList votes;
        for (const QJsonObject &e : p.events("vote_poll")) {
            const QJsonObject a = e.value("args").toArray().at(0).toObject();
            votes << a.value("messageId").toString() + ":" + QString::number(a.value("optionIndex").toInt()) + ":"
                         + a.value("userId").toString();
        }
        return votes;
    }
};

TEST_F(ChatLiveTest, LiveEventsReachTheStateThroughTheStore)
{
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    // The stored poll already holds the user's own mark on B and the right answer, neither of
    // which the update sent later mentions. The poll must be in the store before the channel
    // opens, so that it is part of the first state.
    Message poll = stored("p1", local(1, 9));
    poll.type = MessageType::poll;
    poll.poll = PollData{"Best?", {{"A", 1, false}, {"B", 0, true}}, true, 1};
    cache().addMessage(poll);
    ASSERT_NO_FATAL_FAILURE(openChannel());
    EXPECT_FALSE(cubit->loaded()->isTyping);

    ASSERT_TRUE(peer->emitToAll("typing_start", {QJsonObject{{"chatId", "c1"}}}));
    ASSERT_TRUE(waitUntil([&] { return cubit->loaded()->isTyping; }));
    ASSERT_TRUE(peer->emitToAll("message", {wireMessage("m1")}));
    ASSERT_TRUE(waitUntil([&] { return shown("m1") != nullptr; }));
    EXPECT_FALSE(cubit->loaded()->isTyping) << "a message ends the typing";
    // The live message is someone else's and raises the count from nothing to one.
    EXPECT_EQ(cache().getChat("c1")->unreadCount, 1);

    ASSERT_TRUE(peer->emitToAll("message_pinned", {QJsonObject{{"id", "m1"}, {"chatId", "c1"}, {"text", "hello"},
                                                              {"timestamp", "2025-03-02T10:00:00.000Z"},
                                                              {"isPinned", true}, {"pinnedAt", "2025-03-02T11:00:00Z"}}}));
    // The notice and the pinned list come from the store in turn.
    ASSERT_TRUE(waitUntil([&] { return shown("pin_notice_m1") != nullptr && cubit->loaded()->pinnedMessages.size() == 1; }))
        << cubit->loaded()->pinnedMessages.size() << " pinned";
    // The notice is a message of its own, with the pinned message's id behind a fixed prefix. Its
    // wording starts with the name the cubit was opened with.
    EXPECT_EQ(shown("pin_notice_m1")->text, "Vantro pinned \"hello\"");
    EXPECT_EQ(cubit->loaded()->pinnedMessages[0].id, "m1");

    // The vote update names no channel: it is fanned out and keeps the own mark.
    ASSERT_TRUE(peer->emitToAll("poll_update", {QJsonObject{{"messageId", "p1"},
                                                           {"poll", QJsonObject{{"question", "Best?"},
                                                                                {"options", QJsonArray{QJsonObject{{"text", "A"}, {"votes", 5}},
                                                                                                       QJsonObject{{"text", "B"}, {"votes", 3}}}}}}}}));
    ASSERT_TRUE(waitUntil([&] { return shown("p1") && shown("p1")->poll->options[0].votes == 5; }));
    // The update has just texts and vote counts. The own mark and the right answer therefore come
    // from the stored poll, which the new counts are merged into.
    EXPECT_TRUE(shown("p1")->poll->options[1].isMe);
    EXPECT_EQ(shown("p1")->poll->correctOptionIndex, std::optional<int>(1));

    // Another channel's events change nothing.
    ASSERT_TRUE(peer->emitToAll("message_deleted", {QJsonObject{{"id", "m1"}, {"chatId", "c2"}}}));
    ASSERT_TRUE(peer->emitToAll("message_deleted", {QJsonObject{{"id", "m1"}, {"chatId", "c1"}}}));
    ASSERT_TRUE(waitUntil([&] { return shown("m1") == nullptr; }));
    // Deleting a message takes it out of the pinned list too, not just out of the messages.
    EXPECT_TRUE(cubit->loaded()->pinnedMessages.isEmpty());

    // After close, nothing reaches the state.
    const ChatState before = cubit->state();
    cubit->close();
    QStringList arrived;
    QObject context;
    // Listening on the socket itself proves that m2 did arrive. Without that, an empty store could
    // just as well mean that the event was still under way. The context is declared after the
    // list, so it is destroyed first and the connection ends before the list does.
    QObject::connect(socket.get(), &SocketService::socketEvent, &context, [&](const SocketEvent &e) { arrived << e.type; });
    ASSERT_TRUE(peer->emitToAll("message", {wireMessage("m2")}));
    ASSERT_TRUE(waitUntil([&] { return arrived.contains("message"); }));
    EXPECT_FALSE(cache().getMessageById("m2"));
    // A call made on a closed cubit is dropped as well: neither the state nor the stored message
    // gets the reaction.
    cubit->toggleReaction("p1", "👍");
    deliverPosted();
    EXPECT_EQ(cubit->state(), before);
    EXPECT_TRUE(cache().getMessageById("p1")->reactions.isEmpty());
}

// A pin that comes live while the channel's list of pins is on its way is
// newer than that list: the list, answered without it, does not unpin it.
TEST_F(ChatLiveTest, APinThatComesWhileThePinsAreAskedForStaysPinned)
{
    fake_api::HeldReplies slow;
    const Reply none = Reply::json(envelope(QJsonObject{{"pins", QJsonArray{}}}));
    // Replaces the answer set in SetUp with one that is held back until open() is called. Both
    // replies are the same empty list, so it makes no difference which one is served.
    service.on("GET", "/api/v1/channels/c1/pins", slow(none, none));
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    ASSERT_NO_FATAL_FAILURE(openChannel());
    // The request must have reached the service before the pin is sent. Otherwise the pin could
    // come first, and the list would be asked for after it, which is a different case.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    ASSERT_TRUE(peer->emitToAll("message", {wireMessage("m1")}));
    ASSERT_TRUE(waitUntil([&] { return shown("m1") != nullptr; }));
    ASSERT_TRUE(peer->emitToAll("message_pinned", {QJsonObject{{"id", "m1"}, {"chatId", "c1"}, {"text", "hello"},
                                                              {"timestamp", "2025-03-02T10:00:00.000Z"},
                                                              {"isPinned", true}, {"pinnedAt", "2025-03-02T11:00:00Z"}}}));
    ASSERT_TRUE(waitUntil([&] { return cubit->loaded()->pinnedMessages.size() == 1; }));

    // The held list is the last answer the channel hears of its pins: once
    // the client has it, what it does with it is a few posted events away.
    fake_api::FinishedReplies finished(ApiManager::getInstance().networkAccessManager());
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return finished.count("/api/v1/channels/c1/pins") == 1; }));
    // That a pin stays cannot be waited for, as it is true from the start. The loop gives the
    // answer's handling time to do its work before the checks.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(cubit->loaded()->pinnedMessages.size(), 1);
    EXPECT_EQ(cubit->loaded()->pinnedMessages[0].id, "m1");
    // The store is checked next to the state, because the state is fed from it and a row wrongly
    // unpinned there would show up later.
    EXPECT_EQ(repository->getPinnedMessagesFromCache("c1").size(), 1);
}

TEST_F(ChatLiveTest, ADroppedConnectionSyncsOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    ASSERT_NO_FATAL_FAILURE(openChannel());
    // The opening's own request has to be in before the connection drops. If it were still to
    // come, it could be taken for the sync after the reconnection.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/v1/channels/c1/messages").size() == 1; }));
    QList<SocketEvent> reconnects;
    QObject context;
    QObject::connect(socket.get(), &SocketService::socketEvent, &context, [&](const SocketEvent &e) {
        if (e.type == "reconnected") reconnects << e;
    });
    ASSERT_TRUE(peer->dropAll());
    // The second request for the history is the sync set off by the reconnection.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/v1/channels/c1/messages").size() == 2; }));
    // The rejoin is the last thing the reconnection does; nothing more follows it.
    ASSERT_TRUE(waitUntil([&] { return peer->events("join_channel").size() == 2; }));
    deliverPosted();
    // The counts are compared exactly and after the last step, so that a second event or a doubled
    // request fails the test; the waits above would let a repeated event pass.
    EXPECT_EQ(reconnects.size(), 1);
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/messages").size(), 2);
}

TEST_F(ChatLiveTest, AVoteCastOfflineReachesThePeerAfterReconnectingAndAfterARestart)
{
    Message poll = stored("p1", local(1, 9));
    poll.type = MessageType::poll;
    poll.poll = PollData{"Best?", {{"A", 0, false}, {"B", 0, false}}, true, {}};
    cache().addMessage(poll);

    // Cast with no connection at all, then the program starts again.
    repository->votePoll("p1", 1);
    EXPECT_TRUE(cache().getMessageById("p1")->poll->options[1].isMe);
    // Stands for the restart: the socket and the repository are made anew, so the vote can reach
    // the peer just because it was kept outside of them.
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    ASSERT_TRUE(waitUntil([&] { return votesAt(*peer).size() == 1; }));
    EXPECT_EQ(votesAt(*peer), QStringList{"p1:1:u-1"});

    // Cast while the peer is away: sent when the socket is back.
    const int port = peer->port();
    peer.reset();
    // Until the socket has noticed the loss it still counts as connected, and a vote cast in that
    // time would not be the offline case this step is about.
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnected(); }));
    // No message p2 is in the store. The vote is kept and sent all the same.
    repository->votePoll("p2", 0);
    SocketIoPeer::Options again;
    again.port = port;
    peer = std::make_unique<SocketIoPeer>(again);
    ASSERT_TRUE(peer->isRunning());
    // The longer limit leaves room for the attempts that fail before the new peer is up and for
    // the pause between them.
    ASSERT_TRUE(waitUntil([&] { return votesAt(*peer).size() == 1; }, 20000));
    // The new peer begins with no events, so this also shows that the vote on p1, delivered
    // before, is not sent a second time.
    EXPECT_EQ(votesAt(*peer), QStringList{"p2:0:u-1"});
}

// A second tap before the first vote reaches the screen (two options, or one
// twice) changes nothing: the poll holds one vote and the peer hears of one.
TEST_F(ChatLiveTest, ASecondTapOnAVotedPollSendsNothing)
{
    for (const char *id : {"p1", "p2"}) {
        Message poll = stored(id, local(1, 9));
        poll.type = MessageType::poll;
        poll.poll = PollData{"Best?", {{"A", 0, false}, {"B", 0, false}}, true, {}};
        cache().addMessage(poll);
    }
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    // The first vote settles the poll. The other option and the same option again are both
    // ignored, so B never gets a vote and A is not counted twice.
    repository->votePoll("p1", 0);
    repository->votePoll("p1", 1);
    repository->votePoll("p1", 0);
    // One socket keeps the order: once the vote on p2 is in, every earlier one is.
    repository->votePoll("p2", 1);
    ASSERT_TRUE(waitUntil([&] { return votesAt(*peer).contains("p2:1:u-1"); }));
    EXPECT_EQ(votesAt(*peer), (QStringList{"p1:0:u-1", "p2:1:u-1"}));
    // Taken as a copy, so the checks below read one and the same poll.
    const PollData held = *cache().getMessageById("p1")->poll;
    EXPECT_EQ(held.totalVotes(), 1);
    EXPECT_TRUE(held.options[0].isMe);
}

TEST_F(ChatLiveTest, AVoteKeptForOneUserIsNotSentForAnother)
{
    // Cast while u-1 is signed in and nothing is connected, so the vote is kept. It belongs to
    // that user and must not go out under the name of the next one.
    repository->votePoll("p1", 0);
    signInAs("u-2");
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    // A vote of the new user gives the test something to wait for. With it alone at the peer, the
    // missing vote on p1 is not just a line that does not work.
    repository->votePoll("p3", 1);
    ASSERT_TRUE(waitUntil([&] { return votesAt(*peer).size() == 1; }));
    EXPECT_EQ(votesAt(*peer), QStringList{"p3:1:u-2"});
}

TEST_F(ChatLiveTest, OwnMessagesGoOutWithoutLocalPathsAndAreThenSent)
{
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    // Both attachments go out before the channel is opened, so they are the first two messages at
    // the peer and the text is the third. The checks below rely on that order.
    const Message file = test_env::wait(repository->sendAttachment("c1", "/home/asha/notes.pdf", "notes", MessageType::file));
    const Message web = test_env::wait(repository->sendAttachment("c1", "https://cdn.example/a.pdf", "", MessageType::file));
    ASSERT_NO_FATAL_FAILURE(openChannel());
    // Blanks send nothing, which is why three messages are expected and not four.
    cubit->sendMessage("   ");
    cubit->sendMessage("  hi there ");
    // The test clock stands still unless it is moved, so the time a send may wait for has to be
    // passed by hand.
    now.advance(150);
    ASSERT_TRUE(waitUntil([&] { return peer->events("send_message").size() == 3; }));
    const auto sent = peer->events("send_message");
    const QJsonObject first = sent[0].value("args").toArray().at(0).toObject();
    // A path on this computer means nothing to others and would give away the user's folders, so
    // the field is left out altogether. A web address is of use to the receiver and stays.
    EXPECT_FALSE(first.contains("filePath"));
    EXPECT_EQ(first.value("userId").toString(), "u-1");
    EXPECT_EQ(first.value("status").toString(), "sent");
    EXPECT_EQ(sent[1].value("args").toArray().at(0).toObject().value("filePath").toString(), "https://cdn.example/a.pdf");
    EXPECT_EQ(sent[2].value("args").toArray().at(0).toObject().value("text").toString(), "hi there");
    // The row in the store turns to sent and still has the local path, so the file can be opened
    // from here. Just the copy on the wire goes without it.
    EXPECT_EQ(cache().getMessageById(file.id)->status, MessageStatus::sent);
    EXPECT_EQ(cache().getMessageById(file.id)->filePath, std::optional<QString>("/home/asha/notes.pdf"));
    EXPECT_EQ(cache().getMessageById(web.id)->status, MessageStatus::sent);
}

// A picker of pictures that cannot run here (a system dialog): it answers
// the gallery with a file the test made and has no camera.
class GalleryOnlyPicker : public PhotoPicker {
public:
    QString path;
    int quality = -1;
    QCoro::Task<std::optional<QString>> pickImage(bool fromCamera, int q, QSize) override
    {
        // Noted before the camera check, so a call that fails records its quality too. The
        // starting value of -1 means that nobody has asked yet.
        quality = q;
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // surfaces where the caller awaits it, not at the call.
        if (fromCamera) throw std::runtime_error("no camera on this desktop");
        co_return path;
    }
};

TEST_F(ChatLiveTest, TheComposerSendsTypingTrimmedTextAndAttachments)
{
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    ASSERT_NO_FATAL_FAILURE(openChannel());
    ChatComposer composer;
    composer.setCubitObject(cubit.get());
    QSignalSpy snacks(&composer, &ChatComposer::snack);

    // One signal per change: a letter typed and taken back.
    composer.textEdited("h");
    EXPECT_TRUE(composer.hasText());
    composer.textEdited("");
    EXPECT_FALSE(composer.hasText());
    // Both counts must be exactly one. The empty text has to end the typing without waiting for a
    // send.
    ASSERT_TRUE(waitUntil([&] { return peer->events("typing_start").size() == 1 && peer->events("typing_stop").size() == 1; }));
    composer.textEdited("   ");
    EXPECT_FALSE(composer.hasText()) << "blanks never show the send button";

    // The result tells whether anything went out; blanks are refused and leave nothing to wait for
    // at the peer.
    EXPECT_FALSE(composer.send("   "));
    composer.textEdited("  hi  ");
    EXPECT_TRUE(composer.send("  hi  "));
    EXPECT_FALSE(composer.hasText());
    now.advance(150);
    ASSERT_TRUE(waitUntil([&] { return !peer->events("send_message").isEmpty(); }));
    EXPECT_EQ(peer->events("send_message").last().value("args").toArray().at(0).toObject().value("text").toString(), "hi");
    ASSERT_TRUE(waitUntil([&] { return peer->events("typing_stop").size() >= 3; })) << "a send ends the typing";

    // A document goes with its file name as caption; a gallery picture without one.
    const QString notes = QDir(sandbox.path()).filePath("Week 1 notes.pdf");
    { QFile f(notes); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("%PDF-1.4"); }
    composer.sendFile(QUrl::fromLocalFile(notes), false);
    GalleryOnlyPicker picker;
    picker.path = QDir(sandbox.path()).filePath("board.jpg");
    { QFile f(picker.path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("jpg"); }
    // The picker is shared by the whole program and this one is a local variable, so the earlier
    // one is kept and put back further down, before the local one dies.
    PhotoPicker *previous = PhotoPicker::setInstance(&picker);
    composer.pickImage(false);
    // Finds the user's own message of a kind in the current state. As with shown(), the pointer is
    // good until the state changes, so it is looked up anew in each check.
    const auto sentOfType = [&](MessageType type) -> const Message * {
        if (!cubit->loaded()) return nullptr;
        for (const Message &m : cubit->loaded()->messages)
            if (m.type == type && m.isMe) return &m;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return sentOfType(MessageType::file) && sentOfType(MessageType::image); }));
    EXPECT_EQ(sentOfType(MessageType::file)->text, "Week 1 notes.pdf");
    EXPECT_EQ(sentOfType(MessageType::image)->text, "");
    EXPECT_EQ(picker.quality, ChatComposer::imageQuality);

    composer.pickImage(true);
    ASSERT_TRUE(waitUntil([&] { return !snacks.isEmpty(); }));
    // The picker's own error text follows a fixed opening. Taking the entry out empties the list,
    // so the next check can expect exactly one notice, the one about polls.
    EXPECT_EQ(snacks.takeFirst().at(0).toString(), "Camera unavailable: no camera on this desktop");
    PhotoPicker::setInstance(previous);
    composer.choosePoll();
    ASSERT_EQ(snacks.size(), 1);
    EXPECT_EQ(snacks.takeFirst().at(0).toString(), "Polls are only available in channels");
}

// The composer's bar by keyboard: typing turns the microphone into the send
// button, Enter sends and empties the field, and the attachment sheet's
// "Poll" says polls belong to channels.
TEST_F(ChatLiveTest, TheComposerBarByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(connectToPeer());
    ASSERT_NO_FATAL_FAILURE(openChannel());
    // Collecting starts before the window is made, so warnings from loading the bar count as well
    // as those from using it.
    test_env::QmlWarnings warnings;
    QmlWindow w(R"(
import QtQuick
import Zolvani
Item { ChatComposerBar { objectName: "bar"; width: 400; anchors.bottom: parent.bottom } }
)");
    ASSERT_TRUE(w.root);
    QObject *bar = w.find("bar");
    ASSERT_TRUE(bar);
    // The cast makes the variant hold a plain QObject pointer, whatever the cubit's own class is.
    bar->setProperty("cubit", QVariant::fromValue(static_cast<QObject *>(cubit.get())));
    auto *field = w.find<QQuickItem>("composerField");
    ASSERT_TRUE(field);
    // With an empty field the microphone stands where the send button will be.
    EXPECT_FALSE(w.items("composerMic").isEmpty());
    field->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_O);
    QTest::keyClick(w.window.get(), Qt::Key_K);
    // The button appears as an effect of the typing, so the events have to run until it can be
    // found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("composerSend").isEmpty(); }));
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->property("text").toString().isEmpty(); }));
    now.advance(150);
    ASSERT_TRUE(waitUntil([&] { return !peer->events("send_message").isEmpty(); }));
    EXPECT_EQ(peer->events("send_message").last().value("args").toArray().at(0).toObject().value("text").toString(), "ok");

    // The bar makes its own composer, so the test has to watch that one; a notice from any other
    // object would not be seen by the user.
    auto *composer = bar->property("composer").value<ChatComposer *>();
    ASSERT_TRUE(composer);
    QSignalSpy snacks(composer, &ChatComposer::snack);
    auto *attach = w.find<QQuickItem>("composerAttach");
    attach->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    // The sheet's entries are there once it has opened, so the entry is looked up inside the wait
    // and focused after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.items("attach_poll").isEmpty(); }));
    w.items("attach_poll").first()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.first().at(0).toString(), "Polls are only available in channels");
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join("\n").toStdString();
}

} // namespace chat_live_test
