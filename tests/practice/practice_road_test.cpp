// The practice tests in the whole program against the sample service: the
// tests tab opens the chapter tests, a subject, a chapter, a test started
// with the chapter as its scope, submitted, and back; which page refreshes
// on each return, and how often, is read from the service's requests. The
// pages are grabbed light and dark at 719, 720 and 1300 px under
// build/…/grabs/practice.
#include "support/web_engine_setup.h"
#include "core/router/app_router.gr.h"
#include "screens/practice_tests/practice_tests_cubit.h"
#include "screens/pyq/pyq_cubit.h"
#include "screens/pyq/pyq_page_state.h"
#include "screens/daily_quiz/daily_quiz_state.h"
#include "utils/custom_widgets/zolvani/zv_week_strip.h"
#include "repository/zv_tests_mode_repository.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "screens/test_catalogue/instructions/general_instructions_state.h"
#include "support/asked_so_far.h"
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/quick_input.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include "core/router/screen_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QFont>
#include <QQuickItem>
#include <QScopeGuard>

namespace practice_road_test {

// The chapters page and the rows of a chapter are counted apart although one path begins with the
// other. The tests expect a single page request while several row requests have gone out.
const QString chaptersPath = QStringLiteral("/api/chapter-tests");
const QString chapterRowsPath = QStringLiteral("/api/chapter-tests/tests");
const QString savePath = QStringLiteral("/api/user-test/save");

// Runs the program in a window against a scripted service. A test sets its answers, stores a
// session, starts the program and waits for MainRouteNew; then it drives pages by object name and
// reads their state objects. The void helpers use ASSERT, which leaves only the helper itself, so
// calls to them are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class PracticeRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, before the service is given its answers. The view model is a
        // single instance that outlives a test, so it is cleared here and again in TearDown.
        ProgramTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        // The chapter's rows as the sample has them, the submitted test
        // marked done once the service has its submission.
        service.on("GET", chapterRowsPath, [this](const fake_api::RecordedRequest &) {
            // Runs again for each request and starts from the sample each time, so nothing carries
            // over between answers. The request is not looked at: whichever chapter is asked for
            // gets the same rows.
            QJsonObject answer =
                QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/chapter-tests/tests.json"))).object();
            // The recorded save is the switch: before it the sample goes out untouched, after it
            // the first test is reported done with one attempt and a score of 12.
            if (service.requestsTo(savePath).isEmpty()) return fake_api::Reply::json(answer);
            QJsonObject data = answer.value("data").toObject();
            // Qt's JSON objects and arrays are values, so each of these is a copy. The change
            // reaches the answer only because the test is put back into the array, the array into
            // data, and data into the answer.
            QJsonArray tests = data.value("tests").toArray();
            QJsonObject first = tests.first().toObject();
            first.insert("status", "done");
            first.insert("attemptCount", 1);
            first.insert("score", 12);
            tests.replace(0, first);
            data.insert("tests", tests);
            answer.insert("data", data);
            return fake_api::Reply::json(answer);
        });
    }
    void TearDown() override
    {
        // Runs after each test, including those that never opened the extra page. The theme goes
        // back to light because the settings are shared by the whole process and would carry over
        // into the next test.
        ScreenRegistry::instance().unregisterScreen(QStringLiteral("PracticeRoadOtherPage"));
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    // Searches from the window's content item, so it also finds dialogs and panels laid over the
    // page. Used as a condition it is given 100 ms, because the default wait of 8 s would hold up
    // each check.
    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const { return find(name, view->contentItem(), timeoutMs); }
    int requests(const QString &path) const { return int(service.requestsTo(path).size()); }
    // Counts the row requests so far that named this chapter; each comparison adds 0 or 1. The
    // requests are kept for the whole test, so callers compare with an earlier count or expect the
    // total.
    int rowsOf(const QString &chapterId) const
    {
        int n = 0;
        for (const auto &r : service.requestsTo(chapterRowsPath)) n += r.query.queryItemValue("chapterId") == chapterId;
        return n;
    }
    // A page of another feature, opened over the page on top.
    void pushOtherPage()
    {
        // The page is a real file because the registry is given a URL to load. It is closed before
        // it is registered, so that its text is on disk when the router opens it.
        QFile other(folder.filePath(QStringLiteral("OtherPage.qml")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("import QtQuick\nRectangle { color: \"white\" }\n");
        other.close();
        ScreenRegistry::instance().registerScreen(QStringLiteral("PracticeRoadOtherPage"), QUrl::fromLocalFile(other.fileName()));
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PracticeRoadOtherPage"), {}));
        // Closed once it has come over the page beneath, as a student would.
        ASSERT_TRUE(arrive(QStringLiteral("PracticeRoadOtherPage")));
        // Only asks for the page to close and does not wait for the one beneath; callers follow up
        // with arrive() on the route they expect.
        ASSERT_TRUE(appRouter().maybePop());
    }
    // From a test's start button through its instructions into the test.
    void startThroughInstructions(QQuickItem *start)
    {
        // The steps have to come in this order: the record is loaded, the second page is reached
        // (pages count from 0, so page() is 1), the declaration is ticked, and then the start
        // button leads into the test. Each step waits for its effect before the next tap, so a
        // failure points at the step that stuck.
        ASSERT_TRUE(tapUntil(start, on("GeneralInstructionsScreen")));
        ASSERT_TRUE(arrive(QStringLiteral("GeneralInstructionsScreen")));
        // Looked up only after arrive(), because currentPage() has to be the instructions page for
        // its state object to be found under it.
        auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
        ASSERT_NE(instructions, nullptr);
        ASSERT_TRUE(waitUntil([&] { return instructions->hasRecord(); }));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("instructionsNext")), [&] { return instructions->page() == 1; }));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("declarationTick")), [&] { return instructions->accepted(); }));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("startTestButton")), on("StartTestScreenTestRanking")));
        ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));
    }
    // The running test submitted through its palette and review, back on `backTo`.
    void submitTest(const char *backTo)
    {
        // Waits up to 20 s, since the test has only just opened and may still be loading its
        // paper. After that each tap waits for the next button in the chain to show: palette,
        // submit, review submit, back to list. Those later buttons are sought from the window
        // because they do not have to lie inside the page.
        QQuickItem *palette = find(QStringLiteral("paletteButton"), nullptr, 20000);
        ASSERT_TRUE(tapUntil(palette, [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("submitTestButton")); }));
        ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("submitTestButton")),
                             [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("reviewSubmitButton")); }));
        // Submitted, the dialog offers the way on; "Back to list" closes the test.
        ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("reviewSubmitButton")),
                             [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("reviewBackToListButton")); },
                             20000));
        // Closing the dialog must end on the route the test was started from, which the caller
        // names in backTo.
        ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("reviewBackToListButton")), on(backTo)));
    }
    // Holds the extra page's file. The directory is deleted with the fixture object, which is
    // after TearDown, so the file outlasts the program that may have it loaded.
    QTemporaryDir folder;
    // The tests tab, once its sections have all had their answers (its rows
    // are built again as they arrive), then one of its practice rows tapped.
    void tapHubRow(const QString &row, const char *route)
    {
        // Shows the tests tab, found below as zvTestsScreen. The wrapper is needed because a
        // failed ASSERT inside openSection would otherwise not stop this helper.
        ASSERT_NO_FATAL_FAILURE(openSection(2));
        QQuickItem *tab = find(QStringLiteral("zvTestsScreen"), nullptr, 8000);
        ASSERT_NE(tab, nullptr);
        auto *hub = tab->findChild<ZvTestsHubState *>(QStringLiteral("zvTestsHubState"));
        ASSERT_NE(hub, nullptr);
        // All four conditions must hold at once. The row is looked up only afterwards, because a
        // pointer taken earlier could belong to a row that has since been built again.
        ASSERT_TRUE(waitUntil([&] {
            return hub->headerSlot() == "carousel" && hub->boardVisible() && !hub->packagesLoading() && hub->quizPending();
        }));
        QQuickItem *entry = find(row, nullptr, 10000);
        ASSERT_NE(entry, nullptr);
        // Scrolls the row to 100 px below the top of the view. The mapped y is relative to the
        // view, so the present contentY is added to make it a content position. With contentY 0
        // and the row at 900 the view goes to 800; with the row at 60 the sum is -40, and originY
        // keeps the view from going above its start.
        if (QQuickItem *flick = find(QStringLiteral("zvTestsHubFlick"))) {
            const QPointF inFlick = entry->mapToItem(flick, QPointF(0, 0));
            flick->setProperty("contentY", std::max(flick->property("originY").toDouble(), flick->property("contentY").toDouble() + inFlick.y() - 100));
        }
        repaint();
        ASSERT_TRUE(tapUntil(entry, on(route)));
    }
    // Returns a condition that is evaluated later, on each check, against the route then on top.
    // It keeps the pointer and not a copy of the text, so the name must outlive it; the string
    // literals passed here do.
    static std::function<bool()> on(const char *route)
    {
        return [route] { return appRouter().currentRouteName() == QLatin1String(route); };
    }
};

TEST_F(PracticeRoad, AChapterTestTakenFromItsChapterShowsDoneOnReturn)
{
    // The session is stored before the program starts, so that start-up finds it and reaches
    // MainRouteNew without a login on the way.
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_chapter_test"), "PracticeTestsRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    // Kept for the whole test: the subject page opened later works on this same cubit, whose own
    // page stays beneath it on the stack.
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    EXPECT_EQ(requests(chaptersPath), 1) << "one board, one page";
    // The chapter to resume opens by itself and has its tests fetched.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().chapters->chapter("ch-algebra")->testsLoaded; }));
    // This count matters again below: opening the subject must not fetch the algebra tests a
    // second time.
    EXPECT_EQ(rowsOf("ch-algebra"), 1);
    grabThemes(QStringLiteral("practice"), QStringLiteral("01_subjects"), {719, 720, 1300});

    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceSubject_subj-quant")), on("PracticeChapterSubjectPage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeChapterSubjectPage")));
    // Fails on the first chapter still without its tests. With no chapters at all it would hold at
    // once, so the counts that follow are what show that the four chapters were fetched.
    ASSERT_TRUE(waitUntil([&] {
        for (const Chapter &c : cubit->state().subjectChapters())
            if (!c.testsLoaded) return false;
        return true;
    }));
    // Algebra's one request dates from the first page; those for the other three were made by
    // opening the subject.
    for (const char *chapter : {"ch-algebra", "ch-ratio", "ch-percent", "ch-geometry"})
        EXPECT_EQ(rowsOf(chapter), 1) << chapter << ": each chapter's tests once";
    EXPECT_EQ(rowsOf("ch-series"), 0) << "another subject's chapters wait";
    grabThemes(QStringLiteral("practice"), QStringLiteral("02_subject_all"), {719, 720, 1300});

    // "1. Algebra" is the first chapter after "All".
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceChapterTag_1")), [&] { return cubit->state().chapterId == "ch-algebra"; }));
    // The tap counts as done when the panel can be found, and each look takes at most 100 ms.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceChapterPanelToggle")), [&] { return anywhere("practicePickPanel", 100); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("03_pick_panel"), {719, 1300});
    // Back closes the panel and keeps the page.
    EXPECT_FALSE(appRouter().maybePop());
    // maybePop() answered false because no page was closed: the panel used up the Back. The route
    // therefore has to be the same as before.
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PracticeChapterSubjectPage"));
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickPanel")); }));
    // So does Escape on one of its entries.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceChapterPanelToggle")), [&] { return anywhere("practicePickPanel", 100); }));
    // A key press goes to the item with the focus, so the entry gets it first; this checks that
    // Escape closes the panel from within the list.
    find(QStringLiteral("practicePickEntry_0"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickPanel")); }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PracticeChapterSubjectPage"));
    // Opened a third time to close it by choosing. The chapter stays ch-algebra, which the saved
    // test's chapterId confirms further down.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceChapterPanelToggle")), [&] { return anywhere("practicePickPanel", 100); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practicePickEntry_1")),
                         [&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickPanel")); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("04_chapter"), {719, 720, 1300});

    // The action is sought inside the first card, because the other cards use the same object
    // names for their parts. A fresh test has its start button at the head of the card.
    QQuickItem *card = find(QStringLiteral("practiceCard_0"));
    ASSERT_NE(card, nullptr);
    QQuickItem *start = test_env::findVisibleItem(card, QStringLiteral("practiceCardHeadAction"));
    ASSERT_NE(start, nullptr);
    ASSERT_NO_FATAL_FAILURE(startThroughInstructions(start));
    EXPECT_EQ(currentPage()->property("testType").toString(), "chapter-test");

    // The counts are taken while the test is running, so the refreshes after it can be stated as
    // one more than before, whatever was fetched on the way here.
    const int pagesBefore = requests(chaptersPath);
    const int rowsBefore = rowsOf("ch-algebra");
    ASSERT_NO_FATAL_FAILURE(submitTest("PracticeChapterSubjectPage"));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeChapterSubjectPage")));
    // Asserted and not merely expected: first() on an empty list is undefined, so the test must
    // stop here if nothing was saved.
    ASSERT_EQ(requests(savePath), 1);
    const QJsonObject saved = service.requestsTo(savePath).first().json();
    EXPECT_EQ(saved.value("test_type").toString(), "chapter-test");
    EXPECT_EQ(saved.value("chapterId").toString(), "ch-algebra") << "the chapter is the test's scope";

    // The subject page refreshes once, and the chapter of the test with it.
    ASSERT_TRUE(waitUntil([&] { return requests(chaptersPath) == pagesBefore + 1 && rowsOf("ch-algebra") == rowsBefore + 1; }));
    // The chapter is fetched anew on each check, since a refresh may replace the records and leave
    // an old pointer dangling. A chapter that is missing or has no tests at that moment means "not
    // yet". The done status comes from the answer set in SetUp, which changes once the save is
    // recorded.
    ASSERT_TRUE(waitUntil([&] {
        const Chapter *c = cubit->state().chapters->chapter("ch-algebra");
        return c && !c->tests.isEmpty() && c->tests.first().row.status == TestRowStatus::done;
    }));
    // Looked up again, because the refresh may have built the cards anew. With an attempt behind
    // it the test's action is now the first action, and the head has none.
    card = find(QStringLiteral("practiceCard_0"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(waitUntil([&] { return test_env::findVisibleItem(card, QStringLiteral("practiceCardFirstAction")) != nullptr; }))
        << "the card shows the test taken";
    EXPECT_EQ(test_env::findVisibleItem(card, QStringLiteral("practiceCardHeadAction")), nullptr);
    grabThemes(QStringLiteral("practice"), QStringLiteral("05_chapter_after_test"), {719, 720, 1300});
    // The wait above ends the moment the count is reached, so it could not notice a second request
    // sent just after. Letting the requests asked so far be dealt with first gives the unchanged
    // count below its meaning.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(chaptersPath), pagesBefore + 1) << "no second refresh";

    // Back on the first page, which opened the subject page: no refresh.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(chaptersPath), pagesBefore + 1);

    // Any other page closing over the first page refreshes it, once.
    ASSERT_NO_FATAL_FAILURE(pushOtherPage());
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    // The extra page has already been opened and closed by now, so the one new request belongs to
    // its closing. As before, the count is checked again once the requests have settled.
    ASSERT_TRUE(waitUntil([&] { return requests(chaptersPath) == pagesBefore + 2; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(chaptersPath), pagesBefore + 2);
}

TEST_F(PracticeRoad, SectionalTestsGoFromBoardToPackage)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Pushed straight onto the router instead of through the tests tab, as only this test's own
    // pages matter here. The view in the arguments chooses the sectional tests.
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute({.view = PracticeTestsView::sectional})));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    // The journey pill is labelled from the window width that gives the
    // mode switch the header, whatever its own width.
    QQuickItem *journey = find(QStringLiteral("practiceJourneyPill"));
    ASSERT_NE(journey, nullptr);
    // 599 and 600 are the two sides of the limit: compact at the first, labelled at the second.
    // Both are waited for, because the new width reaches the property only after the resize has
    // been handled.
    view->resize(599, 820);
    EXPECT_TRUE(waitUntil([&] { return journey->property("compact").toBool(); }));
    view->resize(600, 820);
    EXPECT_TRUE(waitUntil([&] { return !journey->property("compact").toBool(); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("10_boards"), {719, 720, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBoard_0")), on("PracticeSectionalBoardPage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalBoardPage")));
    // The packages are worked out from the tests of the sections, so a count of two also tells
    // that those tests have arrived.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().sectionalPackages().size() == 2; }));
    // Read after the board page has loaded, this is the base for the checks on the way back:
    // unchanged after the package page closes, one more after another page does.
    const int pages = requests(QStringLiteral("/api/sectional-tests"));
    EXPECT_EQ(pages, 1) << "the board on show is not asked again";
    grabThemes(QStringLiteral("practice"), QStringLiteral("11_board_packages"), {719, 720, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practicePackage_pkg-cgl-sectional")), on("PracticeSectionalPackagePage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalPackagePage")));
    // Index 1 is the second tab and the second card, so the package shows at least two sections
    // and two tests.
    ASSERT_NE(find(QStringLiteral("practiceSectionTab_1")), nullptr);
    ASSERT_NE(find(QStringLiteral("practiceCard_1")), nullptr);
    grabThemes(QStringLiteral("practice"), QStringLiteral("12_package_tests"), {719, 720, 1300});
    // Back to the board page that opened it: no refresh.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalBoardPage")));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(QStringLiteral("/api/sectional-tests")), pages);
    // Another page closing over the board page refreshes it, once.
    ASSERT_NO_FATAL_FAILURE(pushOtherPage());
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalBoardPage")));
    // Waits for the refresh and then lets the requests settle, so that a further one would show in
    // the last count.
    ASSERT_TRUE(waitUntil([&] { return requests(QStringLiteral("/api/sectional-tests")) == pages + 1; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(QStringLiteral("/api/sectional-tests")), pages + 1);
}

TEST_F(PracticeRoad, PreviousYearPapersGoFromCatalogueToBoardToPapersAndRefreshOnce)
{
    const QString pyqPath = QStringLiteral("/api/pyq");
    // Counts the catalogue requests sent with a given mode. The mode is named as it is written in
    // the query: "new" there is ZvTestsMode::fresh in the code.
    const auto pyqIn = [&](const QString &mode) {
        int n = 0;
        for (const auto &r : service.requestsTo(pyqPath)) n += r.query.queryItemValue("mode") == mode;
        return n;
    };
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_pyq_papers"), "PyqPapersRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("PyqPapersRoute")));
    auto *cubit = currentPage()->findChild<PyqCubit *>(QStringLiteral("pyqCubit"));
    ASSERT_NE(cubit, nullptr);
    // Waits for the catalogue, so that the single request counted next is the one that filled it.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PyqStatus::ready; }));
    EXPECT_EQ(requests(pyqPath), 1);
    EXPECT_EQ(pyqIn("new"), 1) << "the sample student's chosen mode";
    ASSERT_EQ(cubit->state().mainCategories.size(), 2) << "the board without exams and the one without an id are left out";
    ASSERT_NE(find(QStringLiteral("pyqBoard_railway-exams")), nullptr);
    // On this first visit the Old/New choice is offered: the switch in the
    // header of a wide window, the chips under the header of a narrow one.
    const auto shown = [&](const char *name) { return test_env::findVisibleItem(currentPage(), QLatin1String(name)) != nullptr; };
    // Each wait asks for one control to show and the other to be gone, so a moment with both or
    // neither does not pass.
    view->resize(1300, 820);
    EXPECT_TRUE(waitUntil([&] { return shown("pyqModeSwitch") && !shown("pyqModeChips"); }));
    if (QQuickItem *modeSwitch = find(QStringLiteral("pyqModeSwitch")))
        EXPECT_NE(test_env::findVisibleItem(modeSwitch, QStringLiteral("zvTestsModeSegment")), nullptr);
    view->resize(480, 820);
    EXPECT_TRUE(waitUntil([&] { return !shown("pyqModeSwitch") && shown("pyqModeChips"); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("20_pyq_catalogue"), {400, 1300});

    ASSERT_TRUE(tapUntil(find(QStringLiteral("pyqBoard_ssc-exams")), on("PyqBoardScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("PyqBoardScreen")));
    EXPECT_EQ(find(QStringLiteral("pyqBoardHeader"))->property("title").toString(), "SSC Papers");
    // The row's parts are sought under the row itself, because each exam uses the same names for
    // them.
    QQuickItem *cgl = find(QStringLiteral("pyqExam_pyq-ssc-cgl"));
    ASSERT_NE(cgl, nullptr);
    QQuickItem *attempted = find(QStringLiteral("pyqExamAttempted"), cgl);
    ASSERT_NE(attempted, nullptr);
    EXPECT_EQ(attempted->property("text").toString(), "2 of 5 attempted");
    EXPECT_EQ(find(QStringLiteral("zvPackageSubtitle"), cgl)->property("text").toString().contains(QString::fromUtf8("2016\u20132024")), true);
    EXPECT_NE(find(QStringLiteral("pyqExam_pyq-ssc-gd")), nullptr);
    // Asserted first, because the next line reads the badge's first child, which holds its text.
    ASSERT_NE(find(QStringLiteral("zvPackageBadge"), cgl), nullptr);
    EXPECT_EQ(find(QStringLiteral("zvPackageBadge"), cgl)->childItems().first()->property("text").toString(), "Free");
    grabThemes(QStringLiteral("practice"), QStringLiteral("21_pyq_board"), {400, 1300});

    ASSERT_TRUE(tapUntil(cgl, on("TestSeriesListScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesListScreen")));
    // The papers page is shared by several kinds of test; these three properties are what make it
    // list the papers of the exam that was tapped.
    EXPECT_EQ(currentPage()->property("testType").toString(), "previous-year-paper");
    EXPECT_TRUE(currentPage()->property("isPyq").toBool());
    EXPECT_EQ(currentPage()->property("packageId").toString(), "pyq-ssc-cgl");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/series/package/previous-year-paper")).isEmpty(); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("22_pyq_papers"), {400, 1300});

    // Back on the board: the shared catalogue refreshes once, quietly.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("PyqBoardScreen")));
    // The second request is the refresh made on return from the papers. The status has to read
    // ready right after it, so the refresh must not put the page back into loading. The cubit is
    // the catalogue's, which the board shares.
    ASSERT_TRUE(waitUntil([&] { return requests(pyqPath) == 2; }));
    EXPECT_EQ(cubit->state().status, PyqStatus::ready);
    // Back on the catalogue, which opened the board: nothing more.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("PyqPapersRoute")));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(pyqPath), 2) << "closing the board refreshes nothing a second time";

    // The student switches to the old papers: the catalogue reloads in that mode.
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::pyq, ZvTestsMode::old);
    // Both parts are needed: a request is recorded before its answer has reached the state, so the
    // count alone could be met while the old papers are still on their way.
    ASSERT_TRUE(waitUntil([&] { return pyqIn("old") == 1 && cubit->state().status == PyqStatus::ready; }));
    EXPECT_EQ(cubit->state().mode, ZvTestsMode::old);
    // Goes back to the mode the test began with. The third "new" request adds up as the first
    // load, the refresh on return from the papers, and this reload.
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::pyq, ZvTestsMode::fresh);
    ASSERT_TRUE(waitUntil([&] { return pyqIn("new") == 3 && cubit->state().status == PyqStatus::ready; }));

    // The practice page shows the same catalogue in its tab, under its own header.
    ASSERT_TRUE(appRouter().maybePop());
    // Opens the practice page on the tab at index 1 with the catalogue as its child route. The
    // cubit used so far belongs to the page just closed, so the tab's own is looked up under the
    // embedded view and the old pointer is not used again.
    ASSERT_TRUE(appRouter().push(StandalonePracticeRoute({.initialIndex = 1, .title = QStringLiteral("Previous Year Papers")}, {PyqRoute()})));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    QQuickItem *embedded = find(QStringLiteral("pyqView"), nullptr, 8000);
    ASSERT_NE(embedded, nullptr);
    auto *tabCubit = embedded->findChild<PyqCubit *>(QStringLiteral("pyqCubit"));
    ASSERT_NE(tabCubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tabCubit->state().status == PyqStatus::ready; }));
    EXPECT_EQ(test_env::findVisibleItem(embedded, QStringLiteral("pyqHeader")), nullptr) << "the practice page has the header";
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("practiceTabUnavailable")), nullptr);
    grabThemes(QStringLiteral("practice"), QStringLiteral("23_pyq_in_practice"), {400, 1300});
}

// A board of a hundred times the sample's exams makes only the rows in view;
// Tab goes on down the rows with the view following.
TEST_F(PracticeRoad, ALongPyqBoardMakesOnlyTheRowsInView)
{
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/pyq.json"))).object();
    QJsonObject data = answer.value("data").toObject();
    QJsonArray boards = data.value("boards").toArray();
    QJsonObject ssc = boards.at(0).toObject();
    const QJsonArray sample = ssc.value("exams").toArray();
    QJsonArray exams;
    // Cycles through three of the sample's exams and gives each copy its own id, x0 to x399,
    // because the rows are named after the id. Past the end of the array at() would give an empty
    // object, so the sample needs at least three exams.
    for (int i = 0; i < 400; ++i) {
        QJsonObject exam = sample.at(i % 3).toObject();
        exam.insert("id", QStringLiteral("x%1").arg(i));
        exams.append(exam);
    }
    ssc.insert("exams", exams);
    boards.replace(0, ssc);
    data.insert("boards", boards);
    answer.insert("data", data);
    // Set before the program starts, so the first request for the catalogue already gets the long
    // board.
    service.on("GET", "/api/pyq", fake_api::Reply::json(answer));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_pyq_papers"), "PyqPapersRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("PyqPapersRoute")));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pyqBoard_ssc-exams")), on("PyqBoardScreen")));
    ASSERT_TRUE(arrive(QStringLiteral("PyqBoardScreen")));
    QQuickItem *first = find(QStringLiteral("pyqExam_x0"));
    ASSERT_NE(first, nullptr);
    // Lets the list settle before its rows are counted. The lower limit keeps the check from
    // passing on a list that made nothing; the upper one allows the rows in view and some around
    // them, far from 400.
    test_env::awaitFrames();
    const int made = test_env::countNumbered(currentPage(), QStringLiteral("pyqExam_x"));
    EXPECT_GT(made, 2);
    EXPECT_LT(made, 40) << "rows made for exams far out of view";

    // Starts on x0, so the i-th Tab has to land on xi. A row that has not been made cannot take
    // the focus, so reaching x30 means the view scrolled and made rows as it went.
    first->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 1; i <= 30; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        // One frame between the keys lets the view follow and make the next row before the next
        // Tab looks for it.
        test_env::awaitFrames(1);
        QQuickItem *focused = view->activeFocusItem();
        ASSERT_TRUE(focused && focused->objectName() == QStringLiteral("pyqExam_x%1").arg(i))
            << "Tab " << i << " reached " << (focused ? focused->objectName().toStdString() : "nothing");
    }
}

TEST_F(PracticeRoad, TheDailyQuizIsTakenFromThePracticeTabAndItsResultOpens)
{
    const QString quizPath = QStringLiteral("/api/series/daily-quiz");
    const QString calendarPath = QStringLiteral("/api/daily-quiz/calendar");
    // The sample world's quizzes are taken, marked and reviewed on their own
    // papers; once submitted, the day's list says so.
    service.on("POST", quizPath, [this](const fake_api::RecordedRequest &) {
        // The day's list is asked for by POST. Until a test has been saved the sample goes out as
        // it is; after that its first quiz is marked attempted, and that turns its card from a
        // start into a result further down.
        QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/series/daily-quiz.POST.json"))).object();
        if (service.requestsTo(savePath).isEmpty()) return fake_api::Reply::json(answer);
        QJsonArray quizzes = answer.value("data").toArray();
        QJsonObject first = quizzes.first().toObject();
        first.insert("is_attempted", 1);
        quizzes.replace(0, first);
        answer.insert("data", quizzes);
        return fake_api::Reply::json(answer);
    });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_daily_quiz"), "DailyQuizRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    auto *quiz = currentPage()->findChild<DailyQuizState *>(QStringLiteral("dailyQuizState"));
    ASSERT_NE(quiz, nullptr);
    // Waits for the list and the calendar together, because they are separate requests. The
    // calendar's count of 1 is the base for the check ten weeks back.
    ASSERT_TRUE(waitUntil([&] { return !quiz->loading() && quiz->cards().size() == 2 && requests(calendarPath) == 1; }));
    EXPECT_EQ(quiz->cards().at(0).toMap().value("action").toString(), "Start Now");
    EXPECT_EQ(quiz->cards().at(1).toMap().value("kind").toString(), "result") << "attempted, its result open";
    grabThemes(QStringLiteral("practice"), QStringLiteral("30_daily_quiz"), {400, 1000, 1500});
    view->resize(1000, 860);
    repaint();
    // Reads the layout from where the cards stand: equal heights in the scene mean one row of two,
    // anything else counts as one column. A card that cannot be found also gives 1.
    const auto columnsAt = [&](int width) {
        view->resize(width, 860);
        repaint();
        QQuickItem *first = find(QStringLiteral("dailyQuizCard_0"));
        QQuickItem *second = find(QStringLiteral("dailyQuizCard_1"));
        return first && second && qFuzzyCompare(first->mapToScene({0, 0}).y(), second->mapToScene({0, 0}).y()) ? 2 : 1;
    };
    EXPECT_EQ(columnsAt(1000), 2) << "two cards side by side at 1000 px";
    EXPECT_EQ(columnsAt(600), 1);
    view->resize(480, 820);
    repaint();

    // At the largest text size the cards keep their words inside them and the
    // strip's labels keep to their own days.
    {
        // The text scale is shared by the whole process. The guard puts it back however the block
        // is left, also when an ASSERT returns early, and the block ends before the checks of the
        // strip, so those run at the normal size.
        const double scale = ThemeSettings::instance().deviceTextScale();
        const auto restore = qScopeGuard([scale] { ThemeSettings::instance().setDeviceTextScale(scale); });
        ThemeSettings::instance().setDeviceTextScale(2.5);
        QQuickItem *first = find(QStringLiteral("dailyQuizCard_0"));
        ASSERT_NE(first, nullptr);
        // The larger font shows that the new scale has reached the cards. Measured before that,
        // the old layout would be judged.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *text = test_env::findVisibleItem(first, QStringLiteral("dailyQuizActionText"));
            return text && text->property("font").value<QFont>().pixelSize() >= 30;
        }));
        repaint();
        // Maps the item's rectangle into the box, with half a pixel of tolerance. For a text the
        // width is that of its words if they are narrower than the item: an item 200 wide at x 90
        // with words of 120 ends at 210 and fits a box of 220, while its full width would end at
        // 290.
        const auto inside = [](QQuickItem *item, QQuickItem *box) {
            const QRectF r = item->mapRectToItem(box, QRectF(0, 0, item->property("contentWidth").isValid()
                                                                     ? std::min(item->width(), item->property("contentWidth").toDouble())
                                                                     : item->width(),
                                                               item->height()));
            return r.left() >= -0.5 && r.right() <= box->width() + 0.5 && r.top() >= -0.5 && r.bottom() <= box->height() + 0.5;
        };
        for (const char *name : {"dailyQuizCard_0", "dailyQuizCard_1"}) {
            QQuickItem *quizCard = find(QLatin1String(name));
            ASSERT_NE(quizCard, nullptr);
            for (QQuickItem *item : quizCard->findChildren<QQuickItem *>()) {
                const QString part = item->objectName();
                // Only the visible chips, facts and action texts are measured; other parts of the
                // card are passed over.
                if (!item->isVisible() || !(part == "dailyQuizChip" || part == "dailyQuizFact" || part == "dailyQuizActionText")) continue;
                EXPECT_TRUE(inside(item, quizCard)) << name << " " << part.toStdString() << " " << item->property("text").toString().toStdString();
                // Needed beside the check above, which counts no more than the item's own width
                // and so would not notice words running out of it.
                EXPECT_LE(item->property("contentWidth").toDouble(), item->width() + 0.5) << part.toStdString();
            }
        }
        QQuickItem *week = find(QStringLiteral("dailyQuizWeek"));
        ASSERT_NE(week, nullptr);
        QList<QQuickItem *> days;
        // A std::function, because a lambda has no name to call itself by. It follows
        // childItems(), the visual tree, and so finds the day cells wherever they sit under the
        // strip.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("zvWeekDay") && item->isVisible()) days << item;
            for (QQuickItem *child : item->childItems()) collect(child);
        };
        collect(week);
        // Counted so that a strip without cells cannot pass unseen: the checks run inside the
        // loop, and at least one whole week must have gone through it.
        int cells = 0;
        for (QQuickItem *cell : days) {
            QQuickItem *label = test_env::findVisibleItem(cell, QStringLiteral("zvWeekDayName"));
            QQuickItem *circle = test_env::findVisibleItem(cell, QStringLiteral("zvWeekDayCircle"));
            ASSERT_TRUE(label && circle);
            ++cells;
            EXPECT_LE(label->property("contentWidth").toDouble(), cell->width()) << "a weekday runs into the next";
            EXPECT_TRUE(inside(circle, cell)) << "the day's number leaves its cell";
            // Both heights are mapped into the cell, so the label's lower edge is compared with
            // the circle's upper edge in one coordinate system.
            EXPECT_LE(label->mapToItem(cell, QPointF(0, label->height())).y(), circle->mapToItem(cell, QPointF(0, 0)).y() + 0.5)
                << "the weekday overlaps the day's number";
        }
        EXPECT_GE(cells, 7);
        grabThemes(QStringLiteral("practice"), QStringLiteral("34_daily_quiz_large_text"), {480});
    }
    view->resize(480, 820);
    repaint();

    // The strip leaves the current week: its back arrow shows the week
    // before, and a day picked ten weeks back brings its week and its marks.
    auto *strip = find(QStringLiteral("dailyQuizWeek"))->findChild<ZvWeekStripState *>(QStringLiteral("zvWeekStripState"));
    ASSERT_NE(strip, nullptr);
    // Reads the week from the strip itself, while shownWeek() is the page's own idea of it.
    // Comparing both with the same date shows that the two keep in step.
    const auto stripWeek = [&] { return strip->weekStart(strip->page()).date(); };
    // Reckoned from the state's today() and not from the clock here, so that the test and the page
    // agree on which day it is.
    const QDate thisWeek = DailyQuizState::weekStartOf(quiz->today());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("zvWeekPrevious")), [&] { return quiz->shownWeek() == thisWeek.addDays(-7); }));
    EXPECT_EQ(stripWeek(), thisWeek.addDays(-7));
    // Seventy days are exactly ten weeks. The calendar total must then be 2, the first load and
    // one more, so the step back by a single week and the jump together asked just once.
    const QDate tenWeeksBack = quiz->today().addDays(-70);
    quiz->selectDay(tenWeeksBack);
    ASSERT_TRUE(waitUntil([&] {
        return stripWeek() == DailyQuizState::weekStartOf(tenWeeksBack) && requests(calendarPath) == 2 && !quiz->loading();
    }));
    // Back to today, so that the date picker below starts from the current day.
    quiz->selectDay(quiz->today());
    ASSERT_TRUE(waitUntil([&] { return stripWeek() == thisWeek && !quiz->loading() && quiz->cards().size() == 2; }));

    // The date picker goes back to yesterday, and the strip and the day follow.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("dailyQuizPickDate")), [&] { return anywhere(QStringLiteral("dailyQuizPickerTitle"), 100); }));
    const QDate yesterday = quiz->today().addDays(-1);
    // On the first of a month yesterday lies in the month before, so the picker has to be turned
    // back a page first. The control for that is the first child of the row that holds the title.
    if (yesterday.month() != quiz->today().month())
        ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("dailyQuizPickerTitle"))->parentItem()->childItems().first(),
                             [&] { return anywhere(QStringLiteral("dailyQuizPickerDay_") + QString::number(yesterday.day()), 100); }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("33_daily_quiz_date_picker"), {400});
    ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("dailyQuizPickerDay_") + QString::number(yesterday.day())),
                         [&] { return quiz->selected() == yesterday && !quiz->loading(); }));
    // An earlier day's open quiz reads "Attempt", where today's reads "Start Now".
    EXPECT_EQ(quiz->cards().at(0).toMap().value("action").toString(), "Attempt");
    // Opened once more to check that Escape closes it without a day being picked.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("dailyQuizPickDate")), [&] { return anywhere(QStringLiteral("dailyQuizPickerTitle"), 100); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("dailyQuizPickerTitle")); }));
    quiz->selectDay(quiz->today());
    ASSERT_TRUE(waitUntil([&] { return !quiz->loading() && quiz->cards().size() == 2; }));

    // Choosing days above has asked for the list several times, so the refresh after the test is
    // measured from these counts.
    const int quizAsks = requests(quizPath);
    const int calendarAsks = requests(calendarPath);
    QQuickItem *card = find(QStringLiteral("dailyQuizCard_0"));
    ASSERT_NE(card, nullptr);
    // The action is sought within the first card, since the second card is built from the same
    // parts.
    ASSERT_NO_FATAL_FAILURE(startThroughInstructions(test_env::findVisibleItem(card, QStringLiteral("dailyQuizAction"))));
    EXPECT_EQ(currentPage()->property("testType").toString(), "daily-quiz");
    // "Daily GK Quiz (10 Qs, 10 min)" is its own paper, not the sample mock.
    auto *run = currentPage()->findChild<QObject *>(QStringLiteral("testState"));
    ASSERT_NE(run, nullptr);
    // The paper arrives after the page has opened, so its figures are read only once a question is
    // there.
    ASSERT_TRUE(waitUntil([&] { return run->property("isQuestionAvailable").toBool(); }));
    EXPECT_EQ(run->property("sectionCount").toInt(), 1);
    EXPECT_EQ(run->property("questionCount").toInt(), 10);
    // The time is in seconds: ten minutes are 600, and the range from 541 leaves room for seconds
    // that have already gone by.
    EXPECT_GT(run->property("totalTime").toInt(), 9 * 60);
    EXPECT_LE(run->property("totalTime").toInt(), 10 * 60);
    // One question is answered before submitting, so the saved test is not an empty one.
    QQuickItem *option = find(QStringLiteral("optionTile1"), nullptr, 20000);
    ASSERT_NE(option, nullptr);
    click(option);
    ASSERT_NO_FATAL_FAILURE(submitTest("DailyQuizRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    ASSERT_EQ(requests(savePath), 1);
    const QJsonObject saved = service.requestsTo(savePath).first().json();
    EXPECT_EQ(saved.value("test_type").toString(), "daily-quiz");
    // The saved seriesId is the quiz's own id, which ties the submission to the card it was
    // started from.
    EXPECT_EQ(saved.value("seriesId").toString(), "quiz-gk-today");

    // Back from the test: the day and the calendar again, once each.
    ASSERT_TRUE(waitUntil([&] { return requests(quizPath) == quizAsks + 1 && requests(calendarPath) == calendarAsks + 1; }));
    // loading() is tested first, so the first card is read only when the list is there. Its kind
    // changes because the list now reports the quiz as attempted.
    ASSERT_TRUE(waitUntil([&] { return !quiz->loading() && quiz->cards().at(0).toMap().value("kind") == "result"; }));
    grabThemes(QStringLiteral("practice"), QStringLiteral("31_daily_quiz_after_test"), {400, 1000, 1500});

    // Its analysis, and back: nothing was submitted meanwhile, nothing reloads.
    card = find(QStringLiteral("dailyQuizCard_0"));
    ASSERT_NE(card, nullptr);
    // The condition is only that the quiz page has been left, as the exact name of the analysis
    // route is not fixed here; it is read afterwards and checked for the word "Analysis".
    ASSERT_TRUE(tapUntil(test_env::findVisibleItem(card, QStringLiteral("dailyQuizAnalysis")),
                         [] { return appRouter().currentRouteName() != QLatin1String("DailyQuizRoute"); }));
    const QString analysisRoute = appRouter().currentRouteName();
    EXPECT_TRUE(analysisRoute.contains(QStringLiteral("Analysis"))) << analysisRoute.toStdString();
    ASSERT_TRUE(arrive(analysisRoute));
    grabThemes(QStringLiteral("practice"), QStringLiteral("32_daily_quiz_result"), {400});
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    // Lets any late request come in before the two counts are compared with those from before the
    // analysis was opened.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(requests(quizPath), quizAsks + 1);
    EXPECT_EQ(requests(calendarPath), calendarAsks + 1);

    // The maths quiz taken before has its own solutions, analysis and PDF.
    const auto unanswered = [&] {
        // Lists each request that names a quiz in its path or body and was answered with 400 or
        // above, one per line, so a failed comparison with "" prints the culprits. A request still
        // waiting has status 0 and is not listed, which is why the requests are settled before
        // each call.
        QStringList missing;
        for (const fake_api::RecordedRequest &r : service.requests())
            if ((r.path.contains(QLatin1String("quiz-")) || r.body.contains("quiz-")) && r.answeredStatus >= 400)
                missing << QStringLiteral("%1 %2: %3").arg(r.method, r.path).arg(r.answeredStatus);
        return missing.join(QLatin1Char('\n')).toStdString();
    };
    for (const char *review : {"dailyQuizSolutions", "dailyQuizAnalysis"}) {
        // Adds the name of the review to any failure inside this round, as both rounds run the
        // same lines.
        SCOPED_TRACE(review);
        // Looked up in each round, because the page has been covered and uncovered since the last
        // one.
        QQuickItem *maths = find(QStringLiteral("dailyQuizCard_1"));
        ASSERT_NE(maths, nullptr);
        ASSERT_TRUE(tapUntil(test_env::findVisibleItem(maths, QLatin1String(review)),
                             [] { return appRouter().currentRouteName() != QLatin1String("DailyQuizRoute"); }));
        const QString route = appRouter().currentRouteName();
        ASSERT_TRUE(arrive(route));
        // Each review has its own sign of being loaded: a marker on the solutions page and the PDF
        // button on the analysis page.
        ASSERT_NE(find(QLatin1String(review) == QLatin1String("dailyQuizSolutions") ? QStringLiteral("solutionLoaded")
                                                                                     : QStringLiteral("attemptPdfButton"),
                       nullptr, 20000),
                  nullptr);
        ASSERT_TRUE(fake_api::askedSoFar(service));
        EXPECT_EQ(unanswered(), "");
        ASSERT_TRUE(appRouter().maybePop());
        ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    }
    QQuickItem *maths = find(QStringLiteral("dailyQuizCard_1"));
    ASSERT_NE(maths, nullptr);
    const QString pdfPath = QStringLiteral("/api/user-test/analysis-pdf/quiz-maths-today");
    // Waits for the answer and not just for the request: the status stays 0 until the service has
    // replied. The empty list is ruled out first, since last() needs an element.
    ASSERT_TRUE(tapUntil(test_env::findVisibleItem(maths, QStringLiteral("attemptPdfButton")), [&] {
        const auto asked = service.requestsTo(pdfPath);
        return !asked.isEmpty() && asked.last().answeredStatus != 0;
    }));
    EXPECT_EQ(service.requestsTo(pdfPath).last().answeredStatus, 200) << "the attempt's PDF state";
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(unanswered(), "");
}

// Two taps (or two Enters) that land before the opened page covers the one
// tapped open that page once: one Back returns where the student was.
TEST_F(PracticeRoad, ATapRepeatedBeforeThePageCoversOpensItOnce)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_pyq_papers"), "PyqPapersRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("PyqPapersRoute")));
    auto *catalogue = currentPage()->findChild<PyqPageState *>(QStringLiteral("pyqPageState"));
    ASSERT_NE(catalogue, nullptr);
    // The boards have to be there before one is opened by its id.
    ASSERT_TRUE(waitUntil([&] { return catalogue->cubit()->state().status == PyqStatus::ready; }));

    // Each door tapped twice before the page it opens covers it.
    const struct {
        // Each door names the state object on the page, the method to call, its argument and the
        // route it should lead to. The order matters, because the second door stands on the page
        // the first one opens.
        const char *page;
        const char *opens;
        QString id;
        const char *route;
    } doors[] = {
        {"pyqPageState", "openBoard", QStringLiteral("ssc-exams"), "PyqBoardScreen"},
        {"pyqBoardPageState", "openExam", QStringLiteral("pyq-ssc-cgl"), "TestSeriesListScreen"},
    };
    for (const auto &door : doors) {
        // Both pages use the same class for their state and are told apart by object name alone.
        auto *page = currentPage()->findChild<PyqPageState *>(QString::fromLatin1(door.page));
        ASSERT_NE(page, nullptr) << door.page;
        const int depth = appRouter().depth();
        // Calls the method twice in a row with no events handled in between, so the second call
        // comes before the new page can cover this one. The assertion says only that the method
        // exists and was called; the depth below shows how many pages came of it.
        for (int tap = 0; tap < 2; ++tap) ASSERT_TRUE(QMetaObject::invokeMethod(page, door.opens, Q_ARG(QString, door.id)));
        ASSERT_TRUE(arrive(QString::fromLatin1(door.route))) << door.route;
        EXPECT_EQ(appRouter().depth(), depth + 1) << door.opens;
    }

    // The daily quiz: a result opened twice over is one analysis page.
    for (int back = 0; back < 3; ++back) ASSERT_TRUE(appRouter().maybePop());
    // The three steps back undo the papers, the board and the catalogue, in that order.
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_daily_quiz"), "DailyQuizRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("DailyQuizRoute")));
    auto *quiz = currentPage()->findChild<DailyQuizState *>(QStringLiteral("dailyQuizState"));
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !quiz->loading() && quiz->cards().size() == 2; }));
    ASSERT_EQ(quiz->cards().at(1).toMap().value("kind").toString(), "result");
    // Measured on the quiz page, so one analysis page makes it one deeper.
    const int depth = appRouter().depth();
    // Two different ways into the review of the same attempted quiz, called one straight after the
    // other; together they must still push a single page.
    quiz->openQuiz(1);
    quiz->openReview(1, false);
    ASSERT_TRUE(waitUntil([] { return appRouter().currentRouteName() != QLatin1String("DailyQuizRoute"); }));
    ASSERT_TRUE(arrive(appRouter().currentRouteName()));
    EXPECT_EQ(appRouter().depth(), depth + 1);
}

} // namespace practice_road_test

namespace practice_road_test {

// Five hundred subjects: the chapter tests' first page makes the subject
// cards that show as it scrolls, not one per subject.
TEST_F(PracticeRoad, FiveHundredSubjectsMakeOnlyTheCardsThatShow)
{
    constexpr int subjects = 500;
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/chapter-tests.json")).object();
    QJsonObject data = answer.value("data").toObject();
    QJsonArray grown = data.value("subjects").toArray();
    // Starts at the number of subjects the sample already has, so these stay in front with their
    // own ids and the total is exactly 500. The test relies on that when it looks for subj-quant.
    for (int i = int(grown.size()); i < subjects; ++i)
        grown.append(QJsonObject{{"id", QStringLiteral("subj-grown-%1").arg(i)}, {"name", QStringLiteral("Subject %1").arg(i)}});
    data["subjects"] = grown;
    answer["data"] = data;
    service.on("GET", chaptersPath, fake_api::Reply::json(answer));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(tapHubRow(QStringLiteral("practiceRow_chapter_test"), "PracticeTestsRoute"));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_NE(find(QStringLiteral("practiceSubject_subj-quant")), nullptr);
    // The limit leaves room for cards just outside the view but is far below one for each of the
    // 500 subjects.
    EXPECT_LT(test_env::countPrefixed(currentPage(), QStringLiteral("practiceSubject_")), 80)
        << "cards made for subjects out of view";
    // Opening one of the cards shows that they still work when made on demand.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceSubject_subj-quant")), on("PracticeChapterSubjectPage")));
}

} // namespace practice_road_test

namespace practice_road_test {

// Four hundred packages on a board: the board's page makes the package rows
// that show as it scrolls, not one per package.
TEST_F(PracticeRoad, FourHundredSectionalPackagesMakeOnlyTheRowsThatShow)
{
    constexpr int packages = 400;
    QJsonArray tests;
    // Each test gets a package id of its own, and since packages are formed from the ids of the
    // tests, 400 tests make 400 packages of one test each.
    for (int i = 0; i < packages; ++i)
        tests.append(QJsonObject{{"id", QStringLiteral("grown-test-%1").arg(i)}, {"title", QStringLiteral("Sectional %1").arg(i)},
                                 {"number", 1}, {"questions", 25}, {"marks", 50}, {"minutes", 20}, {"status", "fresh"},
                                 {"pattern", "old"},
                                 {"category", QJsonObject{{"_id", QStringLiteral("pkg-grown-%1").arg(i)},
                                                          {"categoryName", QStringLiteral("Package %1").arg(i)}}}});
    // Replaces only the answer with the tests; the boards and sections still come from the sample.
    // With hasMore false this answer is also the last page.
    service.on("GET", "/api/sectional-tests/tests",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"hasMore", false}, {"tests", tests}}}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute({.view = PracticeTestsView::sectional})));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBoard_0")), on("PracticeSectionalBoardPage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalBoardPage")));
    // Waits until all the packages are in the state, so that a low count of rows below cannot come
    // from a list still filling up.
    ASSERT_TRUE(waitUntil([&] { return cubit->state().sectionalPackages().size() == packages; }));
    ASSERT_NE(find(QStringLiteral("practicePackage_pkg-grown-0")), nullptr);
    // Fewer than 60 rows for 400 packages: enough for the view and a margin around it.
    EXPECT_LT(test_env::countPrefixed(currentPage(), QStringLiteral("practicePackage_")), 60)
        << "rows made for packages out of view";
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practicePackage_pkg-grown-0")), on("PracticeSectionalPackagePage")));
}

// Subjects and chapters named with markup and a picture: the subject cards,
// the chapter tags and the chapter panel show the words as they are.
TEST_F(PracticeRoad, SubjectAndChapterNamesAreShownAsWritten)
{
    // The attribute is in single quotes because the text is pasted into raw JSON below, where a
    // double quote would end the string.
    const QString hostile = QStringLiteral("<b>Bold</b><img src='https://tracker.invalid/p.png'>");
    QByteArray text = fake_api::FakeApiService::fixture(QStringLiteral("service/api/chapter-tests.json"));
    // Works on the bytes of the sample, so each field called name gets the markup in front of its
    // own text, whatever record it sits in. It relies on the sample having exactly one space after
    // the colon.
    text.replace("\"name\": \"", ("\"name\": \"" + hostile + " ").toUtf8());
    service.on("GET", chaptersPath, fake_api::Reply::json(QJsonDocument::fromJson(text).object()));
    // Looks through the whole window each time it is called, so it has to be called again for each
    // page and for the open panel.
    const auto markup = [&] { return test_env::shownAsMarkup(view->contentItem(), {hostile}); };
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_NE(find(QStringLiteral("practiceSubject_subj-quant")), nullptr);
    EXPECT_TRUE(markup().isEmpty()) << "the subject cards";
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceSubject_subj-quant")), on("PracticeChapterSubjectPage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeChapterSubjectPage")));
    // Waits for the second entry of the panel, so that chapter names are on show before the window
    // is searched.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceChapterPanelToggle")),
                         [&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("practicePickEntry_1")) != nullptr; }));
    EXPECT_TRUE(markup().isEmpty()) << "the chapter tags and panel";
}

// A section named with markup and a picture: its tab shows the words as
// they are, loads no picture and keeps only its own count styled.
TEST_F(PracticeRoad, ASectionsMarkupInItsNameIsShownAsText)
{
    // The ampersand and the double quotes are there on purpose: they too change when a name is
    // escaped, so the last check covers more than the angle brackets.
    const QString hostile = QStringLiteral("<b>Quant</b> & <img src=\"http://127.0.0.1:1/x.png\">");
    QJsonObject answer =
        QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/sectional-tests.json"))).object();
    QJsonObject data = answer.value("data").toObject();
    QJsonArray sections = data.value("sections").toArray();
    QJsonObject first = sections.first().toObject();
    first.insert("name", hostile);
    // The first section is the one changed, and so the tab at index 0 is the one read below.
    sections.replace(0, first);
    data.insert("sections", sections);
    answer.insert("data", data);
    service.on("GET", "/api/sectional-tests", fake_api::Reply::json(answer));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(PracticeTestsRoute({.view = PracticeTestsView::sectional})));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeTestsRoute")));
    auto *cubit = currentPage()->findChild<PracticeTestsCubit *>(QStringLiteral("practiceTestsCubit"));
    ASSERT_NE(cubit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cubit->state().status == PracticeTestsStatus::ready; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practiceBoard_0")), on("PracticeSectionalBoardPage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalBoardPage")));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("practicePackage_pkg-cgl-sectional")), on("PracticeSectionalPackagePage")));
    ASSERT_TRUE(arrive(QStringLiteral("PracticeSectionalPackagePage")));
    QQuickItem *tab = find(QStringLiteral("practiceSectionTab_0"));
    ASSERT_NE(tab, nullptr);
    // The words are held by the tab's content item, so the text is read from there.
    QQuickItem *label = tab->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(label, nullptr);
    // This is the text as it was set, before it is drawn. The tab styles its own count, so the
    // name must already be escaped within it: "<b>Quant</b> &" has to stand there as
    // "&lt;b&gt;Quant&lt;/b&gt; &amp;".
    const QString shown = label->property("text").toString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<img"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<b>Quant"))) << shown.toStdString();
    // Only the beginning is compared, because the tab's count follows the name.
    EXPECT_TRUE(shown.startsWith(hostile.toHtmlEscaped())) << shown.toStdString();
}

} // namespace practice_road_test
