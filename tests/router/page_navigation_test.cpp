/*
 * Checks how a page name or page value plus a loosely typed payload becomes a route on the router,
 * and how opening a test or its solutions settles on a layout. The fixture replaces the global
 * hooks with recorders, so a call travels from PageNavigation through the launcher to
 * TestLayoutLaunch and ends in a route, a recorded sheet title or a refusal. The tests then
 * compare the return value with the router stack, because the two can differ. Hooks, pending
 * navigation and the layout prompt are shared by the whole process, so each piece of state has to
 * be reset or finished before the next test or case.
 */
#include "router_fixture.h"

#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/navigation/layout_choice_prompt.h"
#include "utils/navigation/pages.h"
#include "utils/navigation/test_layout_launch.h"

#include <QCoro/QCoroTimer>
#include <QTest>

namespace {

// Records what the hooks report and holds back the sheet's callback, so a test decides when, and
// whether, a layout is picked. The hook lambdas capture this, which ties their useful life to one
// fixture object.
class PageNavigationTest : public RouterTest {
protected:
    void SetUp() override
    {
        RouterTest::SetUp();
        // These screens all load the same blank page, so the tests judge a launch by its route
        // name and the properties passed to it, not by what the screen shows.
        for (const char *screen : {"TestSeriesListScreen", "GeneralInstructionsScreen", "NewGeneralInstructionsScreen",
                                   "StartTestScreenTestRanking", "NewTestRankingStartTestScreen",
                                   "TestSolutionScreen", "NewTestSolutionScreen"})
            ScreenRegistry::instance().registerScreen(QString::fromLatin1(screen), QUrl(QStringLiteral("qrc:/blank.qml")));
        router().start();
        // The stack starts with this single route, so one page opened on top gives a depth of 2,
        // the number several tests rely on.
        router().replace(MainRouteNew());
        PageNavigation::hooks().courseClick = [this](const QString &id, const QString &source) {
            clicks.append(id + QLatin1Char('/') + source);
        };
        // As the program installs it: a test from a link goes through the launcher.
        PageNavigation::hooks().startTest = &ZvTestLauncher::startFromLink;
        // The sheet is never answered here: the callback is only stored. A test that leaves it
        // alone plays a dismissed sheet, and one that calls pick(0) or pick(1) plays a tap on the
        // first or second option.
        TestLayoutLaunch::hooks().showSheet = [this](const InterfaceSheet &sheet, std::function<void(int)> pick) {
            sheets.append(sheet.title);
            this->pick = std::move(pick);
        };
        TestLayoutLaunch::hooks().testStarted = [this](const QString &testId, const QString &, const std::optional<QString> &) {
            started.append(testId);
        };
    }
    void TearDown() override
    {
        // The hooks outlive the fixture and their lambdas hold its address. Left installed, the
        // next launch in the process would write into a destroyed object.
        PageNavigation::hooks() = {};
        TestLayoutLaunch::hooks() = {};
        pending_navigation::clear();
        RouterTest::TearDown();
    }

    QStringList clicks;
    QStringList sheets;
    QStringList started;
    // Stays callable after use, so a test can take both options in turn from one recorded sheet.
    std::function<void(int)> pick;
};

// Wraps the text as a plain string value, so the reader has to parse it itself, in contrast to
// payloads passed as a ready QVariantMap.
QVariant jsonText(const char *text) { return QString::fromUtf8(text); }

} // namespace

TEST(PayloadReaders, TolerantValues)
{
    // The reader takes strict JSON, loose JSON with bare keys and single quotes, maps, numbers and
    // bare text. Bare text is the reference itself once trimmed, so "  c42 " gives "c42", while
    // text that opens like an object but cannot be parsed gives an empty result instead of the raw
    // text. The double 42.0 must come out as "42", without a fraction.
    const struct {
        QVariant value;
        const char *field;
        const char *expected;
    } cases[] = {
        {jsonText(R"({"id": 7, "title": "Maths"})"), "id", "7"},
        {jsonText(R"({"id": 7, "title": "Maths"})"), "title", "Maths"},
        {jsonText("{id: 7, title: 'Maths'}"), "id", "7"},
        {jsonText("{id: 7, title: 'Maths'}"), "title", "Maths"},
        {jsonText(R"({"name": "x"})"), "id", ""},
        {jsonText("  c42 "), "id", "c42"},
        {QVariant(42), "id", "42"},
        {QVariant(42.0), "id", "42"},
        {QVariantMap{{QStringLiteral("id"), 5}}, "id", "5"},
        {QVariant(), "id", ""},
        {jsonText("{broken"), "id", ""},
    };
    // QString treats null and empty as equal here, so the cases with an empty expectation accept
    // either.
    for (const auto &c : cases)
        EXPECT_EQ(PageNavigation::refValue(c.value, QString::fromLatin1(c.field)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " " << c.field;

    // A flag is true for a real boolean or for the word in capitals as text. The number 1 does not
    // count, and a missing key reads as false.
    const QVariantMap flags{{QStringLiteral("a"), QStringLiteral("TRUE")}, {QStringLiteral("b"), 1},
                            {QStringLiteral("c"), true}};
    EXPECT_TRUE(PageNavigation::payloadFlag(flags, QStringLiteral("a")));
    EXPECT_FALSE(PageNavigation::payloadFlag(flags, QStringLiteral("b")));
    EXPECT_TRUE(PageNavigation::payloadFlag(flags, QStringLiteral("c")));
    EXPECT_FALSE(PageNavigation::payloadFlag(flags, QStringLiteral("missing")));

    // When both ids are present, practice_batch_id wins over id, giving "pb1" and not "x". The
    // next check shows id used as the fallback, under the camel case key and from a map.
    EXPECT_EQ(PageNavigation::studyPlanId({{QStringLiteral("study_plan"), jsonText(R"({"practice_batch_id": "pb1", "id": "x"})")}}),
              QStringLiteral("pb1"));
    EXPECT_EQ(PageNavigation::studyPlanId({{QStringLiteral("studyPlan"), QVariantMap{{QStringLiteral("id"), QStringLiteral("s2")}}}}),
              QStringLiteral("s2"));
    EXPECT_EQ(pagesText(Pages::StudyPlan), QStringLiteral("Pages.StudyPlan"));
}

TEST_F(PageNavigationTest, CourseByNameInAnyCase)
{
    // A pending page is set first so that the test can see the navigation call itself clear it.
    pending_navigation::set(Pages::Course, {});
    // Spaces around the name and its letter case are ignored, and the id is found under its snake
    // case key.
    EXPECT_TRUE(PageNavigation::navigateToPageByName(QStringLiteral("  COURSE "), {{QStringLiteral("course_id"), QStringLiteral("42")}}));
    const auto *args = router().top()->record.argsAs<NewBatchDetailsRouteArgs>();
    // argsAs is checked for null before use; stopping here keeps a wrong route from crashing the
    // lines below.
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(*args->courseId, QStringLiteral("42"));
    EXPECT_EQ(args->initialTabIndex, 0);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("42/DeepLink")});
    EXPECT_FALSE(pending_navigation::page().has_value());

    pending_navigation::set(Pages::Course, {});
    // Without a course id the call fails before any effect: the depth stays at 2 from the first
    // course and no second click is reported.
    EXPECT_FALSE(PageNavigation::navigateToPageByName(QStringLiteral("Course"), {}));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_FALSE(pending_navigation::page().has_value()) << "cleared after a failed call too";
    EXPECT_FALSE(PageNavigation::navigateToPageByName(QStringLiteral("nothing"), {}));
}

TEST_F(PageNavigationTest, ClassFlagsAndFailures)
{
    // The text "TRUE" turns isLive on, while the number 1 leaves isChat off, the same rule
    // payloadFlag follows.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::Class, {{QStringLiteral("classId"), QStringLiteral("k1")},
                                                              {QStringLiteral("isLiveClass"), QStringLiteral("TRUE")},
                                                              {QStringLiteral("isChatClass"), 1},
                                                              {QStringLiteral("classLink"), QStringLiteral("https://v/1")}}));
    const auto *args = router().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(*args->isLive);
    EXPECT_FALSE(args->isChat);
    EXPECT_EQ(*args->videoUrl, QStringLiteral("https://v/1"));

    // Comparing the whole list of names, not just the top, also catches a refused call that
    // replaced or removed a route.
    const QStringList before = names();
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::Class, {{QStringLiteral("class_name"), QStringLiteral("x")}}));
    EXPECT_EQ(names(), before) << "a class without its id opens nothing";

    // Channel ids are read more strictly than the references above: the number 12 is refused,
    // although refValue turns 42 into "42".
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::Channel, {{QStringLiteral("channelId"), 12}}));
    EXPECT_EQ(names(), before) << "a channel id that is no text opens nothing";
}

TEST_F(PageNavigationTest, ChannelGeneralAndSimplePages)
{
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::Channel, {{QStringLiteral("channelId"), QStringLiteral("c1")}}));
    // A second channel takes the place of the first instead of stacking on it, so the depth is
    // still 2 and only the id changes.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::Channel, {{QStringLiteral("channelId"), QStringLiteral("c2")}}));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_EQ(router().top()->record.argsAs<StandaloneDailyChatRouteArgs>()->channelId, QStringLiteral("c2"));

    EXPECT_FALSE(PageNavigation::navigateToPageByName(QStringLiteral("general"), {}));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("StandaloneDailyChatRoute"));
    // False does not always mean an untouched stack. By name, the general page left the channel on
    // top; by value, the call also returns false, yet the channel has given way to a second
    // MainRouteNew.
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::General, {}));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("MainRouteNew"), QStringLiteral("MainRouteNew")}));

    // These pages need nothing from the payload, so an empty one must be enough to open each
    // route.
    const QList<std::pair<Pages, const char *>> simple{
        {Pages::Library, "StandaloneLearnRoute"}, {Pages::Blog, "UpdatesRoute"},
        {Pages::ChapterTests, "PracticeTestsRoute"}, {Pages::Festora, "FestoraHubRoute"},
        {Pages::ReportedQuestions, "ReportedQuestionRoute"}, {Pages::StudyPlan, "PracticeBatchListRoute"},
        {Pages::Courses, "StandaloneCourseRoute"}, {Pages::Practice, "StandalonePracticeRoute"}};
    for (const auto &[page, route] : simple) {
        EXPECT_TRUE(PageNavigation::navigateToPage(page, {})) << route;
        EXPECT_EQ(router().currentRouteName(), QString::fromLatin1(route));
    }
    // Sectional tests are recognised by the view carried in the route arguments, so a check of the
    // route name alone would not be enough.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::SectionalTests, {}));
    EXPECT_EQ(router().top()->record.argsAs<PracticeTestsRouteArgs>()->view, PracticeTestsView::sectional);
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::TestJourneys, {}));

    // This page opens a registered screen by name, so its values are read from the built
    // properties and not from typed route arguments. Without a package id it is refused.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::TestSeries, {{QStringLiteral("package_id"), QStringLiteral("p9")}}));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("TestSeriesListScreen"));
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("testType")), QStringLiteral("test-series"));
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("isPyq")), false);
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::TestSeries, {}));
}

TEST_F(PageNavigationTest, TestPageStartsTheLayoutChoice)
{
    // A pattern that names one layout leaves nothing to choose, so the instructions open straight
    // away and no sheet is recorded.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::Test, {{QStringLiteral("testId"), QStringLiteral("t1")},
                                                             {QStringLiteral("pattern"), QStringLiteral("new")}}));
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("NewGeneralInstructionsScreen"));
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("testType")), QStringLiteral("test-series"));

    // With no pattern given, the user is asked. The call returns true once the sheet is requested,
    // so true does not promise that a screen has opened. The id is also accepted under series_id.
    EXPECT_TRUE(PageNavigation::navigateToPage(Pages::Test, {{QStringLiteral("series_id"), QStringLiteral("t2")}}));
    EXPECT_EQ(sheets, QStringList{QStringLiteral("Choose test interface")});
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::Test, {}));
}

// Ids from notifications and links must be one path segment: an id with a
// "/" (or an empty one) opens nothing.
TEST_F(PageNavigationTest, LinkIdsWithASlashAreRefused)
{
    const int depth = router().depth();
    // The second payload has a good test id and fails only because of its package id, so one bad
    // id is enough to refuse the whole launch. The third shows that an id of spaces counts as
    // empty.
    const QVariantMap refused[] = {
        {{QStringLiteral("testId"), QStringLiteral("t1/../admin")}},
        {{QStringLiteral("testId"), QStringLiteral("t1")}, {QStringLiteral("packageId"), QStringLiteral("p/1")}},
        {{QStringLiteral("testId"), QStringLiteral("   ")}},
    };
    for (const QVariantMap &payload : refused) EXPECT_FALSE(PageNavigation::navigateToPage(Pages::Test, payload));
    EXPECT_FALSE(PageNavigation::navigateToPage(Pages::TestSeries, {{QStringLiteral("packageId"), QStringLiteral("a/b")}}));
    EXPECT_EQ(router().depth(), depth);
    EXPECT_TRUE(sheets.isEmpty());
    // The check looks for the literal slash character: a space inside the id and the text %2F both
    // pass, and a null string does not.
    EXPECT_TRUE(PageNavigation::isLinkId(QStringLiteral("a b%2F")));
    EXPECT_FALSE(PageNavigation::isLinkId(QString()));
}

TEST_F(PageNavigationTest, LayoutLaunchDecisions)
{
    int returns = 0;
    QObject context;
    TestLaunch launch;
    launch.context = &context;
    launch.testId = QStringLiteral("t1");
    // Counts the times the launching screen would be told that the user came back. It runs when
    // the opened screen is popped without a result, as the counts below show: 1 after the first
    // pop, still 1 after pop(true), then 2.
    launch.onReturn = [&] { ++returns; };

    // A paused classic test resumes at once and counts as started.
    launch.pattern = TestPattern::old;
    launch.isPause = true;
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("StartTestScreenTestRanking"));
    EXPECT_EQ(router().top()->built.properties.value(QStringLiteral("isResume")), true);
    EXPECT_EQ(started, QStringList{QStringLiteral("t1")});
    EXPECT_TRUE(sheets.isEmpty());
    router().pop();
    EXPECT_EQ(returns, 1);

    // Both layouts, not paused: the sheet; the first option is the exam screen.
    launch.pattern = TestPattern::both;
    launch.isPause = false;
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("MainRouteNew")) << "a dismissed sheet opens nothing";
    pick(0);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("NewGeneralInstructionsScreen"));
    router().pop(true);  // the test was started from the instructions
    EXPECT_EQ(returns, 1);
    // The stored callback is used again to try the second option, so no new sheet is expected for
    // it.
    pick(1);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("GeneralInstructionsScreen"));
    router().pop();  // backed out
    EXPECT_EQ(returns, 2);
}

TEST_F(PageNavigationTest, APausedTestResumesInItsRememberedLayout)
{
    QStringList keys;
    int answered = 0;
    std::optional<TestPattern> remembered = TestPattern::newPattern;
    // The captures live in the lambda object held by the hook, not in the coroutine's own frame,
    // so the hook must stay installed until the sleeping read has finished.
    TestLayoutLaunch::hooks().readResumeMemo = [&](QString key) -> QCoro::Task<std::optional<TestPattern>> {
        keys.append(key);
        // The short sleep makes the answer arrive after the launch call has returned, which leaves
        // room to destroy the context in between.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Counted after the sleep, so the number tells how many reads have woken, not how many
        // were started.
        ++answered;
        co_return remembered;
    };
    // Held by pointer so the test can destroy the launching object while a read is still under
    // way.
    auto context = std::make_unique<QObject>();
    TestLaunch launch;
    launch.context = context.get();
    launch.pattern = TestPattern::both;
    launch.isPause = true;
    launch.testId = QStringLiteral("t1");
    launch.packageId = QStringLiteral("p1");

    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(router().currentRouteName() == QStringLiteral("NewTestRankingStartTestScreen")); }, 20000));
    // The memo key joins the test id and the package id, so t1 within p1 gives
    // "testResume::t1:p1".
    EXPECT_EQ(keys, QStringList{QStringLiteral("testResume::t1:p1")});
    EXPECT_TRUE(sheets.isEmpty());

    // With nothing remembered, even a paused test falls back to asking, since both layouts are
    // possible.
    remembered.reset();
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(sheets.size() == 1); }, 20000));

    // The screen that started the launch is gone before the memo arrives.
    remembered = TestPattern::old;
    const int depth = router().depth();
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    context.reset();
    // The memo answers within this test: a read still asleep when the test
    // ends would wake in the next one, into this test's gone locals.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(answered == 3); }, 20000));
    // The counter rises just before the read returns its value, so work that follows may still be
    // queued. Running the events gives a wrongly opened screen its chance to appear before the
    // depth is compared.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(router().depth(), depth);
}

TEST_F(PageNavigationTest, SolutionLayouts)
{
    SolutionLaunch launch;
    launch.testId = QStringLiteral("t1");
    // As with starting a test, a single pattern opens its solution screen directly, and only the
    // pattern for both brings up the sheet.
    launch.pattern = TestPattern::newPattern;
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("NewTestSolutionScreen"));
    launch.pattern = TestPattern::both;
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    EXPECT_EQ(sheets, QStringList{QStringLiteral("Choose solution view")});
    // The second option is the old layout, matching the order of the test sheet.
    pick(1);
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("TestSolutionScreen"));
    EXPECT_EQ(TestLayoutLaunch::solutionSheet().secondSubtitle, QStringLiteral("The same screen as the old-pattern test"));
}

// The root shows layout choices only once its late layers have loaded; a
// choice asked before (a test link opened at start) waits for them, and only
// the latest one does.
TEST(LayoutChoiceBeforeTheRoot, TheLatestChoiceWaitsForAScreenAndIsAnswered)
{
    // One prompt object serves both cases, and the callbacks write to lists that are local to each
    // pass, so a choice must be answered or dropped before its pass ends.
    LayoutChoicePrompt &prompt = LayoutChoicePrompt::instance();
    struct Case {
        const char *name;
        bool forgotten; // signed out before a screen could show it
    };
    for (const Case c : {Case{"shown once a screen listens", false}, Case{"dropped at sign-out", true}}) {
        SCOPED_TRACE(c.name);
        QList<int> earlier, latest;
        prompt.ask({.title = QStringLiteral("Earlier")}, [&](int choice) { earlier << choice; });
        prompt.ask({.title = QStringLiteral("Latest")}, [&](int choice) { latest << choice; });
        if (c.forgotten) prompt.forgetWaiting();

        QObject screen;
        QStringList shown;
        int ticket = 0;
        // The local screen is the receiver, so the connection ends with it at the close of each
        // pass. It is made before showOn so that the waiting choice cannot be announced unheard.
        QObject::connect(&prompt, &LayoutChoicePrompt::asked, &screen, [&](const QVariantMap &texts, int asked) {
            shown << texts.value(QStringLiteral("title")).toString();
            ticket = asked;
        });
        prompt.showOn(&screen);
        // Delivery may be queued, so events are run first; otherwise the empty list expected after
        // sign-out would prove nothing.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (c.forgotten) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown, QStringList{QStringLiteral("Latest")});
        // The ticket received with the signal ties the answer to its question. Choice 1 reaches
        // only the latest callback, and the replaced one is never called, not even with a cancel
        // value.
        prompt.answer(ticket, 1);
        EXPECT_EQ(latest, QList<int>{1});
        EXPECT_TRUE(earlier.isEmpty());
    }
}
