// The plan's day-by-day page and its calendar over the real state holder
// and a store in a temporary folder, on a clock the test moves.
#include "../objectbox/store_fixture.h"
#include "screens/study_planner/study_plan_detail_screen_state.h"
#include "utils/toast/toast_controller.h"

#include <gtest/gtest.h>

namespace plan_detail_state_test {

using store_test::deliverPosted;

// The page, its cubit and the repository are the real ones over the base fixture's store; only the
// clock is the test's. State reaches the page through posted events, so a check after an action
// needs them delivered first.
class PlanDetailTest : public store_test::LocalCacheTest {
protected:
    void SetUp() override
    {
        LocalCacheTest::SetUp();
        // Set as a local time and then converted, so "today" is 20 December in whichever time zone
        // the test runs.
        clock.setNow(QDateTime(QDate(2025, 12, 20), QTime(10, 0)).toUTC());
        repository = std::make_shared<StudyPlannerRepository>(*cache, clock);
    }
    void TearDown() override
    {
        // The page goes first, while the store its repository works on is still there.
        page.reset();
        LocalCacheTest::TearDown();
    }
    void advance(qint64 ms)
    {
        // Moving the clock comes first and delivering second, so that what the new time sets off
        // has reached the page when this returns.
        clock.advance(ms);
        deliverPosted();
    }
    // A stored plan of `days` over these chapters, made today.
    QString store(qint64 days, QStringList chapters)
    {
        // Made and cached directly, without going through the repository, so the plan is stored
        // before a page asks for it. The local date of the test's clock becomes day 1.
        const auto made = PlannerStub::plan({.examId = "ssc-cgl", .days = days, .mains = false,
                                             .include = {PlannerTaskType::video, PlannerTaskType::pdf, PlannerTaskType::test},
                                             .chapterIds = chapters},
                                            clock.now().toLocalTime());
        cache->cacheStudyPlan(made.plan, made.days);
        return made.plan.id;
    }
    // Replaces an earlier page, if there is one. The events are delivered before it returns, so
    // the caller sees the loaded plan or the error at once.
    void open(const QString &id)
    {
        page = std::make_unique<StudyPlanDetailScreenState>();
        page->setPlanId(id);
        page->adopt(std::make_unique<StudyPlannerCubit>(repository));
        deliverPosted();
    }

    // Declared before the repository and the page, so it is destroyed after both.
    ManualClock clock;
    std::shared_ptr<StudyPlannerRepository> repository;
    std::unique_ptr<StudyPlanDetailScreenState> page;
};

// Follows one day from locked over ready and busy to complete, then looks at a day without tasks.
// The footer's look, caption and label must change together at each step.
TEST_F(PlanDetailTest, TickEveryTaskThenCompleteTheDay)
{
    open(store(30, {"quant-1", "gs-5"})); // 11 tasks over 30 days: one a day
    ASSERT_EQ(page->status(), "ready");
    EXPECT_EQ(page->title(), "SSC CGL · Custom plan");
    EXPECT_EQ(page->subtitle(), "2 chapters · 30 days plan");
    EXPECT_EQ(page->percentText(), "0%");
    EXPECT_EQ(page->streakText(), "0 days");
    EXPECT_EQ(page->taskLine(), "1 task today · 0 done");
    EXPECT_EQ(page->heading(), "Today's tasks");
    EXPECT_EQ(page->footerCaption(), "Complete all 1 task to finish the day");
    EXPECT_EQ(page->footerLook(), "locked");
    EXPECT_EQ(page->footerLabel(), "Mark Day 1 Complete");

    page->toggleTask(page->taskRows()[0].toMap().value("key").toString());
    EXPECT_EQ(page->doneCount(), 0) << "nothing changes ahead of the store";
    deliverPosted();
    EXPECT_EQ(page->headingCount(), "1 of 1 done");
    EXPECT_EQ(page->footerCaption(), "All tasks done — you can finish the day!");
    EXPECT_EQ(page->footerLook(), "ready");
    page->completeDay();
    EXPECT_EQ(page->footerLook(), "busy");
    // The day stays busy for this long on the test's clock; without the advance the footer would
    // not leave that look.
    advance(StudyPlannerRepository::completeWaitMs);
    EXPECT_EQ(page->footerLook(), "complete");
    EXPECT_EQ(page->footerLabel(), "Day 1 complete");
    EXPECT_EQ(page->footerCaption(), "Day 1 is done. See you tomorrow!");
    EXPECT_EQ(page->streakText(), "1 day");
    // One day of 30 is 3.33 percent, shown as 3.
    EXPECT_EQ(page->percentText(), "3%");
    EXPECT_EQ(page->completedDayList(), QVariantList{1});
    EXPECT_TRUE(repository->getPlan(page->planId())->completedDays.contains(1));

    page->toggleTask(page->taskRows()[0].toMap().value("key").toString());
    deliverPosted();
    EXPECT_EQ(page->footerLook(), "complete") << "unticking keeps the day complete";

    // The 11 tasks fill days 1 to 11, so day 12 is the first one without any.
    page->selectDay(12);
    deliverPosted();
    EXPECT_EQ(page->taskLine(), "0 tasks that day · 0 done");
    EXPECT_EQ(page->heading(), "Day 12 tasks");
    EXPECT_EQ(page->headingCount(), "0 of 0 done");
    EXPECT_EQ(page->footerCaption(), "Nothing to finish on this day");
    EXPECT_EQ(page->footerLook(), "locked") << "an empty day stays locked";
    // Asking for an empty day to be completed must change nothing, even though none of its tasks
    // is open.
    page->completeDay();
    EXPECT_EQ(page->footerLook(), "locked");
}

// The day's toast is said on the page that asked; a page closed meanwhile
// says nothing, yet the store has the day.
TEST_F(PlanDetailTest, NoToastOnceThePageClosed)
{
    QObject host;
    ToastController &toasts = ToastController::instance();
    toasts.attachHost(&host);
    const QString id = store(30, {"quant-1"});
    // The plan is stored once for both rounds. The first completes day 1 with the page open, the
    // second day 2 with the page closed while the completion is waiting.
    for (const bool closeFirst : {false, true}) {
        const QString firstTask = QStringLiteral("quant-1-v1");
        open(id);
        page->selectDay(closeFirst ? 2 : 1);
        deliverPosted();
        page->toggleTask(page->taskRows()[0].toMap().value("key").toString());
        deliverPosted();
        // The plan has a single chapter and one tick makes the day ready. Should a day ever hold
        // more tasks, this stops the test before it waits for a completion that cannot start.
        ASSERT_TRUE(page->canComplete());
        while (toasts.rowCount() > 0) toasts.close(toasts.data(toasts.index(0), ToastController::IdRole).toInt());
        page->completeDay();
        // After completeDay() and before the clock moves, so the completion has been asked for but
        // is not through yet.
        if (closeFirst) page.reset();
        advance(StudyPlannerRepository::completeWaitMs);
        EXPECT_TRUE(repository->getPlan(id)->completedDays.contains(closeFirst ? 2 : 1)) << closeFirst;
        EXPECT_EQ(toasts.rowCount(), closeFirst ? 0 : 1) << closeFirst;
        if (!closeFirst)
            EXPECT_EQ(toasts.data(toasts.index(0), ToastController::MessageRole).toString(), "Day 1 complete");
    }
    // The host is a local object, while the controller is shared and lives on, so it must be let
    // go here.
    toasts.detachHost(&host);
}

TEST_F(PlanDetailTest, OneDayOfThreeIsAThird)
{
    const QString id = store(3, {"quant-1"});
    // Day 2 is marked in the cache before the page opens. One day of three is 33.33 percent, shown
    // as 33, and the page still selects day 1, which is today, not the day that is done.
    cache->markStudyPlanDayComplete(id, 2);
    open(id);
    EXPECT_EQ(page->percentText(), "33%");
    EXPECT_EQ(page->selectedDay(), 1);
}

TEST_F(PlanDetailTest, APlanNoLongerStored)
{
    // Nothing was stored under this id, so the page must show its error with a general title and
    // an empty subtitle.
    open("local-1");
    EXPECT_EQ(page->status(), "error");
    EXPECT_EQ(page->errorMessage(), "This plan is no longer on this device.");
    EXPECT_EQ(page->title(), "Study plan");
    EXPECT_EQ(page->subtitle(), "");
}

// A day's target is (day - 1) * 78 - 16, held between 0 and the given end. Day 1 would be -16 and
// becomes 0, day 2 is 62, and day 40 is 3026 unless the strip ends at 1000.
TEST(PlanDayStrip, TargetsOfDays)
{
    EXPECT_EQ(StudyPlanDetailScreenState::stripTarget(1, 5000), 0);
    EXPECT_EQ(StudyPlanDetailScreenState::stripTarget(2, 5000), 62);
    EXPECT_EQ(StudyPlanDetailScreenState::stripTarget(40, 5000), 39 * 78 - 16);
    EXPECT_EQ(StudyPlanDetailScreenState::stripTarget(40, 1000), 1000) << "never beyond the strip's end";
}

// Weeks start on Monday, so the offset counts the blanks before the 1st. The rows are offset plus
// days over seven, rounded up: 6 + 28 = 34 needs five rows and 6 + 31 = 37 needs six.
TEST(PlanCalendarGrid, MonthsByTheirFirstWeekday)
{
    struct Case {
        QDate month;
        int offset, days, rows;
    };
    for (const Case c : {Case{QDate(2025, 12, 1), 0, 31, 5},  // a Monday: no blank
                         Case{QDate(2026, 2, 1), 6, 28, 5},   // a Sunday: six
                         Case{QDate(2027, 2, 1), 0, 28, 4},   // 28 days from a Monday: four rows
                         Case{QDate(2026, 3, 1), 6, 31, 6}}) {
        const auto g = StudyPlanCalendarState::gridOf(c.month);
        EXPECT_EQ(g.offset, c.offset) << qPrintable(c.month.toString());
        EXPECT_EQ(g.daysInMonth, c.days) << qPrintable(c.month.toString());
        EXPECT_EQ(g.rows, c.rows) << qPrintable(c.month.toString());
    }
}

// A plan from 20 December to 18 January, seen on its fourth day.
TEST_F(PlanDetailTest, CalendarAcrossTheYearEnd)
{
    const QString id = store(30, {"quant-1"});
    cache->markStudyPlanDayComplete(id, 1);
    // Moved after the plan was made and before the page opens, so today is day 4 while the plan
    // still starts on the 20th.
    clock.setNow(QDateTime(QDate(2025, 12, 23), QTime(9, 0)).toUTC());
    open(id);
    page->selectDay(9);
    deliverPosted();
    StudyPlanCalendarState calendar;
    calendar.setPage(page.get());
    EXPECT_EQ(calendar.title(), "December 2025");
    EXPECT_EQ(calendar.subtitle(), "Day 4 of 30 · 20 Dec 2025 – 18 Jan 2026");
    EXPECT_FALSE(calendar.canGoBack());
    EXPECT_TRUE(calendar.canGoForward());
    EXPECT_EQ(calendar.daysDone(), 1);
    // Days 2 and 3 have passed undone. Today counts neither as missed nor as left: days 5 to 30
    // are the 26 still to come.
    EXPECT_EQ(calendar.missed(), 2);
    EXPECT_EQ(calendar.daysLeft(), 26);
    const QVariantList cells = calendar.cells();
    // No blanks before the 1st and 31 days need five full weeks, so the grid is filled up to 35
    // cells.
    ASSERT_EQ(cells.size(), 35);
    // Finds a cell by its day of the month. A date that is not in the grid gives an empty map,
    // whose values then fail the comparisons.
    auto cellOf = [&](int date) {
        for (const QVariant &c : cells)
            if (c.toMap().value("date").toInt() == date) return c.toMap();
        return QVariantMap();
    };
    EXPECT_EQ(cellOf(19).value("planDay"), 0) << "before the plan: faded and inert";
    EXPECT_EQ(cellOf(20).value("planDay"), 1);
    EXPECT_EQ(cellOf(20).value("status"), "done");
    EXPECT_EQ(cellOf(21).value("status"), "missed");
    EXPECT_EQ(cellOf(23).value("status"), "today");
    EXPECT_EQ(cellOf(28).value("status"), "upcoming");
    // Day 9 of a plan that starts on the 20th is the 28th, the day selected on the page before the
    // calendar opened.
    EXPECT_TRUE(cellOf(28).value("selected").toBool());
    EXPECT_EQ(cells[0].toMap().value("date"), 1) << "1 December 2025 is a Monday";

    calendar.shift(1);
    EXPECT_EQ(calendar.title(), "January 2026");
    EXPECT_TRUE(calendar.canGoBack());
    EXPECT_FALSE(calendar.canGoForward());
    calendar.shift(1);
    EXPECT_EQ(calendar.title(), "January 2026") << "nothing beyond the plan's last month";
    int inPlan = 0;
    for (const QVariant &c : calendar.cells()) inPlan += c.toMap().value("planDay").toInt() > 0;
    // The 12 days from 20 to 31 December leave 18 of the 30 for January; the cells after the 18th
    // carry no plan day.
    EXPECT_EQ(inPlan, 18);
    calendar.shift(-1);
    EXPECT_EQ(calendar.title(), "December 2025");
}

} // namespace plan_detail_state_test
