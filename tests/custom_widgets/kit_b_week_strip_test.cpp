// Calendar rules of the week strip (weeks start on Sunday) across a year
// boundary and daylight-saving changes, and its page state driven by a
// manual clock.
#include "utils/custom_widgets/zolvani/zv_week_strip.h"
#include "utils/time/clock.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

const QTimeZone newYork("America/New_York");

// Noon is the default hour because it lies well away from midnight and from the clock changes, so
// a case that does not care about the hour cannot slip into the next day.
QDateTime at(const QTimeZone &zone, int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), zone);
}

QDateTime ny(int y, int m, int d, int h = 12, int min = 0) { return at(newYork, y, m, d, h, min); }

} // namespace

TEST(ZvWeekStrip, WeekStartsOnSunday)
{
    // The zone comes from the time zone data on the machine. Without it the results below would
    // say nothing about the calendar rules, so the test stops here.
    ASSERT_TRUE(newYork.isValid());
    const struct { QDateTime time; QDate sunday; } cases[] = {
        {ny(2024, 3, 17, 15), QDate(2024, 3, 17)},     // a Sunday maps to itself
        {ny(2024, 3, 23, 23, 59), QDate(2024, 3, 17)}, // Saturday: six days earlier
        {ny(2024, 1, 2), QDate(2023, 12, 31)},         // Tuesday 2 January: the year before
        {ny(2024, 1, 1, 0, 30), QDate(2023, 12, 31)},
        {ny(2023, 12, 31, 23, 59), QDate(2023, 12, 31)},
        {ny(2024, 3, 1), QDate(2024, 2, 25)},          // back into February of a leap year
        {ny(2024, 3, 12), QDate(2024, 3, 10)},         // the week the clocks go forward
        {ny(2024, 11, 5), QDate(2024, 11, 3)},         // the week the clocks go back
    };
    for (const auto &c : cases) {
        const QDateTime start = ZvWeekStrip::weekStartOf(c.time);
        EXPECT_EQ(start.date(), c.sunday) << c.time.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(start.time(), QTime(0, 0)) << c.time.toString(Qt::ISODate).toStdString();
        // The start has to stay in the zone of the given time, since the same moment can fall on
        // another date, and so in another week, elsewhere.
        EXPECT_EQ(start.timeZone(), newYork);
    }
}

TEST(ZvWeekStrip, MidnightSkippedByDaylightSavingStartsAtTheFirstMoment)
{
    // Santiago moved its clocks from 00:00 to 01:00 on Sunday 8 September 2024.
    const QTimeZone santiago("America/Santiago");
    ASSERT_TRUE(santiago.isValid());
    // 10 September is a Tuesday, so its week starts on the 8th, the day that has no 00:00. The
    // start is then 01:00, still on the right date.
    const QDateTime start = ZvWeekStrip::weekStartOf(at(santiago, 2024, 9, 10));
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(start.date(), QDate(2024, 9, 8));
    EXPECT_EQ(start.time(), QTime(1, 0));
    const QDateTime first = ZvWeekStrip::weekStartOf(at(santiago, 2024, 9, 3));
    EXPECT_EQ(ZvWeekStrip::weekIndex(first, at(santiago, 2024, 9, 10)), 1);
    // From 1 September 00:00 to 15 September 00:00 is 335 hours here. Dividing by 168 and cutting
    // off the fraction would give 1, so the index has to come from dates or from rounding.
    EXPECT_EQ(ZvWeekStrip::weekIndex(first, at(santiago, 2024, 9, 17)), 2);
}

TEST(ZvWeekStrip, WeekIndexCountsWholeWeeksAcrossYearsAndDaylightSaving)
{
    // The time may be any moment of its week; what counts is the distance between the two Sundays.
    // From 1 January 2023 to 31 December 2023, the Sunday before 1 January 2024, is 364 days, so
    // the index is 52. A time before the first week gives a negative index, which weekIndex does
    // not clamp.
    const struct { QDateTime first; QDateTime time; int index; } cases[] = {
        {ny(2024, 3, 3), ny(2024, 3, 9), 0},
        {ny(2024, 3, 3), ny(2024, 3, 12), 1},  // 168 hours: the change is after midnight
        {ny(2024, 3, 3), ny(2024, 3, 17), 2},  // 335 hours: one hour short is still two weeks
        {ny(2024, 3, 3), ny(2024, 4, 30), 8},
        {ny(2024, 10, 27), ny(2024, 11, 3, 8), 1},
        {ny(2024, 10, 27), ny(2024, 11, 10), 2}, // 337 hours
        {ny(2023, 12, 24), ny(2023, 12, 30), 0},
        {ny(2023, 12, 24), ny(2024, 1, 2), 1},   // across the new year
        {ny(2023, 12, 24), ny(2024, 1, 7), 2},
        {ny(2023, 1, 1), ny(2024, 1, 1), 52},
        {ny(2024, 3, 17), ny(2024, 3, 3), -2},
    };
    for (const auto &c : cases) {
        const QDateTime firstStart = ZvWeekStrip::weekStartOf(c.first);
        EXPECT_EQ(ZvWeekStrip::weekIndex(firstStart, c.time), c.index)
            << c.first.toString(Qt::ISODate).toStdString() << " -> " << c.time.toString(Qt::ISODate).toStdString();
    }
}

TEST(ZvWeekStrip, DayTexts)
{
    EXPECT_EQ(ZvWeekStrip::dayLabel(QDate(2026, 1, 5)), "Monday 5 January");
    EXPECT_EQ(ZvWeekStrip::dayLabel(QDate(2023, 12, 31)), "Sunday 31 December");
    EXPECT_EQ(ZvWeekStrip::shortWeekday(QDate(2026, 1, 5)), "Mon");
    EXPECT_EQ(ZvWeekStrip::shortWeekday(QDate(2026, 1, 4)), "Sun");
}

class WeekStripState : public ::testing::Test {
protected:
    // Wednesday 20 March 2024, noon in New York.
    ManualClock clock{ny(2024, 3, 20).toUTC()};
    // Declared after the clock, so it is destroyed first: start() hands it the clock's address,
    // which has to stay valid for as long as the state lives.
    ZvWeekStripState state;

    // Follows the order in which QML builds an object: classBegin, then the properties, then
    // componentComplete. The clock and the zone go in before that, because which week is the
    // current one depends on both.
    void start(const QDateTime &firstDate, const QDateTime &selected)
    {
        state.setClock(&clock);
        state.setTimeZone(newYork);
        state.classBegin();
        state.setFirstDate(firstDate);
        state.setSelectedDay(selected);
        state.componentComplete();
    }
    // The index runs from 0 for Sunday to 6 for Saturday.
    QVariantMap day(int page, int index) { return state.days(page).at(index).toMap(); }
};

TEST_F(WeekStripState, FirstDateInTheCurrentWeekGivesOnePage)
{
    start(ny(2024, 3, 18), ny(2024, 3, 20));
    EXPECT_EQ(state.weekCount(), 1);
    EXPECT_EQ(state.page(), 0);
    EXPECT_FALSE(state.canGoBack());
    EXPECT_FALSE(state.canGoForward());
}

TEST_F(WeekStripState, PagesRunFromTheFirstWeekToTheCurrentWeek)
{
    // First week 18 February; the clocks went forward on 10 March.
    start(ny(2024, 2, 20), ny(2024, 3, 12));
    // The weeks start on 18 and 25 February and on 3, 10 and 17 March. The selected 12 March lies
    // in the fourth, which is page 3 because pages count from 0.
    EXPECT_EQ(state.weekCount(), 5);
    EXPECT_EQ(state.page(), 3);
    EXPECT_EQ(state.weekStart(3).date(), QDate(2024, 3, 10));
    EXPECT_EQ(state.weekStart(4).date(), QDate(2024, 3, 17));
    EXPECT_TRUE(state.canGoBack());
    EXPECT_TRUE(state.canGoForward());

    // The first week: days before the first date are dimmed.
    const QVariantList first = state.days(0);
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(first[0].toMap()["date"].toDateTime().date(), QDate(2024, 2, 18));
    EXPECT_EQ(first[0].toMap()["weekday"], "Sun");
    EXPECT_TRUE(first[1].toMap()["disabled"].toBool());
    EXPECT_FALSE(first[2].toMap()["disabled"].toBool());
    EXPECT_EQ(first[2].toMap()["label"], "Tuesday 20 February");

    // The current week: today is pickable, tomorrow is not.
    EXPECT_FALSE(day(4, 3)["disabled"].toBool());
    // Page 4 starts on 17 March, so index 3 is the 20th, the clock's today, and index 4 is the
    // 21st.
    EXPECT_TRUE(day(4, 4)["disabled"].toBool());
    EXPECT_EQ(day(4, 3)["date"].toDateTime(), QDateTime(QDate(2024, 3, 20), QTime(0, 0), newYork));
    EXPECT_TRUE(day(3, 2)["selected"].toBool());
    EXPECT_EQ(day(3, 2)["day"].toInt(), 12);
}

TEST_F(WeekStripState, SelectionOutsideTheRangeIsClamped)
{
    // 1 January lies seven weeks before the first page and 1 May six weeks after the last, so the
    // raw indexes would be -7 and 10.
    start(ny(2024, 2, 20), ny(2024, 1, 1));
    EXPECT_EQ(state.page(), 0);
    state.setSelectedDay(ny(2024, 5, 1));
    EXPECT_EQ(state.page(), 4);
}

TEST_F(WeekStripState, SameWeekSelectionStaysOtherWeekJumpsAndReportsItsSunday)
{
    start(ny(2024, 2, 20), ny(2024, 3, 12));
    // The spies are made after start(), so signals sent while the state is set up are not counted.
    QSignalSpy pages(&state, &ZvWeekStripState::pageChanged);
    QSignalSpy weeks(&state, &ZvWeekStripState::weekChanged);

    state.setSelectedDay(ny(2024, 3, 14));
    state.setSelectedDay(ny(2024, 3, 14, 18)); // same date, other hour
    EXPECT_EQ(state.page(), 3);
    EXPECT_EQ(weeks.count(), 0);

    state.setSelectedDay(ny(2024, 2, 27));
    EXPECT_EQ(state.page(), 1);
    ASSERT_EQ(weeks.count(), 1);
    EXPECT_EQ(weeks.at(0).at(0).toDateTime(), QDateTime(QDate(2024, 2, 25), QTime(0, 0), newYork));
    // The number of pageChanged signals is left open on purpose of the check, at least one, while
    // weekChanged must come exactly once.
    EXPECT_GE(pages.count(), 1);
}

TEST_F(WeekStripState, ShownPageIsReportedOnceAndClamped)
{
    start(ny(2024, 2, 20), ny(2024, 3, 12));
    QSignalSpy weeks(&state, &ZvWeekStripState::weekChanged);
    state.showPage(4);
    state.showPage(4);
    // 9 is clamped to 4, the page already shown, so it adds no third or second report.
    state.showPage(9);
    ASSERT_EQ(weeks.count(), 1);
    EXPECT_EQ(weeks.at(0).at(0).toDateTime().date(), QDate(2024, 3, 17));
    EXPECT_FALSE(state.canGoForward());
    state.showPage(-3);
    EXPECT_EQ(state.page(), 0);
    EXPECT_FALSE(state.canGoBack());
}

TEST_F(WeekStripState, ANewFirstDateKeepsTheShownWeek)
{
    start(ny(2024, 2, 20), ny(2024, 3, 12));
    const QDate shown = state.weekStart(state.page()).date();
    QSignalSpy weeks(&state, &ZvWeekStripState::weekChanged);
    state.setFirstDate(ny(2024, 2, 10));
    EXPECT_EQ(state.weekCount(), 7); // from the week of 4 February
    // Two weeks were added in front, so the same week moves from page 3 to page 5. The page number
    // has to change while the week does not.
    EXPECT_EQ(state.page(), 5);
    EXPECT_EQ(state.weekStart(state.page()).date(), shown);
    EXPECT_EQ(weeks.count(), 0) << "the same week, so no new week to report";
    // A first date after the shown week moves the page to the first week.
    state.showPage(0);
    // Drops the report that showPage(0) has just made for the week of 4 February.
    weeks.clear();
    state.setFirstDate(ny(2024, 3, 12));
    // The page number is 0 before and after, yet the week shown goes from 4 February to 10 March.
    // The report therefore has to follow the week's Sunday and not the page number.
    EXPECT_EQ(state.page(), 0);
    ASSERT_EQ(weeks.count(), 1);
    EXPECT_EQ(weeks.at(0).at(0).toDateTime().date(), QDate(2024, 3, 10));
}

TEST_F(WeekStripState, FirstDateInALaterWeekShowsOnlyTheCurrentWeek)
{
    start(ny(2024, 4, 10), ny(2024, 3, 20));
    // The first date is three weeks ahead of today, but the count does not drop below one, so
    // there is always a page to show.
    EXPECT_EQ(state.weekCount(), 1);
    EXPECT_EQ(state.page(), 0);
    EXPECT_EQ(state.weekStart(0).date(), QDate(2024, 3, 17));
    // Every day is before the first date or after today.
    for (const QVariant &d : state.days(0)) EXPECT_TRUE(d.toMap()["disabled"].toBool());
}

TEST_F(WeekStripState, TheMidnightEndingASaturdayAddsAPage)
{
    // Set before start(), which works out the number of weeks from the clock.
    clock.setNow(ny(2024, 3, 23, 23, 59).toUTC());
    start(ny(2024, 2, 20), ny(2024, 3, 23));
    EXPECT_EQ(state.weekCount(), 5);
    QSignalSpy counts(&state, &ZvWeekStripState::weekCountChanged);
    clock.advance(60 * 1000);
    // The state is told to look at the clock again. One minute after 23:59 it is Sunday 24 March,
    // which opens a sixth week, while the shown page stays where it was and so can go forward.
    state.refresh();
    EXPECT_EQ(state.weekCount(), 6);
    EXPECT_EQ(counts.count(), 1);
    EXPECT_TRUE(state.canGoForward());
}

TEST_F(WeekStripState, StatusIsNoneForDisabledDaysAndUnknownAnswers)
{
    start(ny(2024, 2, 20), ny(2024, 3, 12));
    // The answer stands for what a QML statusOf function returns, so it may be undefined, null,
    // text or an unknown number. Numbers in JavaScript may arrive as doubles, which is why 2.0 has
    // to count as Done. A disabled day is None whatever the answer.
    const struct { bool disabled; QVariant answer; int status; } cases[] = {
        {false, int(ZvDayStatus::Done), ZvDayStatus::Done},
        {false, int(ZvDayStatus::Partial), ZvDayStatus::Partial},
        {false, int(ZvDayStatus::None), ZvDayStatus::None},
        {true, int(ZvDayStatus::Done), ZvDayStatus::None},
        {false, QVariant(), ZvDayStatus::None},
        {false, QVariant::fromValue(nullptr), ZvDayStatus::None},
        {false, QStringLiteral("done"), ZvDayStatus::None},
        {false, 7, ZvDayStatus::None},
        {false, 2.0, ZvDayStatus::Done},
    };
    for (const auto &c : cases) EXPECT_EQ(state.statusFor(c.disabled, c.answer), c.status) << c.answer.toString().toStdString();
}
