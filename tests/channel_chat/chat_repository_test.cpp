// The channel repository against the loopback service and the real store:
// the channel list and subscription, the history window and its reader, pins
// and pin notices, reactions, views for two repositories and two users, and
// what goes on the wire for the user's own messages.
#include "channel_chat/chat_fixture.h"

#include "support/held_replies.h"
#include "utils/json/json_reader.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace chat_repository_test {

using namespace chat_test;

// An empty id leaves the field out altogether, since the reader treats a missing id as a case of
// its own: it makes one up from the message.
QJsonObject historyItem(const QString &id, const QString &time, const QString &text = QStringLiteral("hi"))
{
    QJsonObject o{{"timestamp", time}, {"text", text}, {"senderId", "admin"}};
    if (!id.isEmpty()) o.insert("id", id);
    return o;
}

QStringList idsOf(const QList<Message> &messages)
{
    QStringList ids;
    for (const Message &m : messages) ids << m.id;
    return ids;
}

// Reads a channel's messages the way the screen gets them, by listening. The list is delivered
// through posted events, so the subscription has to stay alive until they have run; the last list
// delivered is the answer. A channel with no delivery gives an empty list.
QList<Message> messagesOf(ChatRepository &repository, const QString &chatId)
{
    QList<Message> last;
    obx::Subscription s = repository.watchMessages(chatId).listen([&](const QList<Message> &list) { last = list; });
    deliverPosted();
    return last;
}

// The table is in the order the menu offers the choices, so the index is checked too. Four hours
// are 240 minutes for the service and an expiry 14400 seconds after the start. Muting for good is
// sent as 0 minutes and has no expiry at all.
TEST(ChannelMute, DurationsAndTheServersState)
{
    struct Case { ChannelMuteDuration duration; QString label; int minutes; std::optional<qint64> hoursLater; };
    const Case cases[] = {
        {ChannelMuteDuration::oneHour, "1 hour", 60, 1},      {ChannelMuteDuration::fourHours, "4 hours", 240, 4},
        {ChannelMuteDuration::eightHours, "8 hours", 480, 8}, {ChannelMuteDuration::oneDay, "1 day", 1440, 24},
        {ChannelMuteDuration::oneWeek, "1 week", 10080, 168}, {ChannelMuteDuration::indefinitely, "Mute Forever", 0, std::nullopt},
    };
    ASSERT_EQ(channelMuteDurations().size(), 6);
    const QDateTime start = local(1, 9);
    for (int i = 0; i < 6; ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(channelMuteDurations().at(i), c.duration);
        EXPECT_EQ(channelMuteLabel(c.duration), c.label);
        EXPECT_EQ(channelMuteApiMinutes(c.duration), c.minutes);
        EXPECT_EQ(channelMuteExpiryFrom(c.duration, start),
                  c.hoursLater ? std::optional(start.addSecs(*c.hoursLater * 3600)) : std::nullopt);
    }
    const ChannelMuteState muted = ChannelMuteState::fromJson({{"isMuted", true}, {"mutedUntil", "2025-03-01T10:00:00Z"}});
    EXPECT_TRUE(muted.isMuted);
    ASSERT_TRUE(muted.mutedUntil);
    // Compared in UTC, because what counts is the moment. The next check then asks for local time,
    // the form in which it is shown.
    EXPECT_EQ(muted.mutedUntil->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(muted.mutedUntil->timeSpec(), Qt::LocalTime);
    // An end that cannot be read does not undo the mute: the channel stays muted with no known
    // end.
    const ChannelMuteState unreadable = ChannelMuteState::fromJson({{"isMuted", true}, {"mutedUntil", "tomorrow"}});
    EXPECT_TRUE(unreadable.isMuted);
    EXPECT_FALSE(unreadable.mutedUntil);
    EXPECT_FALSE(ChannelMuteState::fromJson({}).isMuted);

    QStringList labels;
    for (const SharedContentTab &tab : SharedContentTab::all()) labels << tab.label + "=" + sharedContentTypeName(tab.type);
    EXPECT_EQ(labels, (QStringList{"Media=media", "Files=files", "Links=links", "Voice=voice", "Polls=polls"}));
}

TEST_F(ChatTest, ChannelListIsCachedWithItsSubscriptionAndMute)
{
    // Written before the sync, so the channel already has a row when the list arrives and the test
    // can see whether it is merged or replaced.
    cache().updateChatLastOpenedAt("c1", local(1, 8));
    service.on("GET", "/api/v1/channels",
               Reply::json(envelope(QJsonArray{
                   QJsonObject{{"id", "c1"}, {"subscriberCount", 7}, {"isSubscribed", true}, {"isMuted", true},
                               {"mutedUntil", "2025-03-01T10:00:00Z"}},
                   QJsonObject{{"id", "c2"}, {"name", "Vantro"}, {"description", "Daily"}}})));
    const QList<Chat> chats = test_env::wait(repository->syncChannels());
    ASSERT_EQ(chats.size(), 2);
    EXPECT_EQ(chats[0].user.name, "Unknown Channel");
    EXPECT_EQ(chats[0].user.id, "peer_c1");
    EXPECT_TRUE(chats[0].isChannel);
    ASSERT_TRUE(chats[0].mutedUntil);
    EXPECT_EQ(chats[0].mutedUntil->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    const auto first = cache().getChat("c1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->subscriberCount, 7);
    EXPECT_TRUE(first->isMuted);
    EXPECT_EQ(first->lastOpenedAt, local(1, 8)) << "a sync keeps when the channel was opened";
    EXPECT_EQ(cache().getChat("c2")->description, "Daily");
}

TEST_F(ChatTest, ChannelAnswersWithoutDataOrWithABadElementCacheNothingOfTheList)
{
    // An answer that has a state but no data counts as no channels, and the cache stays as it was.
    service.on("GET", "/api/v1/channels", Reply::json(QJsonObject{{"state", 401}, {"msg", "no"}}));
    EXPECT_TRUE(test_env::wait(repository->syncChannels()).isEmpty());
    EXPECT_TRUE(cache().getCachedChats().isEmpty());

    service.on("GET", "/api/v1/channels",
               Reply::json(envelope(QJsonArray{QJsonObject{{"id", "c1"}, {"subscriberCount", 3}, {"isSubscribed", true}},
                                               QJsonObject{{"id", 12}}})));
    EXPECT_TRUE(test_env::wait(repository->syncChannels()).isEmpty());
    // The first one's subscription was written before the second failed.
    ASSERT_TRUE(cache().getChat("c1"));
    EXPECT_EQ(cache().getChat("c1")->subscriberCount, 3);
    EXPECT_EQ(cache().getChat("c1")->user.name, "") << "the list itself was not cached";
    EXPECT_TRUE(crashes.reasons.contains("chat_repository.syncChannels"));
}

// Four answers, four ways to a count. a gets data without a count and had none stored, so 0 + 1 =
// 1. b gets no data and goes from 41 to 42. c fails with 500, yet is subscribed locally and
// counted as 1. d/e takes the 99 the service names.
TEST_F(ChatTest, SubscribingTakesTheServersCountOrCountsOneMore)
{
    service.on("POST", "/api/v1/channels/a/subscribe", Reply::json(envelope(QJsonObject{})));
    service.on("POST", "/api/v1/channels/b/subscribe", Reply::json(QJsonObject{{"state", 200}}));
    service.on("POST", "/api/v1/channels/c/subscribe", Reply::status(500));
    service.on("POST", "/api/v1/channels/d/e/subscribe", Reply::json(envelope(QJsonObject{{"subscriberCount", 99}})));
    cache().updateChatSubscription("b", false, 41);
    test_env::wait(repository->subscribeToChannel("a"));
    test_env::wait(repository->subscribeToChannel("b"));
    test_env::wait(repository->subscribeToChannel("c"));
    test_env::wait(repository->subscribeToChannel("d/e"));
    EXPECT_EQ(cache().getSubscriberCount("a"), 1);
    EXPECT_EQ(cache().getSubscriberCount("b"), 42);
    EXPECT_EQ(cache().getSubscriberCount("c"), 1);
    EXPECT_EQ(cache().getSubscriberCount("d/e"), 99);
    // requestsTo looks the request up by its decoded path, in which the slash looks like one more
    // segment. Just the raw path shows that it was escaped.
    EXPECT_EQ(service.requestsTo("/api/v1/channels/d/e/subscribe").at(0).rawPath, "/api/v1/channels/d%2Fe/subscribe")
        << "the id is one path segment";
    EXPECT_TRUE(cache().getChat("c")->isSubscribed);
    EXPECT_EQ(service.requestsTo("/api/v1/channels/a/subscribe").at(0).json(), (QJsonObject{{"userId", "u-1"}}));
}

// With nothing stored there is no start, and the whole history is asked for. Before the first sync
// it is the oldest stored message. After one it is the earlier of the newest stored message and
// five minutes before the sync: synced at 10:00, a newest message of 9:00 gives 9:00, while one of
// 9:58 gives 9:55. The overlap catches messages that reached the service late.
TEST_F(ChatTest, TheSyncWindowStartsAtTheOldestOrBeforeTheLastSync)
{
    struct Case {
        QList<QDateTime> stored;
        std::optional<QDateTime> lastSynced;
        std::optional<QDateTime> cursor;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{local(2, 9), local(3, 9)}, std::nullopt, local(2, 9)},
        {{local(2, 9), local(3, 9)}, local(3, 10), local(3, 9)},
        {{local(2, 9), local(3, 9, 58)}, local(3, 10), local(3, 9, 55)},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A channel of its own for each case keeps the messages of one from moving the window of
        // another.
        const QString chat = QStringLiteral("w%1").arg(n++);
        cache().updateChatSubscription(chat, true, 1);
        for (int i = 0; i < c.stored.size(); ++i) cache().addMessage(stored(chat + QString::number(i), c.stored[i], chat));
        if (c.lastSynced) cache().updateChatLastSyncedAt(chat, *c.lastSynced);
        EXPECT_EQ(repository->deltaSyncCursor(chat), c.cursor) << chat.toStdString();
    }
}

TEST_F(ChatTest, HistoryAsksSinceTheWindowInUtcAndStoresBothShapes)
{
    cache().updateChatSubscription("c1", true, 1);
    // Nothing has been synced yet, so this message, the oldest one, is where the request's window
    // starts. It is also the one the service then reports as deleted.
    cache().addMessage(stored("old", local(2, 9)));
    service.on("GET", "/api/v1/channels/c1/messages",
               Reply::json(envelope(QJsonObject{{"messages", QJsonArray{historyItem("m1", "2025-03-02T10:00:00.000Z")}},
                                                {"deletedIds", QJsonArray{"old"}}})));
    // The stamp of the sync is taken from this clock, so a fixed moment in UTC can be compared
    // exactly below.
    now.setNow(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC));
    test_env::wait(repository->syncMessageHistory("c1"));
    const auto request = service.requestsTo("/api/v1/channels/c1/messages").at(0);
    EXPECT_EQ(request.query.queryItemValue("userId"), "u-1");
    // Decoded first, because the colons of the time may be escaped in the query. The stored time
    // is local and has to be turned into UTC, or the window would be off by the zone's offset.
    EXPECT_EQ(request.query.queryItemValue("since", QUrl::FullyDecoded), local(2, 9).toUTC().toString(Qt::ISODateWithMs));
    EXPECT_TRUE(request.query.queryItemValue("since", QUrl::FullyDecoded).endsWith("Z"));
    EXPECT_EQ(idsOf(messagesOf(*repository, "c1")), QStringList{"m1"});
    EXPECT_EQ(cache().getChatLastSyncedAt("c1")->toUTC(), now.now());

    // data as the list itself; data without messages changes nothing.
    service.on("GET", "/api/v1/channels/c2/messages",
               Reply::json(envelope(QJsonArray{historyItem("a", "2025-03-02T10:00:00Z")})));
    cache().updateChatSubscription("c2", true, 1);
    test_env::wait(repository->syncMessageHistory("c2"));
    EXPECT_EQ(idsOf(messagesOf(*repository, "c2")), QStringList{"a"});
    const QDateTime synced = *cache().getChatLastSyncedAt("c2");
    service.on("GET", "/api/v1/channels/c2/messages", Reply::json(envelope(QJsonObject{{"deletedIds", QJsonArray{"a"}}})));
    // Moves the clock on, so that a stamp written by the next sync would differ from the one noted
    // above.
    now.advance(60000);
    test_env::wait(repository->syncMessageHistory("c2"));
    // Without a list of messages the answer is not taken as a history at all: the deletion in it
    // is not applied, and the window does not move.
    EXPECT_EQ(idsOf(messagesOf(*repository, "c2")), QStringList{"a"});
    EXPECT_EQ(cache().getChatLastSyncedAt("c2"), synced);
}

TEST(ChatHistoryReader, DefaultsOfAHistoryMessage)
{
    // What the service leaves out is filled in: the status is delivered, the channel is the one
    // asked for, and the sender "me" marks the message as the user's own.
    const auto me = ChatRepository::readHistoryMessage({{"id", "1"}, {"senderId", "me"}, {"timestamp", "2025-03-02T10:00:00Z"}}, "c");
    ASSERT_TRUE(me);
    EXPECT_TRUE(me->isMe);
    EXPECT_EQ(me->status, MessageStatus::delivered);
    EXPECT_EQ(me->chatId, "c");
    // Takes the less usual names and gaps together: the id under "_id", "voice" for audio, no
    // sender, which makes it a system message, and an empty reaction, which becomes one with no
    // emoji and a count of 0. A link preview without a title gets an empty one, while a missing
    // site name stays missing.
    const auto system = ChatRepository::readHistoryMessage(
        {{"_id", "2"}, {"type", "voice"}, {"pollData", QJsonObject{{"question", "Q"}}}, {"poll", QJsonObject{{"question", "other"}}},
         {"linkPreview", QJsonObject{{"url", "https://x.in"}}}, {"reactions", QJsonArray{QJsonObject{}}}},
        "c");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->id, "2");
    EXPECT_EQ(system->senderId, "system");
    EXPECT_FALSE(system->isMe);
    EXPECT_EQ(system->type, MessageType::audio);
    EXPECT_EQ(system->poll->question, "Q") << "pollData comes first";
    EXPECT_EQ(system->linkPreview->title, std::optional<QString>(""));
    EXPECT_FALSE(system->linkPreview->siteName);
    EXPECT_EQ(system->reactions, (QList<Reaction>{Reaction{"", 0, false}}));
    // The explicit mark wins over a sender that is somebody else. A missing time is no obstacle as
    // long as there is an id.
    EXPECT_TRUE(ChatRepository::readHistoryMessage({{"id", "3"}, {"isMe", true}, {"senderId", "x"}}, "c")->isMe);

    // Without an id: known by its chat, time and text; without a time too: nothing to know it by.
    const QJsonObject anonymous{{"timestamp", "2025-03-02T10:00:00Z"}, {"text", "hello"}};
    // The made-up id must come out the same for the same input, or each sync would store the
    // message again. It must also differ when the channel or the text does, or one message would
    // overwrite another.
    const auto a = ChatRepository::readHistoryMessage(anonymous, "c");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, ChatRepository::readHistoryMessage(anonymous, "c")->id);
    EXPECT_NE(a->id, ChatRepository::readHistoryMessage(anonymous, "d")->id);
    EXPECT_NE(a->id, ChatRepository::readHistoryMessage({{"timestamp", "2025-03-02T10:00:00Z"}, {"text", "bye"}}, "c")->id);
    // Three outcomes to keep apart: a message that cannot be told from others gives nothing, while
    // a time that cannot be read or a text of the wrong type throws.
    EXPECT_FALSE(ChatRepository::readHistoryMessage({{"text", "hello"}}, "c"));
    EXPECT_THROW(ChatRepository::readHistoryMessage({{"id", "x"}, {"timestamp", "soon"}}, "c"), json::JsonTypeError);
    EXPECT_THROW(ChatRepository::readHistoryMessage({{"id", "x"}, {"text", 5}}, "c"), json::JsonTypeError);
}

TEST_F(ChatTest, AResyncOfAWindowAddsNoCopyOfAMessageWithoutId)
{
    cache().updateChatSubscription("c1", true, 1);
    service.on("GET", "/api/v1/channels/c1/messages",
               Reply::json(envelope(QJsonArray{historyItem("", "2025-03-02T10:00:00Z", "no id"), QJsonObject{{"text", "no time"}}})));
    test_env::wait(repository->syncMessageHistory("c1"));
    // The second run gets the same answer again. The message without an id gets the same made-up
    // one as before and lands on its own row; the one without a time is left out both times.
    test_env::wait(repository->syncMessageHistory("c1"));
    const QList<Message> messages = messagesOf(*repository, "c1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "no id");
}

TEST_F(ChatTest, AMalformedHistoryMessageIsSkippedAndTheRestOfTheRunApplies)
{
    cache().updateChatSubscription("c1", true, 1);
    cache().addMessage(stored("gone", local(1, 9)));
    service.on("GET", "/api/v1/channels/c1/messages",
               Reply::json(envelope(QJsonObject{
                   {"messages", QJsonArray{historyItem("a", "2025-03-02T10:00:00Z"), historyItem("b", "2025-03-02T11:00:00Z"),
                                           historyItem("bad", "not a time"), QJsonObject{{"id", "worse"}, {"text", QJsonArray{}}},
                                           "not an object", historyItem("d", "2025-03-02T12:00:00Z")}},
                   {"deletedIds", QJsonArray{"gone"}}})));
    test_env::wait(repository->syncMessageHistory("c1"));
    EXPECT_EQ(idsOf(messagesOf(*repository, "c1")), (QStringList{"a", "b", "d"}));
    // A run with skipped messages still counts as done and gets its stamp.
    EXPECT_TRUE(cache().getChatLastSyncedAt("c1"));
}

TEST_F(ChatTest, AFailedHistoryRequestKeepsTheWindow)
{
    cache().updateChatSubscription("c1", true, 1);
    service.on("GET", "/api/v1/channels/c1/messages", Reply::status(500));
    test_env::wait(repository->syncMessageHistory("c1"));
    // No stamp is written, so the next run starts from the same place and nothing sent in between
    // is passed over.
    EXPECT_FALSE(cache().getChatLastSyncedAt("c1"));
}

// Runs of blanks shrink to one before the text is cut at 40 characters. The long text becomes 30
// a, one blank and 27 b, of which 9 b still fit. With 39 x, a blank and y, the cut falls just
// behind the blank, which is then dropped, so the dots follow the last x. Without text a poll
// gives its question, and other kinds are named.
TEST(ChatPinPreview, QuotesTextOrNamesTheKind)
{
    const QString sixty = QString(30, 'a') + "   " + QString(27, 'b');
    Message m;
    struct Case { MessageType type; QString text; std::optional<PollData> poll; QString preview; };
    const Case cases[] = {
        {MessageType::text, "  short\n\ttext ", std::nullopt, "short text"},
        {MessageType::text, sixty, std::nullopt, QString(30, 'a') + " " + QString(9, 'b') + "…"},
        {MessageType::text, QString(39, 'x') + "  y", std::nullopt, QString(39, 'x') + "…"},
        {MessageType::image, "", std::nullopt, "a photo"},
        {MessageType::audio, " ", std::nullopt, "an audio"},
        {MessageType::file, "", std::nullopt, "a file"},
        {MessageType::poll, "", std::nullopt, "a poll"},
        {MessageType::poll, "", PollData{"Best?", {}, true, {}}, "Best?"},
        {MessageType::service, "", std::nullopt, "a message"},
    };
    for (const Case &c : cases) {
        m.type = c.type;
        m.text = c.text;
        m.poll = c.poll;
        EXPECT_EQ(ChatRepository::pinPreview(m), c.preview) << c.text.toStdString();
    }
    // The way back from a notice to its message: the prefix is taken off, and an id without the
    // prefix is no notice.
    EXPECT_EQ(ChatRepository::pinnedMessageIdFromNotice("pin_notice_m7"), std::optional<QString>("m7"));
    EXPECT_FALSE(ChatRepository::pinnedMessageIdFromNotice("m7"));
}

TEST_F(ChatTest, ALocalPinNoticeGivesWayToTheServersOwn)
{
    cache().updateChatSubscription("c1", true, 1);
    Message photo = stored("m1", local(2, 9));
    photo.type = MessageType::image;
    // With no text to quote, the notice has to fall back on the kind of message.
    photo.text.clear();
    repository->storePinNotice("Vantro", photo);
    const auto notice = cache().getMessageById("pin_notice_m1");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "Vantro pinned \"a photo\"");
    EXPECT_EQ(notice->senderId, "system");

    Message server = stored("srv-1", local(2, 10));
    server.type = MessageType::service;
    // The server's message names m1 as the one pinned. This is how the local notice for it is
    // found and removed, so that the channel does not tell of the same pin twice.
    server.service = ServiceEvent{ServiceAction::pinned, QString("Vantro"), QString("m1"), QString("a photo")};
    repository->storeIncomingMessage(server);
    EXPECT_FALSE(cache().getMessageById("pin_notice_m1"));
    EXPECT_EQ(cache().getChat("c1")->unreadCount, 0) << "a service message is no unread message";
}

TEST_F(ChatTest, PinsTheServerNoLongerListsAreUnpinned)
{
    Message kept = stored("kept", local(2, 9));
    Message gone = stored("gone", local(2, 10));
    for (Message *m : {&kept, &gone}) {
        m->isPinned = true;
        m->pinnedAt = "2025-03-02T10:00:00Z";
        cache().addMessage(*m);
    }
    // The answer names one of the two stored pins, and with a later time of pinning.
    service.on("GET", "/api/v1/channels/c1/pins",
               Reply::json(envelope(QJsonObject{{"pins", QJsonArray{QJsonObject{{"id", "kept"}, {"chatId", "c1"},
                                                                               {"pinnedAt", "2025-03-03T10:00:00Z"}}}}})));
    const QList<Message> pins = test_env::wait(repository->fetchPinnedMessages("c1"));
    EXPECT_EQ(idsOf(pins), QStringList{"kept"});
    EXPECT_EQ(idsOf(repository->getPinnedMessagesFromCache("c1")), QStringList{"kept"});
    // The message itself stays in the store and has just lost its mark; leaving the list of pins
    // is not a deletion.
    EXPECT_FALSE(cache().getMessageById("gone")->isPinned);
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/pins").at(0).query.queryItemValue("userId"), "u-1");

    // A failed fetch keeps what is stored.
    service.on("GET", "/api/v1/channels/c1/pins", Reply::status(500));
    // A failure says nothing about the pins, so the stored ones are returned. Reading it as an
    // empty list would unpin them all.
    EXPECT_EQ(idsOf(test_env::wait(repository->fetchPinnedMessages("c1"))), QStringList{"kept"});
}

// An answer that lands after the store was closed (the program quitting) or
// emptied by a sign-out must change nothing: no crash, and none of the last
// student's rows written into the store the next one gets.
TEST_F(ChatTest, AnswersLandingAfterTheStoreClosedOrWasEmptiedWriteNothing)
{
    using Run = std::function<QCoro::Task<>(ChatRepository)>;
    struct Case {
        const char *name;
        const char *method;
        const char *path;
        QJsonValue data;
        Run run;
    };
    const QJsonObject latePin{{"id", "late"}, {"chatId", "c1"}, {"pinnedAt", "2025-03-09T10:00:00Z"}};
    const Case cases[] = {
        {"pins", "GET", "/api/v1/channels/c1/pins", QJsonObject{{"pins", QJsonArray{latePin}}},
         [](ChatRepository r) -> QCoro::Task<> { co_await r.fetchPinnedMessages("c1"); }},
        {"history", "GET", "/api/v1/channels/c1/messages", QJsonArray{historyItem("late", "2025-03-09T10:00:00Z")},
         [](ChatRepository r) -> QCoro::Task<> { co_await r.syncMessageHistory("c1"); }},
        {"channel list", "GET", "/api/v1/channels", QJsonArray{QJsonObject{{"id", "c1"}, {"name", "Late"}}},
         [](ChatRepository r) -> QCoro::Task<> { co_await r.syncChannels(); }},
        {"subscription", "POST", "/api/v1/channels/c1/subscribe", QJsonObject{{"subscriberCount", 7}},
         [](ChatRepository r) -> QCoro::Task<> { co_await r.subscribeToChannelApi("c1"); }},
    };
    enum class Ending { closed, signedOut };
    for (const Case &c : cases) {
        for (const Ending ending : {Ending::closed, Ending::signedOut}) {
            SCOPED_TRACE(std::string(c.name) + (ending == Ending::closed ? ", store closed" : ", signed out"));
            // New in each round, so the count of calls starts again from zero.
            fake_api::HeldReplies slow;
            service.on(c.method, c.path, slow(Reply::json(envelope(c.data)), Reply::json(envelope(c.data))));
            QCoro::Task<> running = c.run(*repository);
            // The store may be closed or emptied just when the request is already at the service.
            // Done earlier, the call might begin with the changed store, and no late answer would
            // be tested.
            ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));

            if (ending == Ending::closed) {
                // The store is opened again in the same folder at once, so a late write would have
                // somewhere to land and would be seen. The pointer has to be set anew, since
                // cache() reads through it.
                ObjectBoxService::resetInstance();
                store = test_env::wait(ObjectBoxService::init());
            } else {
                // Here the store stays open and is merely empty, so the late answer meets a store
                // that would take its rows.
                store->clearAll();
            }
            slow.open();
            test_env::wait(std::move(running));

            EXPECT_FALSE(cache().getMessageById("late"));
            // No row at all may exist for c1: a late subscription would create one even without
            // the rest of the channel's data.
            EXPECT_FALSE(cache().getChat("c1"));
            EXPECT_TRUE(cache().getCachedChats().isEmpty());
            // The repository was made on the store as it was before, so the next round gets a new
            // one on the current store.
            useSocket(offlineConfig());
        }
    }
}

// Adding to a reaction of others makes it the user's own and raises 2 to 3; taking the own one
// back lowers 3 to 2. An emoji that falls to 0 disappears, and the other emoji of the message is
// not touched.
TEST_F(ChatTest, ReactionsToggleLocallyAndAreToldToTheService)
{
    service.on("POST", "/api/v1/messages/*", Reply::json(envelope(QJsonObject{})));
    struct Case { QList<Reaction> before; QList<Reaction> after; };
    const Case cases[] = {
        {{}, {{"👍", 1, true}}},
        {{{"👍", 2, false}}, {{"👍", 3, true}}},
        {{{"👍", 1, true}}, {}},
        {{{"👍", 3, true}, {"🔥", 1, false}}, {{"👍", 2, false}, {"🔥", 1, false}}},
    };
    int n = 0;
    for (const Case &c : cases) {
        Message m = stored(QStringLiteral("r%1").arg(n++), local(2, 9));
        m.reactions = c.before;
        cache().addMessage(m);
        test_env::wait(repository->toggleReaction(m.id, "👍"));
        EXPECT_EQ(cache().getMessageById(m.id)->reactions, c.after) << m.id.toStdString();
    }
    const auto sent = service.requestsTo("/api/v1/messages/r0/react");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json(), (QJsonObject{{"emoji", "👍"}, {"userId", "u-1"}}));
}

// m1 goes from 9 to 10 with the view itself and then to the 40 of the service; the second call
// does nothing. m2 also goes to 10, and the 2 in its answer is ignored, so a count on the screen
// does not drop.
TEST_F(ChatTest, AViewIsCountedOncePerRepositoryAndSentOncePerUser)
{
    service.on("POST", "/api/v1/messages/m1/view", Reply::json(envelope(QJsonObject{{"viewCount", 40}})));
    service.on("POST", "/api/v1/messages/m2/view", Reply::json(envelope(QJsonObject{{"viewCount", 2}})));
    Message m1 = stored("m1", local(2, 9));
    m1.viewCount = 9;
    cache().addMessage(m1);
    Message m2 = stored("m2", local(2, 9));
    m2.viewCount = 9;
    cache().addMessage(m2);

    test_env::wait(repository->trackView("m1"));
    test_env::wait(repository->trackView("m1"));
    EXPECT_EQ(cache().getMessageById("m1")->viewCount, 40);
    test_env::wait(repository->trackView("m2"));
    EXPECT_EQ(cache().getMessageById("m2")->viewCount, 10) << "a smaller count of the service is ignored";

    // A new repository stands for opening the channel again. That u-1 has seen m1 is remembered
    // across repositories, so there is neither a request nor one more view.
    ChatRepository second = newRepository();
    test_env::wait(second.trackView("m1"));
    EXPECT_EQ(service.requestsTo("/api/v1/messages/m1/view").size(), 1) << "the same user, another opening";
    EXPECT_EQ(cache().getMessageById("m1")->viewCount, 40);

    // The memory is kept by user, so somebody else on the same computer is a new viewer and is
    // reported as one.
    signInAs("u-2");
    ChatRepository third = newRepository();
    test_env::wait(third.trackView("m1"));
    const auto sent = service.requestsTo("/api/v1/messages/m1/view");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].json(), (QJsonObject{{"userId", "u-2"}}));
}

TEST_F(ChatTest, AFailedViewIsSentAgainAtTheNextOpening)
{
    // The first send fails and the second is accepted, but with no count in the answer. The stored
    // count therefore comes from the local views alone: 1 after the first opening, 2 after the
    // second.
    service.onSequence("POST", "/api/v1/messages/m1/view", {Reply::status(500), Reply::json(envelope(QJsonValue()))});
    cache().addMessage(stored("m1", local(2, 9)));
    test_env::wait(repository->trackView("m1"));
    EXPECT_EQ(cache().getMessageById("m1")->viewCount, 1);
    ChatRepository again = newRepository();
    test_env::wait(again.trackView("m1"));
    EXPECT_EQ(service.requestsTo("/api/v1/messages/m1/view").size(), 2);
    EXPECT_EQ(cache().getMessageById("m1")->viewCount, 2);
}

TEST_F(ChatTest, ViewCountsAreAskedForOnTheSecondOpeningOnly)
{
    service.on("GET", "/api/v1/channels/c1/messages/views",
               Reply::json(envelope(QJsonObject{{"views", QJsonArray{QJsonObject{{"messageId", "m1"}, {"viewCount", 12}}}}})));
    cache().addMessage(stored("m1", local(2, 9)));
    repository->refreshViewCountsOnReopen("c1");
    // The first opening just takes note of the channel, and this second one asks. The note is
    // shared between repositories. This repository is gone at the end of the statement, and the
    // answer must still reach the store.
    newRepository().refreshViewCountsOnReopen("c1");
    ASSERT_TRUE(waitUntil([&] { return cache().getMessageById("m1")->viewCount == 12; }));
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/messages/views").size(), 1);
}

TEST_F(ChatTest, DeletingWhileTheServiceFailsStillDeletesLocally)
{
    service.on("DELETE", "/api/v1/messages/m1", Reply::status(500));
    cache().addMessage(stored("m1", local(2, 9)));
    test_env::wait(repository->deleteMessageApi("m1"));
    EXPECT_FALSE(cache().getMessageById("m1"));
    // The service was asked once. Its failure is not passed on, and the message does not come back
    // on the user's side.
    EXPECT_EQ(service.requestsTo("/api/v1/messages/m1").size(), 1);
}

TEST_F(ChatTest, AMessageTheSocketDidNotTakeStaysSending)
{
    cache().updateChatSubscription("c1", true, 1);
    // The socket has no host to reach here, so the message can be stored but not sent. It keeps
    // the status sending and does not claim to have left.
    const Message sent = test_env::wait(repository->sendAttachment("c1", "/home/asha/secret.pdf", "notes", MessageType::file));
    const auto kept = cache().getMessageById(sent.id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, MessageStatus::sending);
    EXPECT_EQ(kept->senderId, "me");
    EXPECT_TRUE(kept->isMe);
    EXPECT_EQ(kept->filePath, std::optional<QString>("/home/asha/secret.pdf"));
    // The own message becomes the channel's last one, but adds nothing to the unread count.
    EXPECT_EQ(cache().getChat("c1")->lastMessage->id, sent.id);
    EXPECT_EQ(cache().getChat("c1")->unreadCount, 0);
}

} // namespace chat_repository_test

namespace chat_repository_test {

TEST_F(ChatTest, TheSampleChannelReadsWhole)
{
    // Answers come from the sample files in the folder, so the steps below go through a whole
    // channel in the order the program would: list, subscription, history, pins, view counts.
    service.serveFolder(fake_api::defaultFixtureFolder() + "/service");
    const QList<Chat> chats = test_env::wait(repository->syncChannels());
    // Stops the test here if the list is empty, because the id used in all further steps is read
    // from its first channel.
    ASSERT_EQ(chats.size(), 1);
    const QString id = chats[0].id;
    test_env::wait(repository->subscribeToChannel(id));
    EXPECT_EQ(cache().getSubscriberCount(id), 123457);
    test_env::wait(repository->syncMessageHistory(id));
    const QList<Message> messages = messagesOf(*repository, id);
    // A set holds each kind once, so its size tells how many different kinds the ten messages
    // cover.
    QSet<MessageType> kinds;
    for (const Message &m : messages) kinds.insert(m.type);
    EXPECT_EQ(messages.size(), 10);
    EXPECT_EQ(kinds.size(), 6) << "every kind of message";
    const QList<Message> pins = test_env::wait(repository->fetchPinnedMessages(id));
    EXPECT_EQ(idsOf(pins), (QStringList{"vd-quiz-1", "vd-welcome"}));
    test_env::wait(repository->refreshViewCounts(id));
    EXPECT_EQ(cache().getMessageById("vd-welcome")->viewCount, 10234);
    // The address is compared with the base of the running service, which is known just at run
    // time, so the test holds whatever port the service was given.
    EXPECT_TRUE(cache().getMessageById("vd-brief-audio")->filePath->startsWith(service.baseUrl() + "/media/voice/"));
}

} // namespace chat_repository_test
