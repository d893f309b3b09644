// The builder's and the ready view's texts and rows, and the days stepper's
// hold, over the real state holder and store on a clock the test moves.
#include "../objectbox/store_fixture.h"
#include "screens/study_planner/planner_look.h"
#include "screens/study_planner/study_planner_screen_state.h"

#include <gtest/gtest.h>

namespace planner_screen_state_test {

using store_test::deliverPosted;

// Drives a real screen state, cubit and repository over the fixture's cache, with time moved by
// hand, and checks the strings, row maps and day counts that the screen state hands out. Each test
// starts from a page already at "ready", acts through the screen's own calls and reads the result
// back. Whatever waits on the repository or a timer shows only after advance(), so an action that
// loads something needs its wait first. The last test builds a second page that opens the store by
// itself.
class PlannerScreenStateTest : public store_test::LocalCacheTest {
protected:
    void SetUp() override
    {
        LocalCacheTest::SetUp();
        // Ten in the morning local time, converted to UTC, so the local day is 15 December in
        // whichever zone the test runs; the ready view's start date relies on it.
        clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)).toUTC());
        screen = std::make_unique<StudyPlannerScreenState>();
        screen->adopt(std::make_unique<StudyPlannerCubit>(std::make_shared<StudyPlannerRepository>(*cache, clock)));
        // Two separate steps: the exams' wait runs out and its result is delivered before the
        // syllabus's wait is counted.
        advance(StudyPlannerRepository::examsWaitMs);
        advance(StudyPlannerRepository::syllabusWaitMs);
        ASSERT_EQ(screen->status(), "ready");
    }
    void TearDown() override
    {
        // The repository was built on a reference to the cache, so the screen goes before the base
        // class tears down.
        screen.reset();
        LocalCacheTest::TearDown();
    }
    void advance(qint64 ms)
    {
        // Moving the clock only makes timers due; what they post has to be delivered before a test
        // can see it.
        clock.advance(ms);
        deliverPosted();
    }
    QVariantMap row(const QString &key) const
    {
        for (const QVariant &r : screen->chapterRows())
            if (r.toMap().value("key") == key) return r.toMap();
        // A missing key gives an empty map, so value() on it is an invalid QVariant rather than a
        // failure. That is how a test checks that a row is hidden.
        return {};
    }
    QStringList keys() const
    {
        QStringList out;
        for (const QVariant &r : screen->chapterRows()) out << r.toMap().value("key").toString();
        return out;
    }

    // Declared before the screen, and so destroyed after it, since the repository is built on this
    // clock.
    ManualClock clock;
    std::unique_ptr<StudyPlannerScreenState> screen;
};

TEST_F(PlannerScreenStateTest, SubjectCardsAndFooter)
{
    EXPECT_EQ(screen->footerTitle(), "0 chapters selected");
    EXPECT_EQ(row("s:quant").value("caption"), "6 chapters available");
    EXPECT_EQ(row("c:quant-0").value("counts"), "4 videos · 2 PDFs · 1 test");
    EXPECT_EQ(row("l:quant").value("name"), "View 2 more chapters");
    EXPECT_TRUE(row("l:quant").value("last").toBool()) << "the link closes the subject's card";
    EXPECT_EQ(row("c:english-3").value("last"), true) << "english shows all four: no link";
    EXPECT_TRUE(row("l:english").isEmpty());
    EXPECT_EQ(screen->selectAllLabel(), "Select all");

    screen->toggleChapter("quant-1");
    EXPECT_EQ(screen->footerTitle(), "1 chapter selected");
    EXPECT_EQ(row("s:quant").value("caption"), "1 of 6 chapters selected");

    screen->setMains(true);
    advance(StudyPlannerRepository::syllabusWaitMs);
    // Four chapters stay in view: 6 in all left 2 behind the link, and with mains 9 leave 5.
    EXPECT_EQ(row("l:quant").value("name"), "View 5 more chapters");
    EXPECT_EQ(row("c:quant-6").value("mains"), QVariant()) << "hidden until revealed";
    screen->toggleRevealed("quant");
    EXPECT_EQ(row("c:quant-6").value("mains"), true);
    EXPECT_EQ(row("l:quant").value("name"), "Show fewer chapters");

    screen->toggleExpanded("quant");
    EXPECT_EQ(keys().first(), "s:quant");
    EXPECT_EQ(keys().at(1), "s:reasoning") << "a collapsed subject shows its head line only";
    EXPECT_TRUE(row("s:quant").value("last").toBool());

    // One chapter is still selected here, and a partial selection is completed by the first
    // toggle, not cleared.
    screen->toggleSelectAll();
    EXPECT_EQ(screen->selectAllLabel(), "Clear all");
    EXPECT_EQ(screen->footerTitle(), "28 chapters selected");
    screen->toggleSelectAll();
    EXPECT_EQ(screen->footerTitle(), "0 chapters selected");
}

TEST_F(PlannerScreenStateTest, ExamSheetRowsAndLooks)
{
    QStringList initials, stages;
    for (const QVariant &r : screen->examRows()) {
        initials << r.toMap().value("initials").toString();
        stages << r.toMap().value("stage").toString();
    }
    EXPECT_EQ(initials, (QStringList{"SC", "SC", "RN", "UP", "BP"}));
    EXPECT_EQ(stages.at(0), "Tier 1 and Tier 2");
    EXPECT_EQ(stages.at(2), "Single stage");
    EXPECT_EQ(PlannerLook::initials("Banking"), "B");
    // Two spaces in a row: the second word adds no letter.
    EXPECT_EQ(PlannerLook::initials("Bank  PO"), "B");

    screen->selectExam("rrb-ntpc");
    EXPECT_EQ(screen->mainsSubtitle(), "This exam has a single stage");
    EXPECT_FALSE(screen->examHasMains());
    // With a single-stage exam the request is ignored, and mains stays off.
    screen->setMains(true);
    EXPECT_FALSE(screen->mains());

    struct Case {
        const char *name;
        int index;
        const char *family;
    };
    // A known name decides the family whatever its index: Maths at 3 is amber. An unknown name
    // goes by index, so Hindi is amber at 4 and green at 5.
    for (const Case c : {Case{"Quantitative Aptitude", 3, "amber"}, Case{"English", 0, "green"}, Case{"Reasoning", 0, "violet"},
                         Case{"General Awareness", 0, "blue"}, Case{"Static GK", 0, "blue"}, Case{"gk", 2, "blue"},
                         Case{"Maths", 3, "amber"}, Case{"Hindi", 4, "amber"}, Case{"Hindi", 5, "green"}, Case{"Sanskrit", 7, "blue"}})
        EXPECT_EQ(PlannerLook::subjectLook(c.name, c.index).family, c.family) << c.name << " " << c.index;
    EXPECT_EQ(PlannerLook::tile("green", false), QColor("#EAF6EE"));
    // QColor keeps its channels as integers, so 0.18 comes back only approximately.
    EXPECT_NEAR(PlannerLook::tile("amber", true).alphaF(), 0.18, 0.01);
}

TEST_F(PlannerScreenStateTest, HoldingPlusRepeatsUpToTheBound)
{
    screen->clickDays(-1);
    EXPECT_EQ(screen->days(), 59);
    StudyPlannerCubit &cubit = *screen->cubit();
    cubit.setDays(995);
    screen->pressDays(1);
    advance(StudyPlannerScreenState::holdMs - 1);
    EXPECT_EQ(screen->days(), 995) << "a short press is a tap";
    advance(1);
    EXPECT_EQ(screen->days(), 996);
    // Ten repeats fall due but four are enough, 996 to 1000; the rest must not pass the bound.
    advance(StudyPlannerScreenState::repeatMs * 10);
    EXPECT_EQ(screen->days(), 1000);
    EXPECT_FALSE(screen->canMore());
    screen->releaseDays();
    screen->clickDays(1);
    EXPECT_EQ(screen->days(), 1000);
    screen->clickDays(-1);
    EXPECT_EQ(screen->days(), 999) << "the release's click steps not again, the next tap does";

    screen->pressDays(-1);
    // One step when the hold is reached and one at the first repeat: 999, 998, 997.
    advance(StudyPlannerScreenState::holdMs + StudyPlannerScreenState::repeatMs);
    EXPECT_EQ(screen->days(), 997);
    screen->releaseDays();
    advance(StudyPlannerScreenState::repeatMs * 5);
    EXPECT_EQ(screen->days(), 997) << "released: the repeat stopped";

    // Seven is the lower bound, so a press on minus has nothing to do.
    cubit.setDays(7);
    screen->pressDays(-1);
    advance(StudyPlannerScreenState::holdMs * 2);
    EXPECT_EQ(screen->days(), 7);
    EXPECT_EQ(clock.pendingCount(), 0) << "an inert button starts no timer";
}

TEST_F(PlannerScreenStateTest, ReadyViewTexts)
{
    screen->setMains(true);
    advance(StudyPlannerRepository::syllabusWaitMs);
    // quant-6 exists only once the mains syllabus has loaded. It is chosen by id, though its row
    // is still behind the link.
    for (const char *id : {"quant-1", "quant-6"}) screen->toggleChapter(id);
    screen->toggleInclude("video");
    screen->createPlan();
    advance(StudyPlannerRepository::createWaitMs);
    ASSERT_TRUE(screen->hasCreatedPlan());
    EXPECT_EQ(screen->readySummary(), "SSC CGL · Custom plan · 60 days · MAINS");
    EXPECT_EQ(screen->readyStarts(), "Starts Tue, 15 Dec, 2026");
    QStringList labels, values;
    for (const QVariant &r : screen->readyStats()) {
        labels << r.toMap().value("label").toString();
        values << r.toMap().value("value").toString();
    }
    EXPECT_EQ(labels, (QStringList{"Chapters", "PDFs", "Tests", "Daily effort"})) << "no video tasks, no Videos line";
    EXPECT_EQ(values, (QStringList{"2", "3", "3", "~3 min / day"}));
    ASSERT_EQ(screen->readyTasks().size(), 1);
    EXPECT_EQ(screen->readyTasks()[0].toMap().value("word"), "PDF");
    EXPECT_EQ(screen->readyTasks()[0].toMap().value("meta"), "20 min · 24 pages · Quantitative Aptitude");
    EXPECT_EQ(StudyPlannerScreenState::effortText(0), "—");
    EXPECT_EQ(StudyPlannerScreenState::effortText(95), "~95 min / day");

    // Going back drops the created plan but keeps the selection it was made from.
    screen->backToBuild();
    EXPECT_FALSE(screen->hasCreatedPlan());
    EXPECT_EQ(screen->footerTitle(), "2 chapters selected");
}

} // namespace planner_screen_state_test

namespace planner_screen_state_test {

// A store that cannot open leaves the page a note with Back, not a spinner.
TEST_F(PlannerScreenStateTest, AStoreThatCannotOpenIsSaid)
{
    ObjectBoxService::resetInstance();
    // /dev/null is a device, not a directory, so no store can be created beneath it.
    ObjectBoxService::setDirectoryOverride(QStringLiteral("/dev/null/objectbox"));
    StudyPlannerScreenState page;
    page.componentComplete();
    // The opening runs in real time, not on the manual clock, so this waits in the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.storeFailed(); }, 20000));
    EXPECT_FALSE(page.started());
    ObjectBoxService::setDirectoryOverride(storeDir());
}

} // namespace planner_screen_state_test
