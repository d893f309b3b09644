// The planner's state holder over a real store in a temporary folder, on a
// clock the test moves: building, creating, and following a plan.
#include "../objectbox/store_fixture.h"
#include "core/objectbox/box.h"
#include "persistence/user_data_helper.h"
#include "study_planner/planner_zone.h"
#include "support/coro_wait.h"
#include "view_model/study_planner_cubit.h"

#include <gtest/gtest.h>

namespace planner_cubit_test {

using store_test::deliverPosted;

// Each test gets a cubit on a repository on the base class's cache, timed by one manual clock.
// Loads and creations finish only when the test moves that clock, so a test can also look at the
// state halfway through one.
class PlannerCubitTest : public store_test::LocalCacheTest {
protected:
    // The base class goes first because it provides the cache dereferenced here. The clock is
    // pinned before the repository is built on it, so the day counts do not depend on the
    // machine's date.
    void SetUp() override
    {
        LocalCacheTest::SetUp();
        clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        repository = std::make_shared<StudyPlannerRepository>(*cache, clock);
        cubit = std::make_unique<StudyPlannerCubit>(repository);
    }
    // Taken down in the reverse order of SetUp, so the cubit and the repository are released
    // before the base class takes away what they stand on.
    void TearDown() override
    {
        cubit.reset();
        repository.reset();
        LocalCacheTest::TearDown();
    }
    // Moves the clock and lets every resumed step run.
    void advance(qint64 ms)
    {
        clock.advance(ms);
        deliverPosted();
    }
    // Asks the current cubit on each call, so it still works after a test has replaced the cubit.
    const StudyPlannerState &state() const { return cubit->state(); }
    // The syllabus wait starts only once the exams have arrived and their posted step has run, so
    // the clock moves in two steps. A failed ASSERT returns from this helper alone; callers wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void loadBuilder()
    {
        cubit->loadBuilder();
        advance(StudyPlannerRepository::examsWaitMs);
        advance(StudyPlannerRepository::syllabusWaitMs);
        ASSERT_EQ(state().status, StudyPlannerStatus::ready);
        ASSERT_FALSE(state().syllabusLoading);
    }
    // An id that is not in the list gives a default exam rather than a failure.
    PlannerExam exam(const QString &id) const
    {
        for (const PlannerExam &e : PlannerStub::exams())
            if (e.id == id) return e;
        return {};
    }
    // Chapters are toggled, not set, so one that is already chosen would be dropped. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value; a failed
    // creation shows up as an empty id.
    QString createPlan(QStringList chapters)
    {
        for (const QString &c : chapters) cubit->toggleChapter(c);
        bool created = false;
        // The lambda is a coroutine that reaches its captures through the closure object, so it is
        // kept in a named variable that outlives the run. It starts at once and stops at the first
        // wait, which is why creating can be checked before the clock moves.
        auto run = [&]() -> QCoro::Task<> { created = co_await cubit->createPlan(); };
        auto running = run();
        EXPECT_TRUE(state().creating);
        advance(StudyPlannerRepository::createWaitMs);
        EXPECT_TRUE(created);
        return state().createdPlan ? state().createdPlan->id : QString();
    }
    void openPlan(const QString &id)
    {
        cubit->openPlan(id);
        deliverPosted();
    }

    // Declared before the repository and the cubit, because members are destroyed in reverse order
    // and the clock has to outlast its users.
    ManualClock clock;
    std::shared_ptr<StudyPlannerRepository> repository;
    std::unique_ptr<StudyPlannerCubit> cubit;
};

// The match ignores case and surrounding spaces but needs the whole name: "  bank PO " finds Bank
// PO, while "Banking" falls back to SSC CGL just as an empty type does.
TEST_F(PlannerCubitTest, StartingExamFollowsTheStudentsExamType)
{
    struct Case {
        const char *examType;
        const char *expected;
    };
    for (const Case c : {Case{"  bank PO ", "Bank PO"}, Case{"RAILWAY NTPC", "Railway NTPC"}, Case{"", "SSC CGL"},
                         Case{"Banking", "SSC CGL"}}) {
        UserDetailsData user;
        user.userId = QStringLiteral("u-1");
        user.examType = QString::fromUtf8(c.examType);
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        // A new cubit for each case, so the exam picked in the previous round cannot carry over.
        cubit = std::make_unique<StudyPlannerCubit>(repository);
        ASSERT_NO_FATAL_FAILURE(loadBuilder());
        ASSERT_TRUE(state().exam);
        EXPECT_EQ(state().exam->name, c.expected) << c.examType;
        EXPECT_EQ(state().exams.size(), 5);
    }
    // The user was saved through a shared instance, not a member of this class, so it is signed
    // out here to keep it from reaching later tests.
    test_env::wait(UserDataHelper::getInstance().logOutUser());
}

TEST_F(PlannerCubitTest, EstimateDaysAndCreation)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    EXPECT_EQ(state().estimate(), "Pick at least one chapter");
    EXPECT_FALSE(state().canCreate());
    cubit->toggleChapter("quant-1");
    // quant-1 brings 3 videos, 1 set of notes and 1 test, which makes 5 tasks. Revision would add
    // a sixth, so it is off at the start.
    EXPECT_EQ(state().estimate(), "~5 tasks over 60 days");
    EXPECT_TRUE(state().canCreate());
    // These three kinds start switched on, so one toggle each leaves nothing included.
    for (PlannerTaskType t : {PlannerTaskType::video, PlannerTaskType::pdf, PlannerTaskType::test}) cubit->toggleInclude(t);
    EXPECT_EQ(state().estimate(), "Pick what to include");
    EXPECT_FALSE(state().canCreate());
    EXPECT_TRUE(state().isSelected({.id = "quant-1"})) << "the kinds leave the chapters chosen";
    cubit->toggleInclude(PlannerTaskType::test);
    EXPECT_EQ(state().estimate(), "~1 tasks over 60 days");

    // The builder keeps the length between 7 and 1000 days: 3 is raised to 7, 5000 is cut to 1000
    // and 45 stays.
    for (auto [given, kept] : {std::pair{3, 7}, {5000, 1000}, {45, 45}}) {
        cubit->setDays(given);
        EXPECT_EQ(state().days, kept) << given;
    }
}

TEST_F(PlannerCubitTest, MainsReloadsOnlyForAnExamWithASecondStage)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    EXPECT_EQ(state().totalChapters(), 22);
    cubit->toggleChapter("quant-1");
    cubit->setMains(true);
    EXPECT_TRUE(state().syllabusLoading);
    advance(StudyPlannerRepository::syllabusWaitMs);
    EXPECT_EQ(state().totalChapters(), 28);
    // A reload keeps the choices that the new syllabus still contains.
    EXPECT_EQ(state().selectedChapters, QSet<QString>{"quant-1"});
    cubit->toggleChapter("quant-6");
    EXPECT_EQ(state().selectedCount(), 2);
    cubit->setMains(false);
    advance(StudyPlannerRepository::syllabusWaitMs);
    EXPECT_EQ(state().totalChapters(), 22);
    EXPECT_EQ(state().selectedChapters, QSet<QString>{"quant-1"}) << "the mains-only chapter goes with its syllabus";

    // Reveals a subject first, so that the check below has something to see cleared.
    cubit->toggleRevealed("quant");
    cubit->selectExam(exam("rrb-ntpc"));
    // Checked before the clock moves: the old choices go at the moment of the change, not when the
    // new syllabus arrives. The expanded subjects are filled again only with that answer.
    EXPECT_TRUE(state().selectedChapters.isEmpty());
    EXPECT_TRUE(state().expandedSubjects.isEmpty());
    EXPECT_TRUE(state().revealedSubjects.isEmpty());
    advance(StudyPlannerRepository::syllabusWaitMs);
    EXPECT_EQ(state().expandedSubjects, (QSet<QString>{"quant", "reasoning", "english", "gs"}));
    // Taken before the call, so that a load started by setMains would show as one more pending
    // wait.
    const int pending = clock.pendingCount();
    cubit->setMains(true);
    EXPECT_FALSE(state().mains);
    EXPECT_FALSE(state().syllabusLoading);
    EXPECT_EQ(clock.pendingCount(), pending) << "no syllabus load for a single-stage exam";
}

// The first answer is due after syllabusWaitMs and the second 100 ms later. The chapter counts
// differ, 28 against 22, so the final count tells which answer was kept.
TEST_F(PlannerCubitTest, TheLastOfTwoQuickExamChangesWins)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    cubit->setMains(true);
    advance(StudyPlannerRepository::syllabusWaitMs);
    ASSERT_EQ(state().totalChapters(), 28);
    cubit->selectExam(exam("ssc-chsl")); // keeps mains: 28 chapters
    advance(100);
    cubit->selectExam(exam("up-police")); // single stage: 22
    advance(StudyPlannerRepository::syllabusWaitMs - 100);
    EXPECT_TRUE(state().syllabusLoading) << "the first answer was dropped";
    advance(100);
    EXPECT_FALSE(state().syllabusLoading);
    EXPECT_EQ(state().totalChapters(), 22);
    EXPECT_EQ(state().exam->id, "up-police");
}

TEST_F(PlannerCubitTest, ShortListOfAnUnrevealedSubject)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    cubit->setMains(true);
    advance(StudyPlannerRepository::syllabusWaitMs);
    // A copy, because the state's own syllabus may be replaced while the test goes on toggling.
    const PlannerSubject quant = state().syllabus[0];
    auto ids = [&] {
        QStringList out;
        for (const PlannerChapter &c : state().visibleChaptersOf(quant)) out << c.id;
        return out;
    };
    // The short list holds the chosen chapters and the first four unchosen ones, in syllabus
    // order. With quant-5 chosen, 0 to 3 fill the four places; once quant-1 is chosen too, its
    // place passes to quant-4.
    EXPECT_EQ(ids(), (QStringList{"quant-0", "quant-1", "quant-2", "quant-3"}));
    cubit->toggleChapter("quant-5");
    EXPECT_EQ(ids(), (QStringList{"quant-0", "quant-1", "quant-2", "quant-3", "quant-5"}));
    cubit->toggleChapter("quant-1");
    EXPECT_EQ(ids(), (QStringList{"quant-0", "quant-1", "quant-2", "quant-3", "quant-4", "quant-5"}));
    cubit->toggleRevealed("quant");
    EXPECT_EQ(ids().size(), 10);
    cubit->selectAll(true);
    EXPECT_TRUE(state().allSelected());
    cubit->selectAll(false);
    EXPECT_EQ(state().selectedCount(), 0);
}

TEST_F(PlannerCubitTest, CreateStoresThePlanAndBackKeepsTheChoices)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    cubit->setDays(30);
    const QString id = createPlan({"quant-1", "gs-5"});
    ASSERT_FALSE(id.isEmpty());
    EXPECT_FALSE(state().creating);
    const auto stored = repository->getPlan(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *state().createdPlan);
    EXPECT_EQ(stored->days, 30);
    // Created at 10:00, yet the plan starts at midnight, so its days line up with calendar days.
    EXPECT_EQ(stored->startDate, QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    cubit->backToBuild();
    EXPECT_FALSE(state().createdPlan);
    EXPECT_EQ(state().days, 30);
    EXPECT_EQ(state().selectedChapters, (QSet<QString>{"quant-1", "gs-5"}));
}

// A plan still being made when the store closes or a sign-out empties it is
// the last student's: it is not stored, and the creation says so.
TEST_F(PlannerCubitTest, APlanFinishedAfterTheStoreClosedOrWasEmptiedIsNotStored)
{
    for (const bool signedOut : {false, true}) {
        SCOPED_TRACE(signedOut ? "signed out" : "store closed");
        ASSERT_NO_FATAL_FAILURE(loadBuilder());
        cubit->toggleChapter("quant-1");
        // Empty until the creation returns, so a creation that never finishes is told apart from
        // one that answers false.
        std::optional<bool> created;
        auto run = [&]() -> QCoro::Task<> { created = co_await cubit->createPlan(); };
        auto running = run();
        ASSERT_TRUE(state().creating);
        if (signedOut) {
            service->clearAll();
        } else {
            // Reopening gives a new service, so the pointer is replaced as well; clearAll above
            // leaves the same service in use.
            ObjectBoxService::resetInstance();
            service = store_test::waitTask(ObjectBoxService::init());
        }
        advance(StudyPlannerRepository::createWaitMs);
        EXPECT_EQ(created, std::optional<bool>(false));
        EXPECT_FALSE(state().creating);
        EXPECT_FALSE(state().createdPlan);
        EXPECT_EQ(obx::Box<StudyPlanEntity>(service->store()).count(), 0);
        EXPECT_EQ(obx::Box<StudyPlanTaskEntity>(service->store()).count(), 0);

        // The next round needs a cache on the current service, with a repository and a cubit built
        // on it in that order. The new cubit also has nothing chosen, so toggling quant-1 selects
        // it again instead of clearing it.
        cache.emplace(*service);
        repository = std::make_shared<StudyPlannerRepository>(*cache, clock);
        cubit = std::make_unique<StudyPlannerCubit>(repository);
    }
}

TEST_F(PlannerCubitTest, FollowingAPlanThroughTheStore)
{
    ASSERT_NO_FATAL_FAILURE(loadBuilder());
    cubit->setDays(7);
    const QString id = createPlan({"quant-1", "reasoning-3"}); // 9 tasks over 7 days: 2 a day, day 6 and 7 empty
    // Two calendar days after the start, so day 3 is current and days 1 and 2 count as missed.
    clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    openPlan(id);
    ASSERT_EQ(state().status, StudyPlannerStatus::ready);
    EXPECT_EQ(state().selectedDay, 1) << "a plan always opens on day 1";
    EXPECT_EQ(state().progress->currentDay, 3);
    EXPECT_EQ(state().missedDays(), 2);
    ASSERT_EQ(state().tasks.size(), 2);
    EXPECT_FALSE(state().canCompleteDay());

    // Loops over a copy, because each delivered tick changes the list held in the state. The
    // lookup below goes by equality and finds the task only while the state still holds it
    // unticked.
    for (const PlannerTask &t : QList<PlannerTask>(state().tasks)) {
        cubit->toggleTask(t);
        EXPECT_FALSE(state().tasks[state().tasks.indexOf(t)].done) << "the page sets nothing ahead of the store";
        deliverPosted();
    }
    EXPECT_TRUE(state().allTasksDone());
    EXPECT_TRUE(state().canCompleteDay());
    bool completed = false;
    auto run = [&]() -> QCoro::Task<> { completed = co_await cubit->completeDay(); };
    auto running = run();
    EXPECT_TRUE(state().completing);
    advance(StudyPlannerRepository::completeWaitMs);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(state().isSelectedDayComplete());
    // Day 1 is now complete, although late, which leaves only day 2 missed.
    EXPECT_EQ(state().missedDays(), 1);
    EXPECT_FALSE(state().canCompleteDay()) << "a day is completed once";
    cubit->toggleTask(state().tasks[0]);
    deliverPosted();
    EXPECT_TRUE(state().isSelectedDayComplete()) << "unticking keeps a completed day complete";

    cubit->selectDay(7);
    deliverPosted();
    EXPECT_EQ(state().selectedDay, 7);
    EXPECT_TRUE(state().tasks.isEmpty());
    EXPECT_FALSE(state().canCompleteDay()) << "an empty day stays locked";
    // Days outside 1 to 7 are ignored and the selection stays where it was.
    cubit->selectDay(8);
    cubit->selectDay(0);
    EXPECT_EQ(state().selectedDay, 7);
    EXPECT_NEAR(state().progressFraction(), 1.0 / 7, 1e-9);
    // Seven days less the current day 3 leaves 4, so today is not counted as left.
    EXPECT_EQ(state().daysLeft(), 4);
    EXPECT_EQ(state().statusOf(1), PlannerDayStatus::done);
    EXPECT_EQ(state().statusOf(2), PlannerDayStatus::missed);
    EXPECT_EQ(state().statusOf(3), PlannerDayStatus::today);
    EXPECT_EQ(state().statusOf(4), PlannerDayStatus::upcoming);

    // Opening an unknown id also drops the plan that was open before.
    openPlan("local-404");
    EXPECT_EQ(state().status, StudyPlannerStatus::error);
    EXPECT_EQ(state().errorMessage, "This plan is no longer on this device.");
    EXPECT_FALSE(state().plan);
}

TEST_F(PlannerCubitTest, ACopyClearsOnlyWhatItNames)
{
    StudyPlannerState s;
    s.exam = PlannerExam{"x", "X", true};
    s.plan = StudyPlan{};
    s.days = 30;
    const StudyPlannerState kept = s.copyWith({.days = 40});
    EXPECT_TRUE(kept.exam);
    EXPECT_TRUE(kept.plan);
    // An empty optional that is passed by name is a value to set, so it clears the field. A field
    // left out is kept.
    const StudyPlannerState cleared = s.copyWith({.exam = std::optional<PlannerExam>(), .plan = std::optional<StudyPlan>()});
    EXPECT_FALSE(cleared.exam);
    EXPECT_FALSE(cleared.plan);
    EXPECT_EQ(cleared.days, 30);
    EXPECT_NE(cleared, s);
    EXPECT_EQ(s.copyWith({}), s);
}

// Dates of plan days are calendar days: a plan started in Berlin before the
// spring change still has its day 3 on the third calendar day.
TEST_F(PlannerCubitTest, DatesOfDaysAcrossTheClockChange)
{
    // Set before any date is built, because local date-times are resolved in the zone in force.
    planner_test::Zone berlin("Europe/Berlin");
    StudyPlannerState s;
    s.plan = StudyPlan{};
    s.plan->days = 30;
    s.plan->startDate = QDateTime(QDate(2027, 3, 27), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    // 28 March is 23 hours long here, so 48 hours after the start would be 01:00 on the 29th, not
    // midnight.
    EXPECT_EQ(s.dateOf(3, now), QDateTime(QDate(2027, 3, 29), QTime(0, 0)));
    // Day 30 is 29 days after 27 March, which is 25 April. The days just outside that range have
    // no number.
    EXPECT_EQ(s.endDate(now).date(), QDate(2027, 4, 25));
    EXPECT_EQ(s.dayOn(QDate(2027, 3, 29)), 3);
    EXPECT_EQ(s.dayOn(QDate(2027, 3, 26)), std::nullopt);
    EXPECT_EQ(s.dayOn(QDate(2027, 4, 26)), std::nullopt);
    EXPECT_EQ(s.dayOn(QDate(2027, 4, 25)), 30);
    StudyPlannerState none;
    // Without a plan there is no start to count from, so the given time comes back unchanged.
    EXPECT_EQ(none.dateOf(4, now), now);
    EXPECT_EQ(none.dayOn(QDate(2027, 3, 29)), std::nullopt);
}

TEST_F(PlannerCubitTest, NothingChangesOnceClosed)
{
    // Calls the cubit directly, since the helper of the same name waits for a ready state. The
    // signal is connected only after this, so the change to loading is not counted.
    cubit->loadBuilder();
    int announced = 0;
    QObject::connect(cubit.get(), &StudyPlannerCubit::stateChanged, [&] { ++announced; });
    cubit->close();
    advance(StudyPlannerRepository::examsWaitMs);
    advance(StudyPlannerRepository::syllabusWaitMs);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(state().status, StudyPlannerStatus::loading);
}

} // namespace planner_cubit_test
