// The live support conversation: the record readers, the REST calls against
// the loopback service, the support socket against a real Socket.IO peer, and
// the chat page's state holder driven through both.
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "repository/support_chat_repository.h"
#include "screens/support_chat/support_chat_state.h"
#include "support/held_replies.h"
#include "support/socketio_peer.h"
#include "utils/brand/brand_settings.h"
#include "utils/time/clock.h"

#include <QJsonArray>

namespace support_chat_test {

using Reply = fake_api::Reply;
const QString messagesPath = QStringLiteral("/api/support-chat/messages");

// Leaves out "type", so each message built here also relies on the reader's default of "text".
QJsonObject message(const QString &id, const QString &sender, const QString &text, const QString &at)
{
    return QJsonObject{{"id", id}, {"senderType", sender}, {"message", text}, {"createdAt", at}};
}

// The defaults describe a conversation that ends with this page: a null cursor and nothing more to
// load.
QJsonObject page(const QJsonArray &messages, const QJsonValue &cursor = QJsonValue::Null, bool more = false)
{
    return QJsonObject{{"state", 200},
                       {"data", QJsonObject{{"messages", messages}, {"nextCursor", cursor}, {"hasMore", more}}}};
}

// Joins three parts: the REST service with canned replies, the socket peer, and a SupportChatState
// that talks to both through the repository. The repository is a singleton and outlives each test,
// so what a test connects or sets on it has to be undone. Timers run on a manual clock, while
// network traffic is real and is waited for.
class SupportChatTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        SocketIoPeer::Options options;
        options.namespaces = {QStringLiteral("/support")};
        options.token = QStringLiteral("old-token");
        peer = std::make_unique<SocketIoPeer>(options);
        env.set("ZOLVANI_SUPPORT_SOCKET_URL", peer->url().toString().toUtf8());
        Settings::reload();
        service.on("GET", messagesPath, Reply::json(page({})));
        service.on("PATCH", "/api/support-chat/read", Reply::json(ok()));
    }
    void TearDown() override
    {
        // The state goes first because it uses the repository and the clock. The repository is
        // disconnected next, since as a singleton it would carry its socket into the following
        // test, and the peer ends only after that.
        state.reset();
        repo.disconnect();
        peer.reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    // Opens the page the way the program would, but on manual time. The clock is set before
    // start(), so that no timer begins on real time.
    SupportChatState &openChat()
    {
        state = std::make_unique<SupportChatState>();
        state->setClock(&manual);
        state->start();
        return *state;
    }
    // Counts joins since the peer was made, not since the last call, so joined(2) waits for the
    // join of a second connection.
    bool joined(int times = 1)
    {
        return waitUntil([&] { return peer->events("support_join").size() >= times; }, 10000);
    }
    bool settled() { return waitUntil([&] { return !state->loading(); }, 10000); }
    // Texts in the order of the entries, which is newest first.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const SupportChatEntry &e : state->messages().entries()) texts << e.message.message;
        return texts;
    }
    QList<SupportChatEntry::Delivery> deliveries() const
    {
        QList<SupportChatEntry::Delivery> out;
        for (const SupportChatEntry &e : state->messages().entries()) out << e.delivery;
        return out;
    }

    SupportChatRepository &repo = SupportChatRepository::getInstance();
    std::unique_ptr<SocketIoPeer> peer;
    // Starts at the present so that message times look recent, then moves only through advance()
    // or setNow(). Declared before the state that points to it, so it is destroyed after it.
    ManualClock manual{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<SupportChatState> state;
};

} // namespace support_chat_test

using namespace support_chat_test;

TEST(SupportChatRecords, MessagesReadTheirTextFormsWithDefaults)
{
    // The id may come as "_id", and numbers are accepted where text is expected: 42 reads as "42"
    // and 7 as "7".
    const SupportMessage byUnderscore = SupportMessage::fromJson(
        QJsonObject{{"_id", 42}, {"senderType", "user"}, {"message", 7}, {"createdAt", "2024-01-05T18:45:00Z"}});
    EXPECT_EQ(byUnderscore.id, "42");
    EXPECT_EQ(byUnderscore.message, "7");
    EXPECT_EQ(byUnderscore.type, "text");
    EXPECT_TRUE(byUnderscore.isUser());
    EXPECT_EQ(byUnderscore.createdAt, QDateTime(QDate(2024, 1, 5), QTime(18, 45), Qt::UTC));
    EXPECT_FALSE(byUnderscore.fileUrl);

    const QDateTime before = QDateTime::currentDateTime();
    // "yesterday" does not parse as a date, so the reader falls back to the present. The second of
    // slack in the check below allows for a time stored less finely than it was taken.
    const SupportMessage bare = SupportMessage::fromJson(QJsonObject{{"createdAt", "yesterday"}, {"senderType", "admin"}});
    EXPECT_EQ(bare.id, "");
    EXPECT_FALSE(bare.isUser());
    EXPECT_GE(bare.createdAt, before.addSecs(-1));

    // A reply without data reads as an empty last page, not as a failure to parse.
    const GetSupportMessagesResponse none = GetSupportMessagesResponse::fromReply(QJsonObject{{"state", 500}});
    EXPECT_TRUE(none.messages.isEmpty());
    EXPECT_FALSE(none.hasMore);
    EXPECT_FALSE(none.nextCursor);
    // The bare 5 among the messages is skipped, leaving one of two elements, and the numeric
    // cursor 17 becomes the text "17".
    const GetSupportMessagesResponse some = GetSupportMessagesResponse::fromReply(
        page({message("a", "user", "hi", "2024-01-01T00:00:00Z"), 5}, 17, true));
    ASSERT_EQ(some.messages.size(), 1);
    EXPECT_EQ(some.nextCursor, QString("17"));
    EXPECT_TRUE(some.hasMore);
}

TEST_F(SupportChatTest, TheSocketGoesToItsOwnSettingElseToTheApiHost)
{
    struct Case {
        const char *own;
        const char *host;
        const char *expected;
    };
    const Case cases[] = {
        {"", "https://api.example.com/", "https://api.example.com/support"},
        {" ", "http://127.0.0.1:4100", "http://127.0.0.1:4100/support"},
        {"http://127.0.0.1:5000/", "https://api.example.com", "http://127.0.0.1:5000/support"},
    };
    for (const Case &c : cases) {
        env.set("ZOLVANI_SUPPORT_SOCKET_URL", c.own);
        env.set("ZOLVANI_API_HOST_URL", c.host);
        // The environment is read into Settings only on reload, so each round needs its own.
        Settings::reload();
        EXPECT_EQ(ApiManager::supportSocketUrl(), QString::fromUtf8(c.expected)) << c.own << c.host;
    }
}

TEST_F(SupportChatTest, RestCallsAskPagesOfFiftySendTextAndReportAFailedReadMark)
{
    test_env::wait(repo.getMessages());
    // The cursor holds characters with a meaning in a query. If "&" went out unescaped, the
    // service would read "c/2" as the cursor and "x" as another item.
    test_env::wait(repo.getMessages(QStringLiteral("c/2&x")));
    // Taken before the POSTs below, because requestsTo() goes by path alone and would count them
    // together with the GETs.
    const QList<fake_api::RecordedRequest> pages = service.requestsTo(messagesPath);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].query.queryItemValue("limit"), "50");
    EXPECT_FALSE(pages[0].query.hasQueryItem("before"));
    EXPECT_EQ(pages[1].query.queryItemValue("before", QUrl::FullyDecoded), "c/2&x");

    service.on("POST", messagesPath, Reply::json(QJsonObject{{"data", message("m1", "user", "hi", "2024-01-01T00:00:00Z")}}));
    const std::optional<SupportMessage> sent = test_env::wait(repo.sendMessage(QStringLiteral("hi")));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->id, "m1");
    EXPECT_EQ(service.requestsTo(messagesPath).last().json(), (QJsonObject{{"message", "hi"}, {"type", "text"}}));
    // A successful state without a message in "data" still counts as not sent, and the result is
    // empty.
    service.on("POST", messagesPath, Reply::json(QJsonObject{{"state", 200}}));
    EXPECT_FALSE(test_env::wait(repo.sendMessage(QStringLiteral("again"))));

    EXPECT_TRUE(test_env::wait(repo.markRead()));
    // The failed request must come back as false and not as an exception, so a page can ignore it.
    service.on("PATCH", "/api/support-chat/read", Reply::status(500));
    EXPECT_FALSE(test_env::wait(repo.markRead()));
}

TEST_F(SupportChatTest, TwoConnectsLeaveOneSocketThatJoinsOnEveryConnection)
{
    // Both calls are started before either is waited for, so the second can overlap the first.
    // Whichever finishes last, one socket must remain, with one connection at the peer.
    auto first = repo.connect({});
    auto second = repo.connect({});
    test_env::wait(std::move(first));
    test_env::wait(std::move(second));
    ASSERT_TRUE(joined());
    EXPECT_EQ(peer->connectCount(), 1);
    EXPECT_EQ(peer->reportsOf("connect").first().value("auth").toObject().value("token").toString(), "old-token");

    // The join belongs to a connection, not to the socket's lifetime: after the drop the client
    // reconnects by itself and has to join again, or the service would not know it.
    ASSERT_TRUE(peer->dropAll("/support"));
    ASSERT_TRUE(joined(2));
    EXPECT_EQ(peer->connectCount(), 2);
}

TEST_F(SupportChatTest, NoTokenNoSocketAndEmitsBeforeConnectingWaitInTheBuffer)
{
    // With an empty token connect() finishes without making a socket. Emits then have nowhere to
    // wait: the read mark reports false and "lost" is dropped for good, as the last check of this
    // test confirms.
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QString()));
    test_env::wait(repo.connect({}));
    EXPECT_FALSE(repo.hasSocket());
    EXPECT_FALSE(repo.markReadViaSocket());
    repo.sendMessageViaSocket("lost");

    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("old-token")));
    test_env::wait(repo.connect({}));
    ASSERT_TRUE(repo.hasSocket());
    // connect() returns once the socket exists, before its handshake is over. What is emitted in
    // this gap waits in the socket's buffer, so true from markReadViaSocket() means accepted, not
    // delivered.
    EXPECT_FALSE(repo.isSocketConnected());
    EXPECT_TRUE(repo.markReadViaSocket());
    ASSERT_TRUE(waitUntil([&] { return !peer->events("support_mark_read").isEmpty(); }, 20000));
    EXPECT_TRUE(peer->events("support_message_send").isEmpty());
}

TEST_F(SupportChatTest, AWrongTokenIsRefusedAndNeverJoins)
{
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("wrong")));
    test_env::wait(repo.connect({}));
    // The count includes connections that were refused, which is how the test knows the attempt
    // took place before it checks that no join followed.
    ASSERT_TRUE(waitUntil([&] { return peer->connectCount() >= 1; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !repo.isSocketConnected() && peer->connectCount() >= 1; }));
    EXPECT_TRUE(peer->events("support_join").isEmpty());
}

TEST_F(SupportChatTest, OnlyObjectMessagesReachTheOwnerAndSignalsRelay)
{
    QList<SupportMessage> got;
    int typing = 0, stopped = 0, read = 0;
    QList<QJsonValue> errors;
    SupportChatCallbacks callbacks;
    callbacks.onMessage = [&](const SupportMessage &m) { got << m; };
    callbacks.onTypingStart = [&] { ++typing; };
    callbacks.onTypingStop = [&] { ++stopped; };
    callbacks.onRead = [&] { ++read; };
    callbacks.onError = [&](const QJsonValue &v) { errors << v; };
    test_env::wait(repo.connect(callbacks));
    ASSERT_TRUE(joined());
    // An array or a plain string is not a message record, so neither this event nor the next may
    // reach onMessage.
    ASSERT_TRUE(peer->emitToAll("support_message", {QJsonArray{1, 2}}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_message", {"text"}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_typing_start", {}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_typing_stop", {}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_read", {}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_error", {QJsonObject{{"message", "nope"}}}, "/support"));
    // The one valid message goes last on purpose. Events keep their order on a connection, so once
    // it has arrived all the earlier ones have been handled and the counts below are final.
    ASSERT_TRUE(peer->emitToAll("support_message", {message("s1", "admin", "Hello", "2024-01-01T00:00:00Z")}, "/support"));
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }, 20000));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].id, "s1");
    EXPECT_EQ(typing, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(read, 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].toObject().value("message").toString(), "nope");
}

TEST_F(SupportChatTest, AMessageThatArrivedBeforeTheFirstPageStays)
{
    fake_api::HeldReplies slow;
    // Holds back the first page until open(), which makes room for a live message to arrive while
    // the page is still loading.
    service.on("GET", messagesPath,
               slow(Reply::json(page({message("old", "admin", "Earlier", "2024-01-01T09:00:00Z")})), Reply::json(page({}))));
    SupportChatState &chat = openChat();
    ASSERT_TRUE(joined());
    ASSERT_TRUE(peer->emitToAll("support_message",
                                {message("live", "admin", "Now", QDateTime::currentDateTimeUtc().toString(Qt::ISODate))},
                                "/support"));
    // The live message is shown at once, without waiting for the first page.
    ASSERT_TRUE(waitUntil([&] { return chat.messages().rowCount() == 1; }, 20000));
    // The page released now must be merged into what is shown. Replacing the list would lose
    // "Now", which the page does not contain.
    slow.open();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownTexts(), (QStringList{"Now", "Earlier"}));
}

TEST_F(SupportChatTest, ASocketSendShowsPendingUntilItsEchoAndAnEchoedIdIsShownOnce)
{
    SupportChatState &chat = openChat();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(joined());
    // Sending picks its way by the connection. Only a send over the socket leaves a pending bubble
    // that waits for an echo, so the client's side must be connected as well.
    ASSERT_TRUE(waitUntil([&] { return repo.isSocketConnected(); }));
    EXPECT_TRUE(chat.empty());
    // The spaces around the text are trimmed before it is shown or sent, while the words
    // themselves stay as typed.
    chat.textEdited(QStringLiteral("  Payment failed  "));
    chat.sendMessage();
    EXPECT_EQ(chat.draft(), "");
    EXPECT_EQ(shownTexts(), QStringList{"Payment failed"});
    // This is checked before anything is waited for, so the bubble must appear within the call to
    // sendMessage().
    EXPECT_EQ(deliveries(), QList{SupportChatEntry::Delivery::pending});
    ASSERT_TRUE(waitUntil([&] { return !peer->events("support_message_send").isEmpty(); }, 20000));
    EXPECT_EQ(peer->events("support_message_send")[0].value("args").toArray()[0].toObject(),
              (QJsonObject{{"message", "Payment failed"}, {"type", "text"}}));

    ASSERT_TRUE(peer->emitToAll("support_typing_start", {}, "/support"));
    ASSERT_TRUE(waitUntil([&] { return chat.peerTyping(); }, 20000));
    EXPECT_EQ(chat.statusLine(), "Typing…");
    // The echo carries the sender and text of the pending bubble but a new id. It takes over that
    // entry, which becomes sent under "e1", and no second bubble appears.
    const QJsonObject echo = message("e1", "user", "Payment failed", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    ASSERT_TRUE(peer->emitToAll("support_message", {echo}, "/support"));
    ASSERT_TRUE(waitUntil([&] { return chat.messages().entries().value(0).message.id == "e1"; }, 20000));
    EXPECT_EQ(deliveries(), QList{SupportChatEntry::Delivery::sent});
    // The student's own message leaves the team's typing line.
    EXPECT_TRUE(chat.peerTyping());
    // The same id once more must change nothing. The answer sent after it marks the point where
    // the repeat has been handled: two rows then, where a repeat shown twice would give three.
    ASSERT_TRUE(peer->emitToAll("support_message", {echo}, "/support"));
    ASSERT_TRUE(peer->emitToAll("support_message", {message("a1", "admin", "On it", QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}, "/support"));
    ASSERT_TRUE(waitUntil([&] { return chat.messages().rowCount() == 2; }, 20000));
    EXPECT_EQ(shownTexts(), (QStringList{"On it", "Payment failed"}));
    // A message from the team ends its typing line, even without a stop event.
    EXPECT_FALSE(chat.peerTyping());
}

TEST_F(SupportChatTest, ASwallowedSendFailsAfterTheTimeOutAndGoesOnceOnRetry)
{
    SupportChatState &chat = openChat();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitUntil([&] { return repo.isSocketConnected(); }, 20000));
    chat.sendQuickReply(QStringLiteral("Video not playing"));
    EXPECT_TRUE(chat.quickRepliesUsed());
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_message_send").size() == 1; }, 20000));
    // Tests the exact limit: one millisecond short of the time-out the message is still pending,
    // and the next millisecond fails it.
    manual.advance(Settings::supportEchoTimeoutMs().toInt() - 1);
    EXPECT_EQ(deliveries(), QList{SupportChatEntry::Delivery::pending});
    manual.advance(1);
    ASSERT_EQ(deliveries(), QList{SupportChatEntry::Delivery::failed});
    // Nothing goes again by itself.
    manual.advance(10 * Settings::supportEchoTimeoutMs().toInt());
    // The first retry turns the entry back to pending, so the second finds nothing failed and does
    // nothing. That is why the peer ends with two sends and not three.
    chat.retry(chat.messages().entries()[0].localId);
    chat.retry(chat.messages().entries()[0].localId);
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_message_send").size() == 2; }, 20000));
    EXPECT_EQ(deliveries(), QList{SupportChatEntry::Delivery::pending});

    // A lost connection fails what waits for its echo.
    ASSERT_TRUE(peer->dropAll("/support"));
    // The clock has not moved since the retry, so the failure comes from the lost connection and
    // not from the time-out.
    ASSERT_TRUE(waitUntil([&] { return deliveries() == QList{SupportChatEntry::Delivery::failed}; }, 20000));
    EXPECT_EQ(peer->events("support_message_send").size(), 2);
}

TEST_F(SupportChatTest, WithoutAConnectionARestSendThatFailsGivesTheTextBack)
{
    // Without a token the page gets no socket, and its sends go over REST instead. The token has
    // to be cleared before the page opens.
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QString()));
    service.on("POST", messagesPath, Reply::status(500, QJsonObject{{"msg", "Server busy"}}));
    SupportChatState &chat = openChat();
    ASSERT_TRUE(settled());
    chat.sendQuickReply(QStringLiteral("Payment issue"));
    // Set within the call, before any reply can have come, so the page can show at once that a
    // send is under way.
    EXPECT_TRUE(chat.sending());
    ASSERT_TRUE(waitUntil([&] { return !chat.sending(); }, 20000));
    // A failed REST send leaves no bubble to retry. The text returns to the field, the chips count
    // as unused again, and the conversation is still empty.
    EXPECT_EQ(chat.draft(), "Payment issue");
    EXPECT_FALSE(chat.quickRepliesUsed());
    EXPECT_TRUE(chat.empty());

    service.on("POST", messagesPath, Reply::json(QJsonObject{{"data", message("r1", "user", "Payment issue", "2024-01-01T00:00:00Z")}}));
    // A draft of spaces only is not sent, and the field keeps it as it was.
    chat.setDraft(QStringLiteral("   "));
    chat.sendMessage();
    EXPECT_FALSE(chat.sending());
    EXPECT_EQ(chat.draft(), "   ");
    chat.setDraft(QStringLiteral("Payment issue"));
    chat.sendMessage();
    ASSERT_TRUE(waitUntil([&] { return chat.messages().rowCount() == 1; }, 20000));
    // One GET for the first page and two POSTs, the failed one and the good one. The blank draft
    // added none.
    EXPECT_EQ(service.requestsTo(messagesPath).size(), 1 + 2);
}

TEST_F(SupportChatTest, TypingStopsAThousandTwoHundredMillisecondsAfterTheLastKey)
{
    SupportChatState &chat = openChat();
    ASSERT_TRUE(waitUntil([&] { return repo.isSocketConnected(); }, 20000));
    // Each edit reports typing and starts the 1200 ms wait afresh. With edits at 0 and 1000 ms,
    // the advance of 1199 reaches 2199, where a wait counted from the first edit would have ended
    // at 1200. The last millisecond brings 2200 and the stop.
    chat.textEdited("a");
    manual.advance(1000);
    chat.textEdited("ab");
    manual.advance(1199);
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_typing_start").size() == 2; }, 20000));
    EXPECT_TRUE(peer->events("support_typing_stop").isEmpty());
    manual.advance(1);
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_typing_stop").size() == 1; }, 20000));
}

TEST_F(SupportChatTest, TheTokenNeverReachesTheLog)
{
    // A distinctive token, so that a hit in the log can only be the token itself.
    test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("secret-token-4711")));
    SocketIoPeer::Options options;
    options.namespaces = {QStringLiteral("/support")};
    options.token = QStringLiteral("secret-token-4711");
    // The peer from SetUp expects another token, so a new one takes its place. Its address differs
    // too, and has to reach Settings before the page opens.
    peer = std::make_unique<SocketIoPeer>(options);
    env.set("ZOLVANI_SUPPORT_SOCKET_URL", peer->url().toString().toUtf8());
    Settings::reload();
    SupportChatState &chat = openChat();
    ASSERT_TRUE(joined());
    ASSERT_TRUE(waitUntil([&] { return repo.isSocketConnected(); }, 20000));
    // A message waiting for its echo fails when the service reports an error.
    chat.sendQuickReply(QStringLiteral("Payment issue"));
    ASSERT_TRUE(waitUntil([&] { return peer->events("support_message_send").size() == 1; }, 20000));
    ASSERT_EQ(deliveries(), QList{SupportChatEntry::Delivery::pending});
    ASSERT_TRUE(peer->emitToAll("support_error", {QJsonObject{{"message", "bad"}}}, "/support"));
    ASSERT_TRUE(waitUntil([&] { return deliveries() == QList{SupportChatEntry::Delivery::failed}; }, 20000));
    // An address that is refused is put through as well, so the log checked next covers
    // connecting, sending, a service error and a rejected link.
    chat.openLink(QStringLiteral("javascript:alert(1)"));
    EXPECT_TRUE(logLines.filter("secret-token-4711").isEmpty());
}

TEST_F(SupportChatTest, OnlyAWebPdfOpensTheViewerWithDownloading)
{
    SupportChatState &chat = openChat();
    // The capital extension is deliberate: the ending is compared without regard to case.
    chat.openLink(QStringLiteral("https://files.example.com/Receipt.PDF"));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PdfViewRoute"));
    // Otherwise the route left by the first link would still be current, and the checks in the
    // loop would fail for the wrong reason.
    appRouter().resetForTest();
    // Each of these ends in ".pdf", so it is the scheme alone that keeps the viewer closed.
    for (const char *address : {"file:///etc/passwd.pdf", "ftp://host/a.pdf", "javascript:x.pdf"}) {
        chat.openLink(QString::fromUtf8(address));
        EXPECT_NE(appRouter().currentRouteName(), QStringLiteral("PdfViewRoute")) << address;
    }
}

TEST_F(SupportChatTest, DaysReadTodayYesterdayOrTheFullDate)
{
    SupportChatState &chat = openChat();
    const QDateTime now = manual.now();
    EXPECT_EQ(chat.messages().dayLabel(now), "Today");
    EXPECT_EQ(chat.messages().dayLabel(now.addSecs(-24 * 3600)), "Yesterday");
    // Neither today nor yesterday, so the day is spelled out with the month's name and no leading
    // zero.
    const QDateTime old(QDate(2023, 3, 7), QTime(12, 0));
    EXPECT_EQ(chat.messages().dayLabel(old), "March 7, 2023");
}

TEST(SupportChatRecords, TheGrievanceWindowOpensADayAfterTheQuestionAndClosesADayLater)
{
    const QDateTime asked(QDate(2024, 3, 1), QTime(10, 0));
    const GrievanceAccess access{asked, false};
    struct Case {
        qint64 secondsAfter;
        GrievanceStage stage;
    };
    // Each limit belongs to the stage that begins there: 86399 seconds is still waiting and 86400
    // is open, 172799 is open and 172800 is over. A window that is over reads the same as one
    // never asked for, which lets a new question start another.
    const Case cases[] = {
        {0, GrievanceStage::waiting},
        {24 * 3600 - 1, GrievanceStage::waiting},
        {24 * 3600, GrievanceStage::open},
        {48 * 3600 - 1, GrievanceStage::open},
        {48 * 3600, GrievanceStage::notAsked},
    };
    for (const Case &c : cases) EXPECT_EQ(access.stageAt(asked.addSecs(c.secondsAfter)), c.stage) << c.secondsAfter;
    EXPECT_EQ(GrievanceAccess().stageAt(asked), GrievanceStage::notAsked);

    // Stored as local wall time without a zone; only a JSON true counts as contacted.
    EXPECT_EQ(access.toJson().value("askedAt").toString(), "2024-03-01T10:00:00.000");
    EXPECT_EQ(GrievanceAccess::fromJson(access.toJson()), access);
    // A date that does not parse leaves askedAt empty. It does not fall back to the present, as a
    // message's createdAt does, since that would start a window nobody asked for.
    const GrievanceAccess loose = GrievanceAccess::fromJson(QJsonObject{{"askedAt", "soon"}, {"contacted", "true"}});
    EXPECT_FALSE(loose.askedAt);
    EXPECT_FALSE(loose.contacted);
}

TEST_F(SupportChatTest, AQuestionStartsTheWindowOnlyWhenNoneRunsAndAnEarlierRunsContactDropsIt)
{
    // Local to this test, so the repository must let go of it before the test returns; the last
    // line does that.
    ManualClock at(QDateTime(QDate(2024, 3, 1), QTime(10, 0)).toUTC());
    repo.setClock(&at);
    // Clears both places a window can live, the repository's memory and the stored preference, so
    // that the first question finds none running.
    repo.forgetGrievance();
    SharedPreferenceManager prefs;
    prefs.setString("grievanceAccess", std::nullopt);

    repo.recordSupportQuestion();
    const QDateTime first = at.now().toLocalTime();
    ASSERT_TRUE(repo.grievanceNotifier().value());
    EXPECT_EQ(repo.grievanceNotifier().value()->askedAt, first);
    // One minute short of 48 hours the window is still running, so the second question leaves the
    // first time alone. The next 60 seconds reach exactly 48 hours, where it is over, and the
    // third question starts a new one.
    at.advance((48 * 3600 - 60) * 1000LL);
    repo.recordSupportQuestion();
    EXPECT_EQ(repo.loadGrievanceAccess().askedAt, first);
    at.advance(60 * 1000);
    repo.recordSupportQuestion();
    EXPECT_EQ(repo.loadGrievanceAccess().askedAt, at.now().toLocalTime());

    // A contact keeps the window for this run; the next run's first load drops it.
    repo.recordGrievanceContact();
    EXPECT_TRUE(repo.loadGrievanceAccess().contacted);
    // Forgetting clears only what is held in memory, as a restart would. The load that follows
    // finds the stored record marked as contacted and removes it, key and all.
    repo.forgetGrievance();
    EXPECT_FALSE(repo.loadGrievanceAccess().askedAt);
    EXPECT_FALSE(prefs.containsKey("grievanceAccess"));

    // A stored text that is not JSON reads as no window and stays.
    prefs.setString("grievanceAccess", QStringLiteral("{not json"));
    EXPECT_FALSE(repo.loadGrievanceAccess().askedAt);
    EXPECT_EQ(prefs.getString("grievanceAccess"), "{not json");
    prefs.setString("grievanceAccess", std::nullopt);
    // The repository outlives the test, and the clock it points to does not.
    repo.setClock(nullptr);
}

TEST_F(SupportChatTest, TheStatusLineFollowsTheHoursTheReplyTimeAndTheClock)
{
    // The brand's support data is shared by the whole process, so it is kept here and put back at
    // the end.
    const std::optional<BrandSupport> previous = BrandUtils::brandSupport;
    // Monday 11:30 in India; support keeps 9:00 to 18:00 on Mondays.
    manual.setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0), Qt::UTC));
    BrandSupport support;
    support.schedule = {BrandSupportDay{1, "09:00", "18:00"}};
    struct Case {
        std::optional<QString> hours;
        std::optional<QString> reply;
        const char *line;
    };
    // The hours decide whether there is a line at all: without them, or with only spaces, it is
    // empty even when a reply time is given. With both, the reply time is the one shown while
    // online. Either label is trimmed.
    const Case cases[] = {
        {std::nullopt, QString("Replies in 5 min"), ""},
        {QString("  "), std::nullopt, ""},
        {QString(" Mon–Sat, 9 AM – 6 PM "), std::nullopt, "Team online · Mon–Sat, 9 AM – 6 PM"},
        {QString("Mon–Sat"), QString(" Replies in 5 min "), "Team online · Replies in 5 min"},
    };
    SupportChatState &chat = openChat();
    for (const Case &c : cases) {
        support.hoursLabel = c.hours;
        support.replyTimeLabel = c.reply;
        BrandUtils::brandSupport = support;
        // Assigning the brand data tells the page nothing, so the status is worked out again by
        // hand.
        chat.recheckStatus();
        // Holds for the cases with an empty line too: being online comes from the schedule, not
        // from the labels.
        EXPECT_TRUE(chat.online());
        EXPECT_EQ(chat.statusLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(chat.statusDot(), !QString::fromUtf8(c.line).isEmpty());
    }
    // Past closing, the minute's recheck turns the line offline with the hours.
    manual.advance(6.5 * 3600 * 1000 + 60 * 1000);
    // 11:30 plus six and a half hours is 18:00, and the extra minute makes it 18:01, past closing.
    // The last case's reply time is still set, but offline the line gives the hours instead.
    EXPECT_FALSE(chat.online());
    EXPECT_EQ(chat.statusLine(), "Offline · Mon–Sat");
    BrandUtils::brandSupport = previous;
}

TEST_F(SupportChatTest, TheGreetingTakesTheFirstWordOfTheName)
{
    EXPECT_TRUE(openChat().greeting().startsWith("Hi Asha, how can we help you today?"));
    // openChat() constructs the new state before it lets go of the old one, so the first is
    // dropped here to keep two pages from living at once.
    state.reset();
    UserDetailsData blank;
    blank.userId = QStringLiteral("u-1");
    // A name of spaces only has no first word, so the greeting leaves the name out altogether.
    blank.firstName = QStringLiteral("   ");
    test_env::wait(UserDataHelper::getInstance().saveUserData(blank));
    EXPECT_EQ(openChat().greeting(), "Hi, how can we help you today? Send us a message and our team will get back to "
                                     "you here.");
}

TEST_F(SupportChatTest, OlderPagesGoOneAtATimeByTheCursorAndAFailureKeepsIt)
{
    // Answers by cursor: the first page hands out "c2", and asking for "c2" fails each time. Any
    // other cursor would bring "One", which must not turn up in this test.
    service.on("GET", messagesPath, [](const fake_api::RecordedRequest &request) {
        const QString before = request.query.queryItemValue("before");
        if (before.isEmpty())
            return Reply::json(page({message("m3", "admin", "Three", "2024-01-03T10:00:00Z")}, "c2", true));
        if (before == "c2") return Reply::status(500);
        return Reply::json(page({message("m1", "user", "One", "2024-01-01T10:00:00Z")}));
    });
    SupportChatState &chat = openChat();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(chat.hasMore());
    chat.loadMore();
    // Ignored because the first call is still running. The peerless count below shows it: two
    // requests in all, the first page and one older page.
    chat.loadMore();
    EXPECT_TRUE(chat.loadingMore());
    ASSERT_TRUE(waitUntil([&] { return !chat.loadingMore(); }, 20000));
    EXPECT_EQ(service.requestsTo(messagesPath).size(), 2);
    EXPECT_EQ(shownTexts(), QStringList{"Three"});
    // The cursor stays: the next try asks for the same page.
    chat.loadMore();
    ASSERT_TRUE(waitUntil([&] { return !chat.loadingMore(); }, 20000));
    // Had the failure cleared the cursor or moved it on, this request would carry no "before" or a
    // different one.
    EXPECT_EQ(service.requestsTo(messagesPath).last().query.queryItemValue("before"), "c2");
    EXPECT_EQ(service.requestsTo(messagesPath).size(), 3);
}
