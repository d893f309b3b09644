// The ceremony feed's readers, the texts every ceremony screen writes, the
// state's changes and derived values, and the event page's arrangement and
// labels, as tables.
#include "model/festora/festora_records.h"
#include "screens/festora/festora_event_screen_state.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace festora_records_test {

// A text that does not parse gives an empty object, not an error: a typo in a row of the malformed
// table would then fail that row, as an empty feed reads without throwing.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(text).object(); }

const char *const kFeed = R"({
  "upcoming": {"id": "u-1", "year": 2026, "city": "New Delhi", "venue": "Hall", "dateTime": "2026-03-14T12:00:00Z"},
  "rsvp": {"answer": "maybe", "guests": 2},
  "past": [{"id": "p-1", "year": 2025.9, "city": "Jaipur", "date": "2025-03-15T11:30:00Z",
            "fullUrl": "  ", "highlightsUrl": "https://h", "photos": [{"url": "https://p"}],
            "toppers": [{"id": "t", "name": "Priya", "timestampSeconds": 3725.7}]}]
})";

} // namespace festora_records_test

using namespace festora_records_test;
using namespace festora_format;

TEST(FestoraRecords, AFeedReadsItsCeremoniesAndDefaults)
{
    const FestoraFeed feed = FestoraFeed::fromJson(object(kFeed));
    // An ASSERT, since the next lines dereference the optional.
    ASSERT_TRUE(feed.upcoming);
    EXPECT_EQ(feed.upcoming->attendingCount, 0);
    EXPECT_EQ(feed.upcoming->dateTime.timeSpec(), Qt::LocalTime) << "shown in the device's zone";
    ASSERT_TRUE(feed.rsvp);
    EXPECT_EQ(feed.rsvp->answer, FestoraRsvpAnswer::maybe);
    EXPECT_EQ(feed.rsvp->guests, 2);
    ASSERT_EQ(feed.past.size(), 1);
    const FestoraEvent &event = feed.past.first();
    EXPECT_EQ(event.year, 2025) << "numbers are cut toward zero";
    EXPECT_EQ(event.title(), "Selection Festora 2025");
    EXPECT_EQ(event.felicitatedCount, 0);
    EXPECT_TRUE(event.hasHighlights());
    EXPECT_FALSE(event.hasFull()) << "a blank link is no recording";
    EXPECT_EQ(event.toppers.first().timestampSeconds, 3725);
    EXPECT_FALSE(event.photos.first().caption);
    // Missing keys are no error: an empty object reads as the default feed. A key that is there
    // with the wrong type throws, as the next test shows.
    EXPECT_EQ(FestoraFeed::fromJson(QJsonObject()), FestoraFeed());

    // A count below zero reads as none, never as "-5 toppers on stage".
    const FestoraFeed negative = FestoraFeed::fromJson(object(R"({
        "upcoming": {"id": "u", "year": 2026, "city": "Pune", "venue": "Hall", "dateTime": "2026-03-14T12:00:00Z", "attendingCount": -3},
        "past": [{"id": "p", "year": 2025, "city": "Pune", "date": "2025-03-15T11:30:00Z", "felicitatedCount": -5,
                  "toppers": [{"id": "t", "name": "Priya", "timestampSeconds": -30}]}]})"));
    EXPECT_EQ(negative.upcoming->attendingCount, 0);
    EXPECT_EQ(negative.past.first().felicitatedCount, 0);
    EXPECT_FALSE(negative.past.first().toppers.first().timestampSeconds) << "a moment before the recording is none";
}

TEST(FestoraRecords, AMalformedFeedFailsWhole)
{
    // Each row spoils one thing, so the exception can be laid to it. One bad entry in a list fails
    // the whole feed instead of being skipped.
    const struct {
        const char *name;
        const char *json;
    } cases[] = {
        {"an answer that is not one of the three", R"({"rsvp": {"answer": "perhaps"}})"},
        {"an answer without its text", R"({"rsvp": {"guests": 1}})"},
        {"a ceremony without a city", R"({"past": [{"id": "p", "year": 2025, "date": "2025-03-15T11:30:00Z"}]})"},
        {"a year as text", R"({"past": [{"id": "p", "year": "2025", "city": "J", "date": "2025-03-15T11:30:00Z"}]})"},
        {"an unreadable date", R"({"past": [{"id": "p", "year": 2025, "city": "J", "date": "soon"}]})"},
        {"a null venue of the next ceremony",
         R"({"upcoming": {"id": "u", "year": 2026, "city": "D", "venue": null, "dateTime": "2026-03-14T12:00:00Z"}})"},
        {"a topper without a name",
         R"({"past": [{"id": "p", "year": 2025, "city": "J", "date": "2025-03-15T11:30:00Z", "toppers": [{"id": "t"}]}]})"},
        {"a photo list of texts",
         R"({"past": [{"id": "p", "year": 2025, "city": "J", "date": "2025-03-15T11:30:00Z", "photos": ["x"]}]})"},
        {"a past that is an object", R"({"past": {}})"},
    };
    for (const auto &c : cases) EXPECT_THROW(FestoraFeed::fromJson(object(c.json)), json::JsonTypeError) << c.name;
}

TEST(FestoraRecords, AnAnswerWritesItselfAndHoldsItsGuests)
{
    // QJsonObject keeps its keys sorted, so "answer" comes before "guests" in the compact text
    // however toJson() inserts them.
    EXPECT_EQ(QJsonDocument(FestoraRsvp{FestoraRsvpAnswer::no, 0}.toJson()).toJson(QJsonDocument::Compact),
              R"({"answer":"no","guests":0})");
    const FestoraRsvp yes{FestoraRsvpAnswer::yes, 1};
    // Guests are held between 0 and 3 and the answer is kept: 5 becomes 3, and -1 below becomes 0.
    EXPECT_EQ(yes.copyWith(5), (FestoraRsvp{FestoraRsvpAnswer::yes, 3}));
    EXPECT_EQ(yes.copyWith(-1), (FestoraRsvp{FestoraRsvpAnswer::yes, 0}));
}

TEST(FestoraFormat, TextsOfCountsLengthsTimesAndCountdowns)
{
    // The last three digits form one group and the rest go in pairs: 1234567 is 12,34,567. The
    // sign takes no part in the grouping.
    const struct {
        qint64 value;
        const char *count;
    } counts[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "1,00,000"}, {1234567, "12,34,567"}, {-1234, "-1,234"}};
    for (const auto &c : counts) EXPECT_EQ(formatIndianCount(c.value), c.count) << c.value;

    // Seconds are cut, not rounded, so 59 is "0 min". From one hour on both parts are written,
    // even when the minutes are zero, and a length below zero reads as none.
    const struct {
        qint64 seconds;
        const char *length;
    } lengths[] = {{59, "0 min"}, {45 * 60, "45 min"}, {90 * 60, "1h 30m"}, {3600, "1h 0m"}, {-30, "0 min"}};
    for (const auto &c : lengths) EXPECT_EQ(formatCeremonyLength(c.seconds), c.length) << c.seconds;

    // 3725 is 3600 + 2 * 60 + 5, so "1:02:05". The minutes get a leading zero when hours stand
    // before them: 65 is "1:05".
    const struct {
        qint64 seconds;
        const char *stamp;
    } stamps[] = {{65, "1:05"}, {3725, "1:02:05"}, {-5, "0:00"}, {0, "0:00"}, {36000, "10:00:00"}};
    for (const auto &c : stamps) EXPECT_EQ(formatTimestamp(c.seconds), c.stamp) << c.seconds;

    using namespace std::chrono;
    // A moment already past counts as no time left, not as negative days.
    EXPECT_EQ(countdownParts(-hours(5)), (std::pair<qint64, int>{0, 0}));
    // 76 hours are 3 * 24 + 4, so 3 days and 4 hours; the 59 minutes are dropped, not rounded up
    // to a fifth hour.
    EXPECT_EQ(countdownParts(hours(76) + minutes(59)), (std::pair<qint64, int>{3, 4}));
    EXPECT_EQ(formatCountdown(hours(76)), "3d 4h to go");

    // Built in local time, so that the expected 5:30 PM does not depend on the zone of the machine
    // running the test.
    const QDateTime saturday(QDate(2026, 3, 14), QTime(17, 30), Qt::LocalTime);
    EXPECT_EQ(formatEventDateTime(saturday), "Sat, 14 Mar · 5:30 PM");
    EXPECT_EQ(formatEventDate(saturday), "14 Mar 2026");
}

TEST(FestoraStateTest, CopyWithTellsAMissingArgumentFromAnExplicitNone)
{
    FestoraState state;
    state.rsvp = FestoraRsvp{FestoraRsvpAnswer::yes, 1};
    state.yearFilter = 2024;
    state.cityFilter = QStringLiteral("Jaipur");

    // A field left out of the braces keeps its value; the status is the one change here.
    const FestoraState kept = state.copyWith({.status = FestoraStatus::ready});
    EXPECT_EQ(kept.rsvp, state.rsvp);
    EXPECT_EQ(kept.yearFilter, 2024);
    EXPECT_EQ(kept.status, FestoraStatus::ready);

    // Leaving a field out means "keep", so emptying it needs an argument of its own, which
    // festoraCleared gives. The city is not named and stays.
    const FestoraState cleared = state.copyWith({.rsvp = festoraCleared<FestoraRsvp>(), .yearFilter = festoraCleared<int>()});
    EXPECT_FALSE(cleared.rsvp);
    EXPECT_FALSE(cleared.yearFilter);
    EXPECT_EQ(cleared.cityFilter, "Jaipur");
}

TEST(FestoraStateTest, FiltersCitiesAndYearsOfThePast)
{
    FestoraState state;
    // Jaipur stands twice and neither years nor cities are in order, so the lists below show both
    // merging and sorting.
    for (const auto &[year, city] : {std::pair{2023, "Patna"}, {2025, "Jaipur"}, {2022, "Jaipur"}, {2024, "agra"}}) {
        FestoraEvent event;
        event.year = year;
        event.city = QString::fromLatin1(city);
        state.past << event;
    }
    // Capitals sort before small letters, which puts "agra" after "Patna". The years run from the
    // newest down.
    EXPECT_EQ(state.cities(), (QStringList{"Jaipur", "Patna", "agra"}));
    EXPECT_EQ(state.years(), (QList<int>{2025, 2024, 2023, 2022}));
    EXPECT_FALSE(state.hasActiveFilters());

    state.cityFilter = QStringLiteral("Jaipur");
    EXPECT_EQ(state.filteredPast().size(), 2);
    EXPECT_EQ(state.filterSummary(), "Jaipur");
    // Both filters must match: two ceremonies were in Jaipur, one of them in 2022, and none in
    // 2019.
    state.yearFilter = 2022;
    EXPECT_EQ(state.filterSummary(), "2022 · Jaipur");
    EXPECT_EQ(state.filteredPast().size(), 1);
    state.yearFilter = 2019;
    EXPECT_TRUE(state.filteredPast().isEmpty());
    state.cityFilter = QStringLiteral("jaipur");
    // With the year gone, the empty result can come from the spelling of the city alone.
    state.yearFilter.reset();
    EXPECT_TRUE(state.filteredPast().isEmpty()) << "the city matches exactly, case included";
}

TEST(FestoraEventPage, TheArrangementFollowsTheWidth)
{
    // The lead takes 55% of the content less a gap of 28: at 1200, 1200 - 2 * 32 = 1136 and (1136
    // - 28) * 0.55 = 609.4. At 1600 that would be 776.6, but it stops at 720. The content stops at
    // 1440, so at 3000 each gutter is (3000 - 1440) / 2 = 780.
    const struct {
        double width;
        bool wide;
        double gutter, content, lead;
        int columns;
    } cases[] = {
        {719, false, 16, 687, (687 - 28) * 0.55, 2},
        {720, true, 32, 656, (656 - 28) * 0.55, 2},
        {800, true, 32, 736, 389.4, 2},
        {1200, true, 32, 1136, 609.4, 3},
        {1600, true, 80, 1440, 720, 4},
        {3000, true, 780, 1440, 720, 4},
    };
    for (const auto &c : cases) {
        const FestoraEventLayout layout = FestoraEventLayout::forWidth(c.width);
        EXPECT_EQ(layout.wide, c.wide) << c.width;
        EXPECT_DOUBLE_EQ(layout.gutter, c.gutter) << c.width;
        EXPECT_DOUBLE_EQ(layout.content, c.content) << c.width;
        // A product with 0.55 is not exact in binary, so the lead is compared within a tolerance.
        EXPECT_NEAR(layout.leadWidth, c.lead, 1e-9) << c.width;
        EXPECT_EQ(layout.sidePhotoColumns, c.columns) << c.width;
    }
}

TEST(FestoraEventPage, RankAndExamLabels)
{
    // A bare number or one after "air" in either case is a rank, and leading zeros go: "007" is
    // "AIR 7". Other words before the number give no label.
    const struct {
        std::optional<QString> rank;
        const char *label;
    } ranks[] = {{QString("12"), "AIR 12"}, {QString("air 5"), "AIR 5"}, {QString("Rank 3"), ""},
                 {QString("007"), "AIR 7"}, {QString("  "), ""},      {std::nullopt, ""}};
    for (const auto &c : ranks)
        EXPECT_EQ(FestoraEventScreenState::_rankLabel(c.rank), c.label) << c.rank.value_or("<none>").toStdString();

    // The year is trimmed and added unless the exam already ends with it, so "2024" is not written
    // twice. With one of the two missing, the other stands alone.
    const struct {
        std::optional<QString> exam, year;
        const char *line;
    } exams[] = {{QString("SSC CGL 2024"), QString("2024"), "SSC CGL 2024"},
                 {QString("SSC CHSL"), QString(" 2024 "), "SSC CHSL 2024"},
                 {QString(""), QString("2024"), "2024"},
                 {QString("IBPS PO"), std::nullopt, "IBPS PO"},
                 {std::nullopt, std::nullopt, ""}};
    for (const auto &c : exams) EXPECT_EQ(FestoraEventScreenState::_examLine(c.exam, c.year), c.line);

    EXPECT_EQ(FestoraEventScreenState::_count(1), "1 photo");
    EXPECT_EQ(FestoraEventScreenState::_count(5), "5 photos");
}
