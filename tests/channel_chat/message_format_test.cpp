// What the channel's screen elements print: links, file labels, both view
// count tables, pinned labels, the time since a pin and the celebration rule.
#include "model/channel/message_format.h"

#include <gtest/gtest.h>

namespace message_format_test {

using namespace message_format;

// Sets just the three fields given and leaves the rest at their defaults, so a poll made here
// carries no PollData until the caller adds it.
Message of(MessageType type, const QString &text, std::optional<QString> path = std::nullopt)
{
    Message m;
    m.type = type;
    m.text = text;
    m.filePath = path;
    return m;
}

TEST(MessageLinks, WebAddressesThenMail)
{
    // A run pairs the text shown with its target; an empty target marks plain text.
    struct Case { QString text; QList<TextRun> runs; };
    const Case cases[] = {
        {"See www.x.com.", {{"See ", ""}, {"http://www.x.com", "http://www.x.com"}, {".", ""}}},
        {"HTTPS://A.in/p?q=1 ok", {{"HTTPS://A.in/p?q=1", "HTTPS://A.in/p?q=1"}, {" ok", ""}}},
        {"write to help@example.org today", {{"write to ", ""}, {"help@example.org", "mailto:help@example.org"}, {" today", ""}}},
        {"mailto:a.b@x.co", {{"a.b@x.co", "mailto:a.b@x.co"}}},
        {"no links here.", {{"no links here.", ""}}},
        {"https://x.in/a@b.com", {{"https://x.in/a@b.com", "https://x.in/a@b.com"}}},
        {"www.", {{"www.", ""}}},
        // A space ends an address, even after a one-letter host.
        {"at http://a b", {{"at ", ""}, {"http://a", "http://a"}, {" b", ""}}},
        {"www.a\nnext", {{"http://www.a", "http://www.a"}, {"\nnext", ""}}},
    };
    for (const Case &c : cases) EXPECT_EQ(linkify(c.text), c.runs) << c.text.toStdString();
    // The ending is compared without regard to case and must close the whole address: ?x=1 after
    // .pdf is enough to refuse it.
    EXPECT_TRUE(opensInReader("https://x.in/NOTES.PDF"));
    EXPECT_TRUE(opensInReader("https://x.in/a.pdf"));
    EXPECT_FALSE(opensInReader("https://x.in/a.pdf?x=1"));
}

TEST(MessageLinks, FileLabels)
{
    struct Case { std::optional<QString> path; QString text; QString name, type, badge; bool pdf; QString caption; };
    // The name is the last path segment, else the message text, else "file". The type is what
    // follows the last dot, in upper case, and the badge is its first four characters: "PDF?X=1"
    // gives "PDF?". The caption is empty when the trimmed text is blank or equals the name, as
    // with " archive.tar.gzip ".
    const Case cases[] = {
        {"https://x.in/f/notes.v2.PDF", "Notes", "notes.v2.PDF", "PDF", "PDF", true, "Notes"},
        {"https://x.in/f/", "Sheet", "Sheet", "FILE", "FILE", false, ""},
        {"https://x.in/f/", "", "file", "FILE", "FILE", false, ""},
        {std::nullopt, " ", " ", "FILE", "FILE", false, ""},
        {"https://x.in/a.pdf?x=1", "", "a.pdf?x=1", "PDF?X=1", "PDF?", false, ""},
        {"https://x.in/deck.pptx", "deck.pptx", "deck.pptx", "PPTX", "PPTX", false, ""},
        {"https://x.in/archive.tar.gzip", " archive.tar.gzip ", "archive.tar.gzip", "GZIP", "GZIP", false, ""},
    };
    for (const Case &c : cases) {
        const FileLabels l = fileLabels(of(MessageType::file, c.text, c.path));
        EXPECT_EQ(l.displayName, c.name) << c.path.value_or("-").toStdString();
        EXPECT_EQ(l.typeLabel, c.type);
        EXPECT_EQ(l.badge, c.badge);
        EXPECT_EQ(l.isPdf, c.pdf);
        EXPECT_EQ(l.caption, c.caption);
    }
    // Voice reverses the order used for files: the text wins over the file name, and the fixed
    // title serves when neither gives anything.
    EXPECT_EQ(voiceTitle(of(MessageType::audio, "")), "Voice message");
    EXPECT_EQ(voiceTitle(of(MessageType::audio, "", "https://x.in/v/")), "Voice message");
    EXPECT_EQ(voiceTitle(of(MessageType::audio, "", "https://x.in/v/brief.m4a")), "brief.m4a");
    EXPECT_EQ(voiceTitle(of(MessageType::audio, "Brief", "https://x.in/v/brief.m4a")), "Brief");
}

TEST(MessageCounts, BothViewCountTables)
{
    struct Case { qint64 n; QString bubble, poll; };
    // The unit is picked before rounding, so 999999 gives 1000k and not 1.0M. Thousands keep one
    // decimal below 10000, where 9.999 rounds to 10.0, and none from 10000 on. The two tables
    // differ in the case of the k.
    const Case cases[] = {
        {0, "0", "0"},           {999, "999", "999"},          {1000, "1.0k", "1.0K"},     {1500, "1.5k", "1.5K"},
        {9999, "10.0k", "10.0K"}, {10000, "10k", "10K"},       {12345, "12k", "12K"},      {25000, "25k", "25K"},
        {999999, "1000k", "1000K"}, {1000000, "1.0M", "1.0M"}, {2000000, "2.0M", "2.0M"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bubbleViewCount(c.n), c.bubble) << c.n;
        EXPECT_EQ(pollViewCount(c.n), c.poll) << c.n;
    }
}

TEST(MessagePins, LabelsIndicatorAndTimeAgo)
{
    // The second argument is a zero-based index, so 1 prints as #2; a lone pin gets no number.
    EXPECT_EQ(pinnedBarTitle(1, 0), "Pinned message");
    EXPECT_EQ(pinnedBarTitle(3, 1), "Pinned message #2");
    EXPECT_EQ(pinnedSheetHeader(3), "Pinned Messages (3/10)");
    Message poll = of(MessageType::poll, "");
    poll.poll = PollData{"Best?", {}, true, {}};
    struct Case { Message message; QString bar, sheet; };
    // The two poll rows differ in their PollData: without it the bar falls back to "Poll" and the
    // sheet to its attachment label. An empty text message stays empty in both places, a service
    // message in the bar alone.
    const Case cases[] = {
        {of(MessageType::text, "Hello"), "Hello", "Hello"},
        {poll, "📊 Best?", "📊 Poll: Best?"},
        {of(MessageType::poll, ""), "Poll", "📎 Attachment"},
        {of(MessageType::image, ""), "🖼 Photo", "📎 Attachment"},
        {of(MessageType::audio, ""), "🎵 Audio", "📎 Attachment"},
        {of(MessageType::file, ""), "📎 File", "📎 Attachment"},
        {of(MessageType::service, ""), "", "📎 Attachment"},
        {of(MessageType::text, ""), "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pinnedBarPreview(c.message), c.bar) << c.bar.toStdString();
        EXPECT_EQ(pinnedSheetTitle(c.message), c.sheet) << c.sheet.toStdString();
    }

    // Up to six pins split a track 36 high into segments with gaps of 2: three pins leave 36 - 2 *
    // 2 = 32 to divide by three.
    const PinIndicator one = PinIndicator::of(1, 0);
    EXPECT_TRUE(one.segmented);
    EXPECT_DOUBLE_EQ(one.segmentHeight, 36);
    EXPECT_DOUBLE_EQ(PinIndicator::of(3, 0).segmentHeight, 32.0 / 3);
    EXPECT_TRUE(PinIndicator::of(6, 5).segmented);
    // From seven pins on a single thumb moves along the track. Its top is index * 36 / count, held
    // to 36 - 6 = 30 so that the thumb stays inside: index 6 would give 30.86, while index 3 gives
    // 15.43 and is not cut.
    const PinIndicator seven = PinIndicator::of(7, 6);
    EXPECT_FALSE(seven.segmented);
    EXPECT_DOUBLE_EQ(seven.thumbHeight, 6) << "36 / 7 is below the least thumb";
    EXPECT_DOUBLE_EQ(seven.thumbTop, 30);
    EXPECT_DOUBLE_EQ(PinIndicator::of(7, 3).thumbTop, 3 * 36.0 / 7);
    const PinIndicator many = PinIndicator::of(10, 9);
    EXPECT_DOUBLE_EQ(many.thumbHeight, 6);
    EXPECT_DOUBLE_EQ(many.thumbTop, 30);

    // The current time is passed in, so the expected ages do not depend on the clock of the
    // machine.
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    struct Ago { std::optional<QString> at; QString text; };
    // Ages are cut down to whole units: 90 minutes is 1h and 49 hours is 2d. A time ahead of now
    // reads "just now", and text that is no date reads "recently".
    const Ago agos[] = {
        {std::nullopt, "some time ago"},
        {"yesterday", "recently"},
        {"2025-03-10T10:30:00Z", "1h ago"},
        {"2025-03-10T11:59:30Z", "just now"},
        {"2025-03-10T12:05:00Z", "just now"},
        {"2025-03-10T11:57:00.000Z", "3m ago"},
        {"2025-03-08T11:00:00Z", "2d ago"},
    };
    for (const Ago &a : agos) EXPECT_EQ(timeAgo(a.at, now), a.text) << a.at.value_or("-").toStdString();
}

TEST(MessageReactions, CelebrationSkipsNegativesAndTakingBack)
{
    // Negatives are recognised with or without a skin tone or the U+FE0F selector, hence the
    // variants here.
    const QString thumbsDownDark = QString::fromUtf8("👎🏿");
    EXPECT_FALSE(ReactionCelebration::shouldCelebrate(thumbsDownDark, {}));
    EXPECT_FALSE(ReactionCelebration::shouldCelebrate(QString::fromUtf8("\u2639"), {}));
    EXPECT_FALSE(ReactionCelebration::shouldCelebrate(QString::fromUtf8("\u2639\uFE0F"), {}));
    EXPECT_FALSE(ReactionCelebration::shouldCelebrate(QString::fromUtf8("\u2620\uFE0F"), {}));
    EXPECT_TRUE(ReactionCelebration::shouldCelebrate("👍", {}));
    // A reaction lists its emoji, its count and whether it is the user's own. Choosing one's own
    // again takes it back and celebrates nothing; 40 from others do not matter. This match is on
    // the exact emoji, so a toned thumb still celebrates beside a plain one.
    EXPECT_FALSE(ReactionCelebration::shouldCelebrate("👍", {{"👍", 1, true}}));
    EXPECT_TRUE(ReactionCelebration::shouldCelebrate("👍", {{"👍", 40, false}}));
    EXPECT_TRUE(ReactionCelebration::shouldCelebrate("👍🏽", {{"👍", 1, true}})) << "another exact emoji";
    EXPECT_EQ(ReactionCelebration::normalize("👍🏽"), "👍");
    EXPECT_EQ(ReactionCelebration::normalize(QString::fromUtf8("❤\uFE0F")), QString::fromUtf8("❤"));
}

} // namespace message_format_test
