// The study planner in the whole program: opened by its path, a plan built
// by pointer and keyboard, created, shown ready, followed on its own page
// for a day, and back to the builder with every choice before a second
// back leaves.
#include "support/program_fixture.h"

#include "core/router/app_router.h"
#include "screens/study_planner/study_plan_detail_screen_state.h"
#include "screens/study_planner/study_planner_screen_state.h"

#include <QTest>

namespace planner_road_test {

class PlannerRoad : public program_fixture::ProgramTest {
protected:
    StudyPlannerScreenState *holder() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<StudyPlannerScreenState *>() : nullptr;
    }
    void openPlanner()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/study-planner")));
        ASSERT_TRUE(arrive(QStringLiteral("StudyPlannerRoute")));
        ASSERT_TRUE(waitUntil([&] { return holder() && holder()->status() == "ready" && !holder()->syllabusLoading(); }));
    }
    QString focusedName() const
    {
        return view->activeFocusItem() ? view->activeFocusItem()->objectName() : QString();
    }
    StudyPlanDetailScreenState *plan() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<StudyPlanDetailScreenState *>() : nullptr;
    }
    // From the ready view: day 1 ticked and completed, the calendar by
    // keyboard and by pointer, day 3 picked, and back to the ready view.
    void followDayOne()
    {
        ASSERT_TRUE(tapUntil(find(QStringLiteral("plannerStartDay1")),
                             [] { return appRouter().currentRouteName() == "StudyPlanDetailRoute"; }));
        ASSERT_TRUE(arrive(QStringLiteral("StudyPlanDetailRoute")));
        ASSERT_TRUE(waitUntil([&] { return plan() && plan()->status() == "ready" && plan()->taskCount() == 1; }));
        StudyPlanDetailScreenState *page = plan();
        EXPECT_EQ(page->title(), "Bank PO · Custom plan");
        QQuickItem *task = find(QStringLiteral("planTask_quant-0-v1"));
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(tapUntil(task, [&] { return page->doneCount() == 1; }));
        QQuickItem *complete = find(QStringLiteral("planComplete"));
        ASSERT_TRUE(tapUntil(complete, [&] { return page->footerLook() == "complete"; }));
        EXPECT_EQ(page->footerCaption(), "Day 1 is done. See you tomorrow!");
        grabThemes(QStringLiteral("study_planner"), QStringLiteral("plan_day"), {400, 1300});

        // The arrows walk the day strip with the ring in sight; Enter picks.
        ASSERT_TRUE(tabTo(QStringLiteral("planDay_1")));
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(ringed(QStringLiteral("planDay_2"))) << focusedName().toStdString();
        QTest::keyClick(view.get(), Qt::Key_Left);
        QTest::keyClick(view.get(), Qt::Key_Left);
        EXPECT_TRUE(ringed(QStringLiteral("planDay_1"))) << "no day before the first";
        EXPECT_EQ(page->selectedDay(), 1) << "moving the ring picks nothing";

        // The sheet by keyboard: Enter on Calendar opens it, Escape closes it.
        ASSERT_TRUE(tabTo(QStringLiteral("planCalendar")));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QQuickItem *sheet = find(QStringLiteral("planCalendarSheet"), view->contentItem());
        ASSERT_NE(sheet, nullptr);
        QQuickItem *title = find(QStringLiteral("planCalendarTitle"), view->contentItem());
        EXPECT_EQ(title->property("text").toString(),
                  QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM yyyy")));
        grabThemes(QStringLiteral("study_planner"), QStringLiteral("calendar"), {400, 1300});
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("planCalendarSheet"), view->contentItem(), 0); }));
        EXPECT_EQ(appRouter().currentRouteName(), "StudyPlanDetailRoute");

        // Day 3 from the calendar: the sheet closes, the day shows, the strip moves to it.
        ASSERT_TRUE(tapUntil(find(QStringLiteral("planCalendar")),
                             [&] { return find(QStringLiteral("planCalendarSheet"), view->contentItem(), 0) != nullptr; }));
        // Over a month's last two days, day 3 is in the next month: the
        // student turns the calendar to it.
        if (!find(QStringLiteral("planCalendarDay_3"), view->contentItem(), 0))
            ASSERT_TRUE(tapUntil(find(QStringLiteral("planCalendarNext"), view->contentItem()),
                                 [&] { return find(QStringLiteral("planCalendarDay_3"), view->contentItem(), 0) != nullptr; }));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("planCalendarDay_3"), view->contentItem()),
                             [&] { return page->selectedDay() == 3; }));
        ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("planCalendarSheet"), view->contentItem(), 0); }));
        QQuickItem *strip = find(QStringLiteral("planDayStrip"));
        ASSERT_NE(strip, nullptr);
        const double target = StudyPlanDetailScreenState::stripTarget(3, 1e9) - 16;
        ASSERT_TRUE(waitUntil([&] { return qAbs(strip->property("contentX").toDouble() - target) < 0.5; }))
            << strip->property("contentX").toDouble();
        EXPECT_EQ(page->heading(), "Day 3 tasks");

        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("StudyPlannerRoute")));
    }
    // The keyboard is on the named item, its focus ring showing.
    bool ringed(const QString &name) const
    {
        QQuickItem *item = view->activeFocusItem();
        return item && item->objectName() == name && item->property("visualFocus").toBool();
    }
    // Tab until the keyboard is on the named item.
    bool tabTo(const QString &name, int most = 60)
    {
        for (int i = 0; i < most && focusedName() != name; ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
        return focusedName() == name;
    }
};

TEST_F(PlannerRoad, BuildCreateAndComeBackToTheChoices)
{
    ASSERT_NO_FATAL_FAILURE(openPlanner());
    StudyPlannerScreenState *planner = holder();
    QQuickItem *create = find(QStringLiteral("plannerCreate"));
    ASSERT_NE(create, nullptr);
    EXPECT_NEAR(create->opacity(), 0.35, 0.01) << "nothing chosen: the button is inert";
    grabThemes(QStringLiteral("study_planner"), QStringLiteral("builder"), {400, 1300});

    // The exam sheet by keyboard: Enter on the pill opens it, Escape closes it, Enter picks.
    QQuickItem *pill = find(QStringLiteral("plannerExamPill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->property("semanticLabel").toString(), "Exam, SSC CGL");
    ASSERT_TRUE(tabTo(QStringLiteral("plannerExamPill")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(find(QStringLiteral("plannerExamSheet"), view->contentItem()), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("plannerExamSheet"), view->contentItem(), 0); }));
    EXPECT_EQ(appRouter().currentRouteName(), "StudyPlannerRoute") << "Escape closed the sheet, not the page";
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "plannerExamPill"; }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(find(QStringLiteral("plannerExamSheet"), view->contentItem()), nullptr);
    ASSERT_TRUE(waitUntil([&] { return focusedName().startsWith("plannerExam_"); }));
    ASSERT_TRUE(tabTo(QStringLiteral("plannerExam_bank-po"), 8));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return planner->examName() == "Bank PO" && !planner->syllabusLoading(); }));

    // The stepper, a content kind and a chapter by keyboard.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("plannerExamSheet"), view->contentItem(), 0); }));
    ASSERT_TRUE(tabTo(QStringLiteral("plannerMoreDays")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(planner->days(), 61);
    ASSERT_TRUE(tabTo(QStringLiteral("plannerMains")));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return planner->mains() && !planner->syllabusLoading(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("plannerInclude_test")));
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_FALSE(planner->includedKinds().contains("test"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(planner->includedKinds().contains("test"));
    ASSERT_TRUE(tabTo(QStringLiteral("plannerChapter_quant-0")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return planner->footerTitle() == "1 chapter selected"; }));
    // The arrows walk the chapter rows with the ring in sight.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_TRUE(ringed(QStringLiteral("plannerChapter_quant-1"))) << focusedName().toStdString();
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_TRUE(ringed(QStringLiteral("plannerSubject_quant"))) << focusedName().toStdString();

    // A chapter and a subject by pointer.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("plannerChapter_quant-1")),
                         [&] { return planner->footerTitle() == "2 chapters selected"; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("plannerReveal_quant")), [&] {
        return find(QStringLiteral("plannerChapter_quant-9"), nullptr, 0) != nullptr;
    }));
    EXPECT_EQ(planner->estimate(), "~12 tasks over 61 days");

    ASSERT_TRUE(tapUntil(find(QStringLiteral("plannerCreate")), [&] { return planner->hasCreatedPlan(); }));
    QQuickItem *summary = find(QStringLiteral("plannerReadySummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->property("text").toString(), "Bank PO · Custom plan · 61 days · MAINS");
    EXPECT_NE(find(QStringLiteral("plannerStartDay1")), nullptr);
    grabThemes(QStringLiteral("study_planner"), QStringLiteral("ready"), {400, 1300});
    ASSERT_NO_FATAL_FAILURE(followDayOne());
    EXPECT_TRUE(planner->hasCreatedPlan()) << "the plan's page leaves the ready view as it was";

    // Back on the ready view is the builder again, with every choice.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !planner->hasCreatedPlan(); }));
    EXPECT_EQ(appRouter().currentRouteName(), "StudyPlannerRoute");
    EXPECT_EQ(planner->footerTitle(), "2 chapters selected");
    EXPECT_EQ(planner->days(), 61);
    EXPECT_TRUE(planner->mains());
    EXPECT_NE(find(QStringLiteral("plannerBuildView")), nullptr);
    ASSERT_TRUE(tapUntil(find(QStringLiteral("plannerBack")),
                         [&] { return appRouter().currentRouteName() != "StudyPlannerRoute"; }));
}

} // namespace planner_road_test
