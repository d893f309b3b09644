// The channel list's arithmetic: the divider, the typing bubble, list
// indices both ways (a target message and the divider), search, day labels,
// the context menu's bounds and what sharing hands on.
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_list_layout.h"

#include <gtest/gtest.h>

namespace chat_list_layout_test {

QDateTime at(int day, int hour) { return QDateTime(QDate(2025, 3, day), QTime(hour, 0), Qt::LocalTime); }

QList<Message> messages(int count)
{
    QList<Message> list;
    for (int i = 0; i < count; ++i) {
        Message m;
        m.id = QStringLiteral("m%1").arg(i);
        m.text = QStringLiteral("Text %1").arg(i);
        m.timestamp = at(1, 8 + i);
        list.append(m);
    }
    return list;
}

// Writes the list as text from index 0, the newest end. A list index counts the typing and divider
// rows too, so messageIndexAt has to turn it into an index of displayed() before a message is
// read.
QStringList rows(const ChatListLayout &layout)
{
    QStringList out;
    for (int i = 0; i < layout.itemCount(); ++i) {
        switch (layout.rowAt(i)) {
        case ChatListLayout::Row::typing: out << "typing"; break;
        case ChatListLayout::Row::divider: out << "divider"; break;
        case ChatListLayout::Row::message: out << layout.displayed()[layout.messageIndexAt(i)].id; break;
        case ChatListLayout::Row::none: out << "-"; break;
        }
    }
    return out;
}

// The four messages stand at 8, 9, 10 and 11 o'clock. Opened at 9, m2 and m3 are unread and fill
// indices 0 and 1, so the divider takes 2; the typing row pushes it to 3. m1, sent exactly at the
// opening time, counts as read.
TEST(ChatListLayout, DividerStandsAboveTheOldestUnread)
{
    struct Case { std::optional<QDateTime> opened; bool typing; QStringList rows; int divider; };
    const Case cases[] = {
        {std::nullopt, false, {"m3", "m2", "m1", "m0"}, -1},
        {at(1, 9), false, {"m3", "m2", "divider", "m1", "m0"}, 2},
        {at(1, 9), true, {"typing", "m3", "m2", "divider", "m1", "m0"}, 3},
        {at(1, 7), false, {"m3", "m2", "m1", "m0"}, -1},  // all unread: no divider
        {at(1, 11), false, {"m3", "m2", "m1", "m0"}, -1}, // none unread
        {at(1, 10), true, {"typing", "m3", "divider", "m2", "m1", "m0"}, 2},
    };
    for (const Case &c : cases) {
        const ChatListLayout layout(messages(4), {}, c.typing, c.opened);
        EXPECT_EQ(rows(layout), c.rows);
        EXPECT_EQ(layout.dividerIndex(), c.divider);
        for (const Message &m : layout.displayed()) {
            const auto index = layout.listIndexForMessage(m.id);
            ASSERT_TRUE(index);
            EXPECT_EQ(layout.displayed()[layout.messageIndexAt(*index)].id, m.id) << "both ways agree";
        }
        EXPECT_FALSE(layout.listIndexForMessage("gone"));
    }
}

TEST(ChatListLayout, SearchDropsTypingAndDividerAndCounts)
{
    // The search text is trimmed and matched without regard to case. m1 has an empty text and is
    // found by its poll's question alone, which is also why "text" finds two messages, m0 and m2,
    // and not three.
    QList<Message> list = messages(3);
    list[1].type = MessageType::poll;
    list[1].text = "";
    list[1].poll = PollData{"Which ARTICLE?", {}, true, {}};
    const ChatListLayout found(list, "  article ", true, at(1, 8));
    EXPECT_EQ(rows(found), QStringList{"m1"});
    EXPECT_EQ(found.typingOffset(), 0);
    EXPECT_FALSE(found.showsDivider());
    EXPECT_EQ(found.resultLabel(), "1 result");
    EXPECT_EQ(ChatListLayout(list, "text", false, {}).resultLabel(), "2 results");
    EXPECT_EQ(ChatListLayout(list, "zzz", false, {}).resultLabel(), "No results");
    // A message the search filtered out has no list index, although it is still in the list that
    // was passed in.
    EXPECT_FALSE(ChatListLayout(list, "zzz", false, {}).listIndexForMessage("m0"));
}

TEST(ChatListLayout, JumpOffsetAndDays)
{
    // The offset does not grow in step with the height: going from 500 to 1000 doubles the height
    // but adds just 30.
    EXPECT_DOUBLE_EQ(ChatListLayout::jumpLeadingOffset(0), 0);
    EXPECT_DOUBLE_EQ(ChatListLayout::jumpLeadingOffset(500), 110);
    EXPECT_DOUBLE_EQ(ChatListLayout::jumpLeadingOffset(1000), 140);
    const QDateTime now = at(10, 12);
    EXPECT_EQ(ChatListLayout::dayLabel(at(10, 1), now), "Today");
    EXPECT_EQ(ChatListLayout::dayLabel(at(9, 23), now), "Yesterday");
    EXPECT_EQ(ChatListLayout::dayLabel(at(2, 9), now), "March 2, 2025");
    QList<Message> list = messages(3);
    // With m2 moved to March 2 the newest message is alone on its day, so index 0 starts one. m1
    // at index 1 shares March 1 with the older m0 and starts none; m0, the oldest, starts its day
    // because nothing comes before it.
    list[2].timestamp = at(2, 8);
    const ChatListLayout layout(list, {}, false, {});
    EXPECT_TRUE(layout.startsDay(0));
    EXPECT_FALSE(layout.startsDay(1));
    EXPECT_TRUE(layout.startsDay(2));
}

// At top 700 and height 100 the bottom bound is 800 - 10 - 100 - 120 - 16 = 554, and 509 for an
// own message, which takes 165 in place of 120. At height 700 it falls to -46, under the top bound
// of 80, and the top bound wins.
TEST(ContextMenuPlacement, BoundsAboveAndBelow)
{
    struct Case { double top, height; bool own; double y; };
    // Window 800 high, safe insets 20 top and 10 bottom: top bound 80;
    // bottom bound 800 - 10 - height - (165 | 120) - 16.
    const Case cases[] = {
        {300, 100, false, 300},
        {10, 100, false, 80},
        {700, 100, false, 554},
        {700, 100, true, 509},
        {200, 700, false, 80}, // taller than the room: at the top bound
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ContextMenuPlacement::previewTop(c.top, c.height, 800, 20, 10, c.own), c.y) << c.top << " " << c.height;
    EXPECT_DOUBLE_EQ(ContextMenuPlacement::columnTop(80), 28);
}

// The link is built from the base address, the channel and the message id. A base without a scheme
// gets https, one with http keeps it, and outer blanks and a closing slash are dropped. The
// message's own channel goes before the one passed in, so "c9" is used just for the image, which
// names none. A slash in an id is escaped to stay inside its path segment, and a message with
// nothing to quote shares the link alone.
TEST(MessageShare, TextLinkAndContent)
{
    Message poll;
    poll.id = "p1";
    poll.chatId = "c1";
    poll.type = MessageType::poll;
    poll.poll = PollData{"Best?", {{"Yes", 1, false}, {"No", 0, false}}, true, {}};
    EXPECT_EQ(message_share::shareText(poll), "📊 Best?\nA. Yes\nB. No");
    EXPECT_EQ(message_share::sharedContent(poll, "zolvani.com/", "other"), "📊 Best?\nA. Yes\nB. No\n\nhttps://zolvani.com/broadcast/c1/p1");
    Message image;
    image.id = "i1";
    image.type = MessageType::image;
    image.filePath = "https://cdn.x/a.png";
    EXPECT_EQ(message_share::sharedContent(image, " https://zolvani.com ", "c9"), "https://cdn.x/a.png\n\nhttps://zolvani.com/broadcast/c9/i1");
    Message empty;
    empty.id = "e/1";
    empty.chatId = "c1";
    EXPECT_EQ(message_share::sharedContent(empty, "http://x.in", "c9"), "http://x.in/broadcast/c1/e%2F1");
}

} // namespace chat_list_layout_test
