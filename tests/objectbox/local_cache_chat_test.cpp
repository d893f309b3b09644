// LocalCache chat and message rows: upserts and their merge rules (pins,
// polls, view counts), targeted edits, reading back, and the watches.
#include "store_fixture.h"

#include "core/objectbox/box.h"
#include "utils/json/json_reader.h"

using namespace store_test;

namespace {

// Every peer field is derived from the id: "c1" gives peer_c1, "Channel c1" and an image address
// ending in c1. Tests below compare against those strings literally, so a changed pattern here
// fails them.
Chat channel(const QString &id)
{
    Chat c;
    c.id = id;
    c.user.id = "peer_" + id;
    c.user.name = "Channel " + id;
    c.user.imageUrl = "https://img/" + id;
    c.isChannel = true;
    c.subscriberCount = 10;
    return c;
}

// The sender is fixed to s1, which matches no peer id built by channel(), so a read that returns a
// peer id shows that the message's own sender was not what came back.
Message msg(const QString &id, const QString &chat = "c1", qint64 ms = 1000)
{
    Message m;
    m.id = id;
    m.chatId = chat;
    m.senderId = "s1";
    m.text = "text " + id;
    m.timestamp = at(ms);
    return m;
}

// correctOptionIndex is left untouched here; tests that need a right answer set it on the result.
PollData poll(QList<PollOption> options, const QString &question = "Q?")
{
    PollData p;
    p.question = question;
    p.options = std::move(options);
    p.isAnonymous = false;
    return p;
}

} // namespace

// The same chat is written twice, first with every field of interest filled and then nearly bare.
// Each expectation then tells whether a field was overwritten by the bare value or survived from
// the first write.
TEST_F(LocalCacheTest, CachedChatsOverwriteTheirRowButKeepTheLastMessageAndSyncTime)
{
    Chat c = channel("c1");
    c.unreadCount = 5;
    c.lastOpenedAt = at(5000);
    c.description = "About";
    c.lastMessage = msg("m1", "c1", 9000);
    cache->cacheChats({c});
    // The chat has to be cached before this call, because setting a sync time does not create a
    // missing row.
    cache->updateChatLastSyncedAt("c1", at(7000));

    Chat again = channel("c1");  // unread 0, no last-opened time, no last message
    cache->cacheChats({again, channel("c2"), again});  // listed twice: one row

    const Chat stored = *cache->getChat("c1");
    EXPECT_EQ(stored.unreadCount, 0);
    EXPECT_FALSE(stored.lastOpenedAt.has_value());
    ASSERT_TRUE(stored.lastMessage.has_value());
    EXPECT_EQ(stored.lastMessage->id, "m1");
    // The message was sent by s1, but the chat row hands back the chat's peer as the sender.
    EXPECT_EQ(stored.lastMessage->senderId, "peer_c1");
    EXPECT_EQ(stored.user.avatarUrl(), "https://img/c1");  // the effective avatar is kept
    // The address went in as imageUrl and returns only through avatarUrl(), so a chat read from
    // the cache is not field for field the chat that was stored.
    EXPECT_FALSE(stored.user.imageUrl.has_value());
    // An empty incoming description also replaces the stored one: "About" is gone.
    EXPECT_EQ(stored.description, "");
    EXPECT_EQ(cache->getChatLastSyncedAt("c1"), at(7000));
    EXPECT_EQ(cache->getCachedChats().size(), 2);
}

// The chats go in as a, b, so neither insertion order nor id order would put b first; only the
// later message time (2000 against 1000) does.
TEST_F(LocalCacheTest, ChatsAreListedNewestLastMessageFirst)
{
    Chat a = channel("a"), b = channel("b");
    a.lastMessage = msg("m1", "a", 1000);
    b.lastMessage = msg("m2", "b", 2000);
    cache->cacheChats({a, b});
    const QList<Chat> chats = cache->getCachedChats();
    ASSERT_EQ(chats.size(), 2);
    EXPECT_EQ(chats[0].id, "b");
}

// For a chat without a row there are two behaviours: muting, the sync time and the last message
// are dropped, while marking as read, subscribing and the last-opened time create the row.
TEST_F(LocalCacheTest, TargetedChatUpdatesCreateOrSkipRowsAsEachOneSays)
{
    cache->setChatMute("x", true, at(1));
    cache->updateChatLastSyncedAt("x", at(1));
    cache->updateChatLastMessage("x", msg("m"), 1);
    EXPECT_FALSE(cache->getChat("x").has_value());
    // The subscriber count of an unknown chat is 0, whereas its sync time is absent.
    EXPECT_EQ(cache->getSubscriberCount("x"), 0);
    EXPECT_FALSE(cache->getChatLastSyncedAt("x").has_value());

    // This call knows only the id, so the new row is filled with fallbacks: a channel with nothing
    // unread and an empty name.
    cache->markChatAsRead("x");
    const Chat created = *cache->getChat("x");
    EXPECT_TRUE(created.isChannel);
    EXPECT_EQ(created.unreadCount, 0);
    EXPECT_EQ(created.user.name, "");

    cache->updateChatSubscription("y", true, 42);
    EXPECT_EQ(cache->getSubscriberCount("y"), 42);
    EXPECT_TRUE(cache->getChat("y")->isSubscribed);
    cache->updateChatLastOpenedAt("z", at(77));
    EXPECT_EQ(cache->getChat("z")->lastOpenedAt, at(77));

    // The same call was dropped at the top of the test; it takes effect now because marking as
    // read has created the row for "x".
    cache->setChatMute("x", true, at(500));
    EXPECT_EQ(cache->getChat("x")->mutedUntil, at(500));
    cache->setChatMute("x", false, at(600));  // unmuting clears the end whatever is passed
    EXPECT_FALSE(cache->getChat("x")->isMuted);
    EXPECT_FALSE(cache->getChat("x")->mutedUntil.has_value());
}

TEST_F(LocalCacheTest, LastMessageColumnsFollowTheMessage)
{
    // The row is created first, since updateChatLastMessage skips a chat that has none.
    cache->markChatAsRead("c1");
    Message p = msg("m1");
    p.type = MessageType::poll;
    p.poll = poll({{"a", 0, false}}, "");
    p.isMe = true;
    p.status = MessageStatus::read;
    // The last argument is added to the unread count rather than stored over it: 0 + 2 + 3 gives
    // 5, although both calls carry the same message.
    cache->updateChatLastMessage("c1", p, 2);
    cache->updateChatLastMessage("c1", p, 3);
    Chat c = *cache->getChat("c1");
    EXPECT_EQ(c.unreadCount, 5);
    // The message's own text is "text m1", so an empty result proves that the question is used
    // even when it is blank.
    EXPECT_EQ(c.lastMessage->text, "");  // a poll shows its (empty) question
    EXPECT_EQ(c.lastMessage->type, MessageType::poll);
    EXPECT_EQ(c.lastMessage->status, MessageStatus::read);
    EXPECT_TRUE(c.lastMessage->isMe);

    // Stored names that match no value read as the fallbacks; a last message
    // without its time is no last message.
    obx::Box<CachedChatEntity> box(service->store());
    CachedChatEntity row = *box.query().equal(CachedChatEntity_::chatId, QStringLiteral("c1")).build().findFirst();
    // The columns hold enum names as plain strings, so a value outside the enums can only be
    // planted by writing the row through the box.
    row.lastMessageType = "video";
    row.lastMessageStatus = "lost";
    box.put(row);
    c = *cache->getChat("c1");
    EXPECT_EQ(c.lastMessage->type, MessageType::text);
    EXPECT_EQ(c.lastMessage->status, MessageStatus::sent);
    // The other last-message columns stay filled; the missing time alone makes the whole message
    // read as absent.
    row.lastMessageTimestamp.reset();
    box.put(row);
    EXPECT_FALSE(cache->getChat("c1")->lastMessage.has_value());
}

// The message is compared as a whole, so a field that is stored but not read back, or the reverse,
// fails the test as long as it is set here.
TEST_F(LocalCacheTest, MessagesRoundTripWithTheirJsonColumns)
{
    Message m = msg("m1");
    m.type = MessageType::service;
    m.status = MessageStatus::delivered;
    m.isMe = true;
    m.isEdited = true;
    // Set and absent optionals are mixed on purpose: an absent one must return as absent, not as
    // an empty string.
    m.service = ServiceEvent{ServiceAction::pinned, QString("Admin"), QString("m0"), std::nullopt};
    m.linkPreview = LinkPreview{"https://x", QString("T"), std::nullopt, QString("https://i"), std::nullopt};
    m.reactions = {{"👍", 3, true}, {"🔥", 1, false}};
    m.poll = poll({{"a", 2, false}, {"b", 1, true}});
    m.poll->correctOptionIndex = 1;
    m.filePath = "https://f";
    m.thumbnailUrl = "https://t";
    m.viewCount = 9;
    cache->addMessage(m);
    EXPECT_EQ(*cache->getMessageById("m1"), m);

    obx::Box<CachedMessageEntity> box(service->store());
    const CachedMessageEntity row = box.getAll().first();
    // The exact text is compared because the round trip above would still pass if writer and
    // reader changed key names or order together.
    EXPECT_EQ(*row.pollDataJson,
              R"({"question":"Q?","isAnonymous":false,"correctOptionIndex":1,"options":[{"text":"a","votes":2,"isMe":false},{"text":"b","votes":1,"isMe":true}]})");
    EXPECT_EQ(*row.reactionsJson, R"([{"emoji":"👍","count":3,"isMe":true},{"emoji":"🔥","count":1,"isMe":false}])");

    Message plain = msg("m2");
    cache->addMessage(plain);
    const CachedMessageEntity plainRow = *box.query().equal(CachedMessageEntity_::messageId, QStringLiteral("m2")).build().findFirst();
    EXPECT_FALSE(plainRow.reactionsJson.has_value());  // an empty list stores nothing
    EXPECT_TRUE(cache->getMessageById("m2")->reactions.isEmpty());
}

// An upsert treats each part differently: a pin survives an incoming message without one, the
// higher view count wins, and the poll is taken from the incoming message except for the user's
// own vote.
TEST_F(LocalCacheTest, UpsertMergesPinsViewCountsAndPolls)
{
    Message m = msg("m1");
    m.isPinned = true;
    m.pinnedAt = "2024-05-01T10:00:00.000Z";
    m.viewCount = 50;
    m.poll = poll({{"a", 1, false}, {"b", 1, false}, {"c", 0, false}});
    cache->addMessage(m);
    // The vote raises option c from 0 to 1 and marks it as the user's.
    cache->votePollInCache("m1", 2);

    Message fetched = msg("m1");  // a fetch without the pin, fewer views, the server's poll
    fetched.viewCount = 10;
    fetched.poll = poll({{"a", 4, false}, {"b", 2, false}, {"c", 7, false}});
    cache->updateMessageInCache(fetched);
    Message stored = *cache->getMessageById("m1");
    EXPECT_TRUE(stored.isPinned);
    EXPECT_EQ(stored.pinnedAt, "2024-05-01T10:00:00.000Z");
    // The incoming 10 is lower than the stored 50, so the count does not go backwards.
    EXPECT_EQ(stored.viewCount, 50);
    // The result is 7, not 8: the local vote is not added on top of the incoming count.
    EXPECT_EQ(stored.poll->options[2], (PollOption{"c", 7, true}));  // the server's count, the user's mark

    // A missing poll does remove the stored one, unlike a missing pin, which is ignored.
    fetched.poll.reset();
    cache->updateMessageInCache(fetched);
    EXPECT_FALSE(cache->getMessageById("m1")->poll.has_value());

    Message fresh = msg("m2");  // a new unpinned message starts unpinned
    cache->addMessage(fresh);
    EXPECT_FALSE(cache->getMessageById("m2")->isPinned);
}

// Each case starts from a stored poll of three options with b marked, and varies only the incoming
// poll.
TEST_F(LocalCacheTest, PollMergeKeepsTheUsersMarkOnlyWhenTheOptionsLineUp)
{
    struct Case {
        const char *what;
        PollData incoming;
        QList<bool> marks;
    };
    // With three unmarked options, b keeps its mark. A fourth option makes the lists differ in
    // length, so no mark is carried over. When the incoming poll marks a, that mark replaces b's,
    // leaving one mark and not two.
    const Case cases[] = {
        {"same options, no marks", poll({{"a", 5, false}, {"b", 6, false}, {"c", 7, false}}), {false, true, false}},
        {"four options", poll({{"a", 5, false}, {"b", 6, false}, {"c", 7, false}, {"d", 0, false}}),
         {false, false, false, false}},
        {"server marks another", poll({{"a", 5, true}, {"b", 6, false}, {"c", 7, false}}), {true, false, false}},
    };
    for (const Case &c : cases) {
        Message m = msg("m1");
        m.poll = poll({{"a", 1, false}, {"b", 1, true}, {"c", 0, false}});
        m.poll->correctOptionIndex = 2;
        // addMessage merges into an existing row, so without the delete the poll left by the
        // previous case would leak into this one. On the first pass there is no row and the call
        // does nothing.
        cache->deleteMessageFromCache("m1");
        cache->addMessage(m);
        cache->updatePollInCache("m1", c.incoming);
        const PollData p = *cache->getMessageById("m1")->poll;
        QList<bool> marks;
        for (const PollOption &o : p.options) marks << o.isMe;
        EXPECT_EQ(marks, c.marks) << c.what;
        // Counts come from the incoming poll in every case, whether or not the mark was kept:
        // option a goes from 1 to 5.
        EXPECT_EQ(p.options[0].votes, 5) << c.what;
        EXPECT_EQ(p.correctOptionIndex, 2) << c.what;  // kept from the stored poll
    }
    cache->updatePollInCache("none", poll({}));  // no row: nothing
    Message noPoll = msg("m9");
    cache->addMessage(noPoll);
    // Updating a poll does not attach one to a message that was stored without it.
    cache->updatePollInCache("m9", poll({{"a", 1, false}}));
    EXPECT_FALSE(cache->getMessageById("m9")->poll.has_value());
}

// The stored mark is what blocks a second vote, so the later vote does not move the first one
// either.
TEST_F(LocalCacheTest, AUserVotesOnceAndOnlyInAStoredPoll)
{
    Message m = msg("m1");
    m.poll = poll({{"a", 1, false}, {"b", 0, false}});
    cache->addMessage(m);
    // Option b goes from 0 to 1 and is marked; the next call, for a, finds that mark and leaves a
    // at 1.
    cache->votePollInCache("m1", 1);
    cache->votePollInCache("m1", 0);
    const PollData p = *cache->getMessageById("m1")->poll;
    EXPECT_EQ(p.options[0], (PollOption{"a", 1, false}));
    EXPECT_EQ(p.options[1], (PollOption{"b", 1, true}));

    Message other = msg("m2");
    cache->addMessage(other);
    // A message without a poll stays without one, and an unknown id does not create a message.
    cache->votePollInCache("m2", 0);
    cache->votePollInCache("missing", 0);
    EXPECT_FALSE(cache->getMessageById("m2")->poll.has_value());
    EXPECT_FALSE(cache->getMessageById("missing").has_value());
}

// Toggling adds the user to an emoji or takes them out of it. An emoji that is not listed yet is
// appended with count 1, and one whose count falls to 0 is removed from the list.
TEST_F(LocalCacheTest, ReactionsToggleTheUsersOwnReaction)
{
    Message m = msg("m1");
    m.reactions = {{"🔥", 3, false}};
    cache->addMessage(m);
    // Each call reads the message again, so the comparisons see the stored state and not an
    // earlier copy.
    auto reactions = [&] { return cache->getMessageById("m1")->reactions; };
    // Someone else's 3 becomes 4 with the user's mark; the third toggle below undoes exactly this
    // and leaves 3 unmarked.
    cache->toggleReactionInCache("m1", "🔥");
    EXPECT_EQ(reactions(), (QList<Reaction>{{"🔥", 4, true}}));
    cache->toggleReactionInCache("m1", "👍");
    EXPECT_EQ(reactions(), (QList<Reaction>{{"🔥", 4, true}, {"👍", 1, true}}));
    cache->toggleReactionInCache("m1", "🔥");
    EXPECT_EQ(reactions(), (QList<Reaction>{{"🔥", 3, false}, {"👍", 1, true}}));
    cache->toggleReactionInCache("m1", "👍");
    EXPECT_EQ(reactions(), (QList<Reaction>{{"🔥", 3, false}}));

    Message bare = msg("m2");
    cache->addMessage(bare);
    cache->toggleReactionInCache("m2", "👍");
    // The second toggle empties the list, and the column is then cleared instead of holding an
    // empty JSON array.
    cache->toggleReactionInCache("m2", "👍");
    obx::Box<CachedMessageEntity> box(service->store());
    EXPECT_FALSE(box.query().equal(CachedMessageEntity_::messageId, QStringLiteral("m2")).build().findFirst()->reactionsJson);
}

TEST_F(LocalCacheTest, PinsViewCountsAndDeletion)
{
    Message a = msg("a", "c1", 1), b = msg("b", "c1", 2), c = msg("c", "c1", 3), d = msg("d", "c2", 4);
    // All four are pinned, but only a and b get a pin time, and d belongs to another chat, so it
    // must not show up in the list for c1.
    a.isPinned = b.isPinned = c.isPinned = d.isPinned = true;
    a.pinnedAt = "2024-05-01T09:00:00Z";
    b.pinnedAt = "2024-05-02T09:00:00Z";
    for (const Message &m : {a, b, c, d}) cache->addMessage(m);
    QStringList order;
    for (const Message &m : cache->getPinnedMessagesFromCache("c1")) order << m.id;
    EXPECT_EQ(order, (QStringList{"b", "a", "c"}));  // no pin time comes last

    cache->unpinMessageInCache("b");
    EXPECT_FALSE(cache->getMessageById("b")->isPinned);
    EXPECT_FALSE(cache->getMessageById("b")->pinnedAt.has_value());

    // The first call sets 5, the repeat changes nothing, and the lower 3 is ignored.
    cache->updateViewCountInCache("a", 5);
    cache->updateViewCountInCache("a", 5);
    cache->updateViewCountInCache("a", 3);
    EXPECT_EQ(cache->getMessageById("a")->viewCount, 5);

    // Both bounds are per chat: d at 4 is the newest message overall but lies in c2, so the latest
    // for c1 is 3.
    EXPECT_EQ(cache->getOldestMessageTimestamp("c1"), at(1));
    EXPECT_EQ(cache->getLatestMessageTimestamp("c1"), at(3));
    EXPECT_FALSE(cache->getLatestMessageTimestamp("empty").has_value());
    // With c gone, the latest time falls back to b at 2; deleting an unknown id is accepted
    // silently.
    cache->deleteMessageFromCache("c");
    cache->deleteMessageFromCache("never");
    EXPECT_EQ(cache->getLatestMessageTimestamp("c1"), at(2));
}

// Reaction text that cannot be decoded raises an error to the caller instead of reading as an
// empty list.
TEST_F(LocalCacheTest, StoredJsonThatDoesNotDecodeFailsTheRead)
{
    Message m = msg("m1");
    cache->addMessage(m);
    obx::Box<CachedMessageEntity> box(service->store());
    CachedMessageEntity row = box.getAll().first();
    row.reactionsJson = "[{not json";
    box.put(row);
    EXPECT_THROW(cache->getMessageById("m1"), json::JsonTypeError);
    // The toggle has to decode the current reactions before it can change them, so it fails ahead
    // of any write and the stored text stays as it was.
    EXPECT_THROW(cache->toggleReactionInCache("m1", "x"), json::JsonTypeError);
    EXPECT_EQ(box.getAll().first().reactionsJson, "[{not json");  // nothing written
}

TEST_F(LocalCacheTest, WatchesEmitAtOnceAndOnEveryChangeOfTheirKind)
{
    Recorder<QList<Message>> messages;
    Recorder<QList<Chat>> chats;
    Message first = msg("m1", "c1", 1);
    cache->addMessage(first);
    messages.listen(cache->watchMessages("c1"));
    chats.listen(cache->watchChats());
    ASSERT_EQ(messages.settledCount(), 1);
    ASSERT_EQ(chats.settledCount(), 1);
    // Adding a message creates no chat row, so the first chat list is empty.
    EXPECT_TRUE(chats.values[0].isEmpty());

    Message elsewhere = msg("x", "c2", 2);
    // The watch responds to a change of any message and runs its query for c1 again, so listeners
    // must cope with receiving an equal list twice. The chat watch stays silent.
    cache->addMessage(elsewhere);  // another chat's message: the same list again
    ASSERT_EQ(messages.settledCount(), 2);
    EXPECT_EQ(messages.values[1], messages.values[0]);
    EXPECT_EQ(chats.settledCount(), 1);

    // This creates the chat row and so wakes the chat watch; the message watch gets nothing from
    // it, as its next count is 3.
    cache->markChatAsRead("c1");
    ASSERT_EQ(chats.settledCount(), 2);
    EXPECT_EQ(chats.values[1].size(), 1);

    // Its time 0 is before m1's 1, so it is added last yet listed first.
    Message second = msg("m0", "c1", 0);
    cache->addMessage(second);
    ASSERT_EQ(messages.settledCount(), 3);
    EXPECT_EQ(messages.values[2].first().id, "m0");  // oldest first
}
