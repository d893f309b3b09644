// The feed's rules that need no service: where a released drag comes to
// rest, the overlay's counts, times and chip, the share text and the saved
// state of a short's story.
#include "screens/shorts/short_item_page_state.h"
#include "screens/shorts/shorts_overlay_look.h"
#include "screens/shorts/shorts_screen_state.h"
#include "screens/current_affairs/ca_topics.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace shorts_feed_rules_test {

using shorts_paging::Release;
using shorts_paging::targetPage;

// Pages are counted from 0 and offsets are in pixels, so the offset at rest is the page times the
// viewport height. A slow drag is judged against the page where it began, which is why moving on
// takes far less than half a page.
TEST(ShortsPaging, WhereAReleasedDragComesToRest)
{
    constexpr double page = 800;
    struct Case {
        const char *what;
        double pixels;
        double velocity;
        double distance;
        std::optional<double> start;
        int target;
    };
    // With pages of 800 px, a 15 % drag from page 2 ends at 1600 + 120 = 1720 px. Rounding 2.15
    // would give page 2, yet page 3 is expected, so the threshold lies between 10 % and 15 %. At
    // 1.6 pages the offset is 3.6 pages and the nearest page, 4, wins. The last two cases hold the
    // result between 0 and pageCount - 1.
    const Case cases[] = {
        {"a slow drag of 10 % stays", 2 * page + 0.10 * page, 0, 0.10 * page, 2.0, 2},
        {"a slow drag of 15 % moves on", 2 * page + 0.15 * page, 0, 0.15 * page, 2.0, 3},
        {"15 % back moves back", 2 * page - 0.15 * page, 0, -0.15 * page, 2.0, 1},
        {"10 % back stays", 2 * page - 0.10 * page, 0, -0.10 * page, 2.0, 2},
        {"a slow drag of 1.6 pages goes to the nearest", 2 * page + 1.6 * page, 0, 1.6 * page, 2.0, 4},
        {"a fling moves one page on", 2 * page + 0.05 * page, 900, 0.05 * page, 2.0, 3},
        {"a fling back moves one page back", 2 * page - 0.05 * page, -900, -0.05 * page, 2.0, 1},
        {"fast but shorter than 8 px is no fling", 2 * page + 5, 900, 5, 2.0, 2},
        {"long but slower than 30 px/s is no fling", 2 * page + 0.1 * page, 25, 0.1 * page, 2.0, 2},
        {"without a drag start, the nearest page", 2 * page + 0.4 * page, 0, 0, std::nullopt, 2},
        {"never past the last page", 9 * page + 0.5 * page, 900, 0.5 * page, 9.0, 9},
        {"never before the first", 0, -900, -20, 0.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(targetPage(Release{.pixels = c.pixels, .viewport = page, .velocity = c.velocity,
                                     .dragDistance = c.distance, .dragStartPage = c.start, .pageCount = 10}),
                  c.target)
            << c.what;
}

TEST(ShortsOverlay, LikeCountsAndTimes)
{
    // Digits below the unit are cut, not rounded up: 999999 stays "999K" and does not turn into
    // "1000K". Small multiples keep one decimal, as 1500 gives "1.5K", while 12345 gives plain
    // "12K". M is the largest unit, so five billion reads "5000M".
    const std::pair<qint64, const char *> counts[] = {
        {0, "0"},         {999, "999"},       {1000, "1K"},         {1500, "1.5K"},
        {12345, "12K"},   {999999, "999K"},   {1000000, "1M"},      {2400000, "2.4M"},
        {9990, "10.0K"},    {-5, "0"},          {5'000'000'000, "5000M"},
    };
    for (const auto &[n, text] : counts) EXPECT_EQ(shorts_overlay::formatLikeCount(n), QString::fromUtf8(text)) << n;
    // What the service may send as a count: a fraction, a huge or a negative number.
    EXPECT_EQ(ShortsOverlayLook::likeCount(1500.7), QStringLiteral("1.5K"));
    // A double this large does not fit a qint64, and casting it unchecked would be undefined, so
    // the count is capped first. The cap seen here is 9e15, which a double still holds exactly.
    EXPECT_EQ(ShortsOverlayLook::likeCount(1e300), QStringLiteral("9000000000M"));
    EXPECT_EQ(ShortsOverlayLook::likeCount(-1e9), QStringLiteral("0"));

    // Milliseconds are cut to whole seconds, so 7999 is still "0:07". Minutes run on past 59
    // without an hours field, and a negative time reads as zero.
    const std::pair<qint64, const char *> times[] = {
        {7000, "0:07"}, {7999, "0:07"}, {60000, "1:00"}, {(75 * 60 + 5) * 1000, "75:05"}, {0, "0:00"}, {-1, "0:00"}};
    for (const auto &[ms, text] : times) EXPECT_EQ(shorts_overlay::formatTime(ms), QString::fromUtf8(text)) << ms;

    // A negative fraction is the signal for drawing no progress line, which keeps it apart from 0,
    // a clip at its start.
    EXPECT_LT(ShortsOverlayLook::fraction(QVariant()), 0) << "nothing known: no line";
    EXPECT_LT(ShortsOverlayLook::fraction(QVariantList{0, 0}), 0) << "a zero duration: no line";
    // The list holds the duration first and the position second: 5000 / 20000 = 0.25.
    EXPECT_DOUBLE_EQ(ShortsOverlayLook::fraction(QVariantList{20000, 5000}), 0.25);
    // A position past the duration would give 1.25; the result is held at 1 so that the line
    // cannot outgrow its track.
    EXPECT_DOUBLE_EQ(ShortsOverlayLook::fraction(QVariantList{20000, 25000}), 1.0);
}

// Topic, category and story are left unset, so a test starts from a short without them and adds
// what it needs.
ShortsData aShort()
{
    ShortsData s;
    s.id = QStringLiteral("short-1");
    s.title = QStringLiteral("Repo rate");
    s.teacherName = QStringLiteral("Anita Rao");
    return s;
}

TEST(ShortsOverlay, TheChipIsTheTopicElseTheCategory)
{
    ShortsData s = aShort();
    EXPECT_TRUE(shorts_overlay::chipOf(s).text.isEmpty()) << "neither topic nor category";
    // The spaces around the name are there to show that the chip trims it.
    s.category = Category{QStringLiteral("  Polity "), QStringLiteral("c1")};
    EXPECT_EQ(shorts_overlay::chipOf(s).text, QStringLiteral("Polity"));
    EXPECT_EQ(shorts_overlay::chipOf(s).color, QColor(0x8A, 0x64, 0x20));
    s.caTopic = QStringLiteral("Economy");
    EXPECT_EQ(shorts_overlay::chipOf(s).text, QStringLiteral("Economy"));
    EXPECT_EQ(shorts_overlay::chipOf(s).color, caTopicColor(QStringLiteral("Economy")));
    // The topic is now present but empty, unlike the unset topic at the start. The category is
    // still "Polity", yet it does not step in: it is the fallback for an absent topic only.
    s.caTopic = QString();
    EXPECT_TRUE(shorts_overlay::chipOf(s).text.isEmpty()) << "an empty topic shows none";
}

TEST(ShortItemPage, TheShareTextAndTheStorysSavedState)
{
    ShortItemPageState page;
    ShortsData s = aShort();
    // With an empty teacher name the text keeps its " by " and the line break, so the link still
    // stands on a line of its own.
    s.teacherName = QString();
    page.setShort(s);
    EXPECT_EQ(page.shareText(), QStringLiteral("Repo rate — by \nhttps://zolvani.com/shorts/short-1"));

    EXPECT_FALSE(ShortItemPageState::savedNow(s)) << "no story";
    // The last value is the saved flag as the service sent it. The id has to be one that no other
    // test in this process saves or unsaves, since a choice made during the run takes the flag's
    // place.
    s.caStory = ShortsCaStory{QStringLiteral("story-never-chosen"), QStringLiteral("2026-12-17"), true};
    EXPECT_TRUE(ShortItemPageState::savedNow(s)) << "the service's flag when this run chose nothing";
}

} // namespace shorts_feed_rules_test
