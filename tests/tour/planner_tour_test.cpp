// The study planner's main road: a plan built by its link, shown ready,
// and its first day ticked, completed and found in the month calendar.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, AStudyPlanBuiltAndItsFirstDayDone)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/study-planner")));
    ASSERT_TRUE(waitFor(QStringLiteral("builder"), [&] { return shows(named("plannerChapter_quant-1")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("chapter"), named("plannerChapter_quant-1"),
                         [&] { return shows(lettered("1 chapter selected")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("ready"), named("plannerCreate"), lettered("Your plan is ready!")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("plan"), named("plannerStartDay1"), named("planDayStrip")));
    ASSERT_TRUE(tapUntil(QStringLiteral("ticked"), named("planTask_quant-1-v1"),
                         [&] { return shows(lettered("All tasks done — you can finish the day!")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("completed"), named("planComplete"), lettered("Day 1 is done. See you tomorrow!")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("calendar"), named("planCalendar"), named("planCalendarSheet")));
    // On a month's last day, day 2 is in the next month: the student turns
    // the calendar to it.
    ASSERT_TRUE(waitFor(QStringLiteral("month"),
                        [&] { return shows(named("planCalendarDay_1")) || shows(named("planCalendarDay_2")); }));
    if (!shows(named("planCalendarDay_2")))
        ASSERT_TRUE(tapUntilShown(QStringLiteral("next-month"), named("planCalendarNext"), named("planCalendarDay_2")));
    ASSERT_TRUE(tapUntil(QStringLiteral("day-2"), named("planCalendarDay_2"), [&] { return shows(lettered("Day 2 tasks")); }));
}

} // namespace tour_test
