// The AI tests in the whole program against the sample service: from the
// practice tab to the generator, through the picks to a generated test's
// first question; the attempts and the analyse list. Grabs of each at a
// narrow and a wide window, light and dark, under build/…/grabs/practice_hub.
#include "core/router/app_router.gr.h"
#include "screens/practice_hub/ai_test_view_state.h"
#include "screens/practice_hub/analyse_list_state.h"
#include "screens/practice_hub/live_tests_state.h"
#include "screens/practice_hub/my_practice_state.h"
#include "screens/practice_hub/my_practice_view_state.h"
#include "screens/practice_hub/test_series_view_state.h"
#include "repository/zv_tests_mode_repository.h"
#include "core/router/screen_registry.h"
#include "support/held_replies.h"
#include "support/quick_input.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "screens/test_catalogue/instructions/general_instructions_state.h"
#include "support/markup_probe.h"
#include "support/asked_so_far.h"
#include "support/program_fixture.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QPointer>
#include <QJsonDocument>
#include <atomic>
#include <memory>

namespace practice_hub_road_test {

// Each test drives the program's own window: it finds items by object name, taps or types, then
// checks the state holder behind the page and the requests the service recorded. Replies and rows
// arrive later than the action that asks for them, so a wait on the state comes before a lookup or
// a grab that depends on it.
class PracticeHubRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The view model is a singleton and outlives the fixture, so what one test loaded would
        // still be there for the next. It is reset on both sides of a test, which also covers a
        // test that ended early on a failed assertion.
        TestSeriesViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        // The theme is shared by the whole process too. A test that stops while the window is dark
        // would hand that on to the next one, so light is put back before the base class tears the
        // program down.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
        TestSeriesViewModel::getInstance().resetForTest();
    }
    // Starts at the window's content item and not at a page, so it also reaches items that are not
    // inside the current page. The choice between two solution layouts is looked up this way.
    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const { return find(name, view->contentItem(), timeoutMs); }
    // Brings `item` into the window of the flickable named `flickName`.
    void reveal(QQuickItem *item, const QString &flickName)
    {
        QQuickItem *flick = find(flickName);
        // A missing flickable or item makes this a silent no-op. The tap or assertion that follows
        // in the caller is what reports the failure.
        if (!flick || !item) return;
        const QPointF inFlick = item->mapToItem(flick, QPointF(0, 0));
        // A list with a header starts above zero: its origin is where the content begins.
        const double origin = flick->property("originY").toDouble();
        // The mapped y is relative to the flickable's window, so contentY is added to get a place
        // in the content. With contentY 300 and the item 700 down the window, top is 300 + 700 -
        // 80 = 920, and scrolling there leaves the item 80 px below the upper edge.
        const double top = flick->property("contentY").toDouble() + inFlick.y() - 80;
        const double end = origin + flick->property("contentHeight").toDouble() - flick->height();
        // The end is the furthest the content can scroll: origin 0, content 1500 and height 800
        // give 700, so a wanted 920 stops at 700. Content shorter than the window, say 500, gives
        // -300; the inner max lifts that to the origin, so a short list stays at its beginning.
        flick->setProperty("contentY", std::max(origin, std::min(top, std::max(origin, end))));
        EXPECT_TRUE(nextFrame()); // laid out where it is scrolled to
    }
    // Looks the page up again on each call, so no pointer to an earlier page is kept. The result
    // is null when the page or its state is not found, and openAiTests asserts on it once before
    // its waits dereference it.
    AiTestViewState *aiState() const
    {
        QQuickItem *page = find(QStringLiteral("aiTestView"));
        return page ? page->findChild<AiTestViewState *>(QStringLiteral("aiTestState")) : nullptr;
    }
    // Starts the program and ends on the AI tests page with its exam groups loaded. Answers that a
    // test replaces must be registered before this call. A failed assertion returns from this
    // helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void openAiTests()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_NO_FATAL_FAILURE(openSection(2));
        // The hub's rows are built again as its sections arrive: tap once they all have.
        QQuickItem *hubScreen = find(QStringLiteral("zvTestsScreen"), nullptr, 8000);
        ASSERT_NE(hubScreen, nullptr);
        auto *hub = hubScreen->findChild<ZvTestsHubState *>(QStringLiteral("zvTestsHubState"));
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            // The signs are awaited together because the sections do not arrive as one.
            // packagesLoading() must turn false, while quizPending() must turn true: it is
            // something the sample world brings, not a sign of work still running.
            return hub->headerSlot() == "carousel" && hub->boardVisible() && !hub->packagesLoading() && hub->quizPending();
        }));
        QQuickItem *row = find(QStringLiteral("practiceRow_ai_test"), nullptr, 10000);
        ASSERT_NE(row, nullptr) << "the practice tab offers AI tests";
        reveal(row, QStringLiteral("zvTestsHubFlick"));
        ASSERT_TRUE(tapUntil(row, [] { return appRouter().currentRouteName() == QLatin1String("AiTestRoute"); }));
        ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));
        ASSERT_NE(aiState(), nullptr);
        // An empty list cannot tell loading from done, and a cleared loading flag does not prove
        // that there is an exam to pick, so both are awaited.
        ASSERT_TRUE(waitUntil([&] { return !aiState()->categoriesLoading() && !aiState()->examGroups().isEmpty(); }));
    }
    // The state holder `name` of the screen item `screen` on the current page
    // (a tab's screen is made by its page's loader).
    template <class T>
    T *holder(const QString &screen, const QString &name) const
    {
        // findChild searches the whole subtree by type and object name, so a child with the right
        // name but another type gives null as well. Callers assert on the pointer before they use
        // it.
        QQuickItem *item = find(screen);
        return item ? item->findChild<T *>(name) : nullptr;
    }
    // Taps the choice and waits for the state to take it.
    void pick(const QString &name, const std::function<bool()> &taken)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The page may still be scrolling to a step it brought into view:
        // the choice is brought back before each try.
        for (int attempt = 0; attempt < 3; ++attempt) {
            reveal(item, QStringLiteral("aiTestFlick"));
            // `taken` has to be false before the call: if it already holds, the wait can pass
            // without the tap having done anything. Each of the three tries has up to 3 seconds,
            // and success is judged by the state, not by how the item looks.
            if (tapUntil(item, taken, 3000)) return;
        }
        FAIL() << name.toStdString();
    }
};

// Follows one generated test through four stages: the picks, the request they make, the
// instructions and the first question. The test type and the generator mark are checked on the
// way, since they have to travel from page to page with the test.
TEST_F(PracticeHubRoad, FromThePracticeTabAGeneratedChapterTestOpensOnItsFirstQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openAiTests());
    AiTestViewState *ai = aiState();
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("01_ai_exams"), {400, 1300});

    // This exam answers the tap with a toast, so the pick waits for a toast entry and not for a
    // picked name. It comes first, while the list of toasts is still expected to be empty.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("examChoice_ssc-mts"), [&] { return !ToastController::instance().entries().isEmpty(); }));
    EXPECT_EQ(ToastController::instance().entries().last().message,
              "AI tests for SSC MTS return after the new syllabus is out.");
    // The picks follow the order of the page, and each waits for the state the next one needs. The
    // chapters, for instance, are looked up only after the subject has made chapterStepShown()
    // true.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("examChoice_ssc-cgl"), [&] { return ai->pickedExamName() == "SSC CGL"; }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("typeOption2"), [&] { return ai->pickedType() == AiTestViewState::chapter; }));
    // A key that is not in the map also reads as an empty string, so this wait alone does not
    // prove that sections arrived. The pick of sec-quant on the next line does, as it fails when
    // that subject has no item.
    ASSERT_TRUE(waitUntil([&] { return ai->sectionsState().value("kind").toString().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("subjectChoice_sec-quant"), [&] { return ai->chapterStepShown(); }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("chapterChoice_ch-percentage"), [&] { return ai->pickedChapterCount() == 1; }));
    // The count goes from 1 to 2, which shows that a second chapter is added to the first and does
    // not take its place.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("chapterChoice_ch-profit-loss"), [&] { return ai->pickedChapterCount() == 2; }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("countChoice_40"), [&] { return ai->questionCount() == 40; }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("minutesChoice_80"), [&] { return ai->minutes() == 80; }));
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("02_ai_ready"), {400, 1300});

    // By keyboard: Tab reaches the Generate button, Enter generates.
    QQuickItem *generate = find(QStringLiteral("generateButton"));
    ASSERT_NE(generate, nullptr);
    reveal(generate, QStringLiteral("aiTestFlick"));
    // The focus is given directly with the Tab reason and the key is sent to the window, which
    // passes it to the focused item. This checks what the button does with Enter, not the order in
    // which Tab walks through the page.
    generate->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("GeneralInstructionsScreen")));
    const auto sent = service.requestsTo(QStringLiteral("/api/ai-test/generate"));
    // One key press has to make one request; a button that fired twice would show here as 2. The
    // assertion also guards the calls to first() below, which need a list that is not empty.
    ASSERT_EQ(sent.size(), 1);
    // These are the 40 questions and 80 minutes picked above, read from the body the service
    // received. They tie the choices on the page to what is really asked for.
    EXPECT_EQ(sent.first().json().value("questionCount").toInt(), 40);
    EXPECT_EQ(sent.first().json().value("minutes").toInt(), 80);
    EXPECT_EQ(currentPage()->property("testType").toString(), "ai-test");
    EXPECT_TRUE(currentPage()->property("isTestGenerator").toBool());

    auto *instructions = currentPage()->findChild<GeneralInstructionsState *>(QStringLiteral("instructionsState"));
    ASSERT_NE(instructions, nullptr);
    // hasRecord() says nothing about the declaration the student has to accept, so the text is
    // awaited along with it before the walk through the pages begins.
    ASSERT_TRUE(waitUntil([&] { return instructions->hasRecord() && !instructions->declarationText().isEmpty(); }));
    // The three taps depend on each other: the tick is looked up once page() is 1, and the start
    // button once accepted() holds. In another order a tap could meet an item that is not shown
    // yet or does not act yet.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("instructionsNext")), [&] { return instructions->page() == 1; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("declarationTick")), [&] { return instructions->accepted(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("startTestButton")),
                         [] { return appRouter().currentRouteName() == QLatin1String("StartTestScreenTestRanking"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));
    // None of the picks contains this id. It belongs to the test that the service's answer named,
    // so it shows that the answer was carried through the instructions to the test page.
    EXPECT_EQ(currentPage()->property("testId").toString(), "ai-ssc-cgl-quant-01");
    EXPECT_EQ(currentPage()->property("testType").toString(), "ai-test");
    ASSERT_NE(find(QStringLiteral("questionPage0"), nullptr, 20000), nullptr) << "the first question shows";
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("03_ai_first_question"), {400, 1300});
}

// On a narrow window the ready step that the first chosen chapter brings
// comes up into the window, though it has no height yet when it is asked.
TEST_F(PracticeHubRoad, ANarrowWindowBringsUpTheReadyStepOfTheFirstChapter)
{
    ASSERT_NO_FATAL_FAILURE(openAiTests());
    // The window is narrowed before the first pick, so the steps that the picks bring up are laid
    // out at this width from the start.
    view->resize(480, 820);
    AiTestViewState *ai = aiState();
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("examChoice_ssc-cgl"), [&] { return ai->pickedExamName() == "SSC CGL"; }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("typeOption2"), [&] { return ai->pickedType() == AiTestViewState::chapter; }));
    ASSERT_TRUE(waitUntil([&] { return ai->sectionsState().value("kind").toString().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("subjectChoice_sec-quant"), [&] { return ai->chapterStepShown(); }));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("chapterChoice_ch-percentage"), [&] { return ai->pickedChapterCount() == 1; }));
    QQuickItem *flick = find(QStringLiteral("aiTestFlick"));
    QQuickItem *ready = find(QStringLiteral("readyStep"));
    ASSERT_TRUE(flick && ready);
    EXPECT_TRUE(waitUntil([&] {
        // The place is measured again on each turn, because the step grows and the page scrolls
        // while this waits. For a flickable 700 px high the top has to lie between 0 and 0.6 * 700
        // + 1 = 421. The height above 100 keeps a step that is still flat from passing.
        const double top = ready->mapToItem(flick, QPointF(0, 0)).y();
        return ready->height() > 100 && top >= 0 && top <= 0.6 * flick->height() + 1;
    })) << "the ready step stands in the window, not a sliver at its bottom";
}

// What the service names (exams, tests, live tests, past attempts) is
// shown as written on the practice pages: a name that looks like markup
// draws no tags and fetches no pictures.
const QString hostileName = QStringLiteral("<b>Bold</b><img src='https://tracker.invalid/p.png'>");

// The sample's answer at `file`, each value of the `keys` led by the hostile name.
fake_api::Reply withHostileNames(const QString &file, const QStringList &keys)
{
    // Works on the file's text and not on parsed JSON, so a key is reached at any depth. The match
    // needs the key in its quotes, a colon, one space and the opening quote of a string; thus
    // "name" does not touch "series_name". A key spelled or spaced otherwise stays as it is
    // without any notice.
    QByteArray text = fake_api::FakeApiService::fixture(file);
    for (const QString &key : keys)
        text.replace(("\"" + key + "\": \"").toUtf8(), ("\"" + key + "\": \"" + hostileName + " ").toUtf8());
    // The hostile name holds only single quotes, so it fits into a JSON string without escapes.
    // Text that no longer parsed would give a null document here, and the reply would be an empty
    // object.
    return fake_api::Reply::json(QJsonDocument::fromJson(text).object());
}

// Visits the AI tests, the practice history and the live tests with altered answers. On each page
// the rows are awaited before the probe, since a probe of an empty page finds no markup either and
// would prove nothing.
TEST_F(PracticeHubRoad, TheServicesNamesAreShownAsWritten)
{
    // The answers are replaced before openAiTests starts the program, so even the first fetch of
    // each path gets the altered names.
    service.on("GET", "/api/ai-test/categories",
               withHostileNames(QStringLiteral("service/api/ai-test/categories.json"), {"mainCategoryName", "categoryName"}));
    service.on("POST", "/api/user-test/attempted",
               withHostileNames(QStringLiteral("service/api/user-test/attempted.POST.json"), {"series_name"}));
    service.on("GET", "/api/user-test/my-practice",
               withHostileNames(QStringLiteral("service/api/user-test/my-practice.json"), {"name"}));
    service.on("POST", "/api/series/live-test",
               withHostileNames(QStringLiteral("service/api/series/live-test.POST.json"), {"series_name", "subtitle"}));
    // currentPage() is called inside the lambda, so the same probe looks at whichever page is on
    // top when it is used.
    const auto markup = [&] { return test_env::shownAsMarkup(currentPage(), {hostileName}); };

    ASSERT_NO_FATAL_FAILURE(openAiTests());
    AiTestViewState *ai = aiState();
    // Proves that the altered name reached the state. Without this, a replacement that matched
    // nothing in the sample would let the markup checks pass on ordinary names.
    ASSERT_TRUE(ai->examGroups().first().toMap().value("name").toString().startsWith(hostileName));
    EXPECT_TRUE(markup().isEmpty()) << "the exam groups";
    ASSERT_TRUE(tapUntil(find(QStringLiteral("aiTabAttempts")), [&] { return ai->tab() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return ai->attempts()->count() == 5 && !ai->attempts()->loading(); }));
    ASSERT_NE(find(QStringLiteral("aiAttempt0")), nullptr);
    EXPECT_TRUE(markup().isEmpty()) << "the past AI tests";

    ASSERT_TRUE(appRouter().push(MyPracticeScreenRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));
    auto *history = currentPage()->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() > 0 && !history->rows()->loading(); }));
    // The state can have its rows before their items are laid out, so one more frame goes by
    // before the page's texts are probed.
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(markup().isEmpty()) << "the practice history";

    // The index and the child route name the same tab and have to agree: 3 goes with LiveTestRoute
    // here, as 2 goes with TestSeriesRoute where the test series are opened.
    ASSERT_TRUE(appRouter().push(StandalonePracticeRoute({.initialIndex = 3, .title = QStringLiteral("Live Test")}, {LiveTestRoute()})));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    QQuickItem *livePage = find(QStringLiteral("liveTestView"), nullptr, 10000);
    ASSERT_NE(livePage, nullptr);
    auto *live = livePage->findChild<LiveTestsState *>(QStringLiteral("liveTestsState"));
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(waitUntil([&] { return live->loaded() && !live->cards().isEmpty(); }));
    ASSERT_NE(find(QStringLiteral("liveCard0")), nullptr);
    EXPECT_TRUE(markup().isEmpty()) << "the live tests";
}

// Takes the same five attempts through two lists, the tab of the AI page and the analyse list,
// then opens a solution from the second and comes back. The refusal is left for the end, because
// from then on the service no longer gives the attempts.
TEST_F(PracticeHubRoad, TheAttemptsTabAndTheAnalyseList)
{
    ASSERT_NO_FATAL_FAILURE(openAiTests());
    AiTestViewState *ai = aiState();
    QQuickItem *tab = find(QStringLiteral("aiTabAttempts"));
    ASSERT_TRUE(tapUntil(tab, [&] { return ai->tab() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return ai->attempts()->count() == 5 && !ai->attempts()->loading(); }));
    ASSERT_NE(find(QStringLiteral("aiAttempt4")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("04_ai_attempts"), {400, 1300});

    ASSERT_TRUE(AnalyseListState::open(QStringLiteral("ai-test"), QString()));
    ASSERT_TRUE(arrive(QStringLiteral("AnalyseScreen")));
    auto *analyse = currentPage()->findChild<AnalyseListState *>(QStringLiteral("analyseState"));
    ASSERT_NE(analyse, nullptr);
    // The analyse list is awaited by its own attempts(); that the AI page already shows five says
    // nothing about this one.
    ASSERT_TRUE(waitUntil([&] { return analyse->attempts()->count() == 5 && !analyse->attempts()->loading(); }));
    ASSERT_NE(find(QStringLiteral("analyseRow0")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("05_analyse"), {400, 1300});

    // By keyboard: the focused link opens the attempt's solutions.
    QQuickItem *solution = find(QStringLiteral("analyseSolution"));
    ASSERT_NE(solution, nullptr);
    solution->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("TestSolutionScreen")));
    // The id and the generator mark are both checked, as the solutions page gets them from the
    // list's link and not from a test that was just generated.
    EXPECT_EQ(currentPage()->property("testId").toString(), "ai-ssc-cgl-quant-01");
    EXPECT_TRUE(currentPage()->property("isTestGenerator").toBool());
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("AnalyseScreen")));

    // A refusal is the error view with Try again, not "No data found".
    service.on(QStringLiteral("POST"), QStringLiteral("/api/user-test/attempted"),
               fake_api::Reply::json(QJsonObject{{"state", 500}, {"message", "Attempts are resting"}}));
    // The refusal is a state of 500 inside a JSON body, not a failed HTTP status, so the page has
    // to read the body to notice it. retry is called by name through the meta-object; if the name
    // did not match, nothing would be asked and the lookup of the error view below would fail.
    QMetaObject::invokeMethod(analyse, "retry");
    ASSERT_NE(find(QStringLiteral("analyseError")), nullptr);
    // The error view is already there, so 200 ms is enough to see that the empty view is not. The
    // default wait would be spent in full on an item that is expected to be missing.
    EXPECT_EQ(find(QStringLiteral("analyseEmpty"), nullptr, 200), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("06_analyse_error"), {400});
}

// Every past AI test of the sample student has its own answers: its
// analysis, solutions, PDF state and, for the paused one, its resume.
TEST_F(PracticeHubRoad, EveryPastAiTestOpensItsAnalysisSolutionsAndResume)
{
    ASSERT_NO_FATAL_FAILURE(openAiTests());
    AiTestViewState *ai = aiState();
    // The tab is set on the state directly; tapping it is covered by
    // TheAttemptsTabAndTheAnalyseList.
    ai->setTab(1);
    ASSERT_TRUE(waitUntil([&] { return ai->attempts()->count() == 5 && !ai->attempts()->loading(); }));
    // Nothing the service was asked about the test went unanswered.
    const auto answeredFor = [&](const QString &seriesId) {
        // The result is text and not a bool, so a failed comparison with "" prints the requests
        // that went wrong. Requests still open count as a failure too, since one of them could yet
        // be refused after the check.
        if (!fake_api::askedSoFar(service)) return std::string("still asking");
        QStringList missing;
        // A request belongs to the test when its path or its body holds the series id, because
        // some calls name the test only in what they post. Each answer of 400 or above becomes a
        // line with the method, the path and the status.
        for (const fake_api::RecordedRequest &r : service.requests())
            if ((r.path.contains(seriesId) || r.body.contains(seriesId.toUtf8())) && r.answeredStatus >= 400)
                missing << QStringLiteral("%1 %2: %3").arg(r.method, r.path).arg(r.answeredStatus);
        return missing.join(QLatin1Char('\n')).toStdString();
    };
    const auto back = [&] {
        ASSERT_TRUE(appRouter().maybePop());
        ASSERT_TRUE(arrive(QStringLiteral("AiTestRoute")));
    };
    for (int row = 0; row < 5; ++row) {
        // The attempt is copied out before any page is opened, so the steps below do not depend on
        // the list staying as it is. The dereference relies on the row being below the count of 5
        // awaited above.
        const AttemptedTestData attempt = *ai->attempts()->attemptAt(row);
        const QString seriesId = attempt.seriesId.value_or(QString());
        SCOPED_TRACE(seriesId.toStdString());
        // The page's own card data decides which rows are finished, so the test skips the same
        // ones that the page treats as not attempted.
        if (!AiTestViewState::attemptCard(attempt, row).value("attempted").toBool()) continue; // resumed below
        ai->openAnalysis(row);
        ASSERT_TRUE(arrive(QStringLiteral("TestAnalysisScreen")));
        ASSERT_NE(find(QStringLiteral("attemptPdfButton"), nullptr, 20000), nullptr);
        EXPECT_EQ(answeredFor(seriesId), "");
        ASSERT_NO_FATAL_FAILURE(back());

        ai->openSolution(row);
        // The pattern decides the way to the solutions. newPattern leads to NewTestSolutionScreen.
        // `both` first asks for a layout, and layoutChoice1 then leads to TestSolutionScreen,
        // because newLayout is false for it. Any other pattern goes to TestSolutionScreen without
        // a question.
        const bool newLayout = attempt.pattern == TestPattern::newPattern;
        const QString solutions = newLayout ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen");
        if (attempt.pattern == TestPattern::both)
            ASSERT_TRUE(tapUntil(anywhere(QStringLiteral("layoutChoice1")), [&] { return appRouter().currentRouteName() == solutions; }));
        ASSERT_TRUE(arrive(solutions));
        ASSERT_NE(find(QStringLiteral("solutionLoaded"), nullptr, 20000), nullptr);
        EXPECT_EQ(answeredFor(seriesId), "");
        ASSERT_NO_FATAL_FAILURE(back());
    }

    // The paused test resumes on its own paper, where the student left it.
    const auto paused = service.requestsTo(QStringLiteral("/api/user-test/resume-test")).size();
    // Rows count from zero, so 3 is the fourth attempt, the one whose id ends in 04.
    ai->resume(3);
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));
    EXPECT_EQ(currentPage()->property("testId").toString(), "ai-ibps-po-quant-04");
    ASSERT_NE(find(QStringLiteral("questionPage0"), nullptr, 20000), nullptr);
    const auto resumes = service.requestsTo(QStringLiteral("/api/user-test/resume-test"));
    // This has to be a fatal check: last() on the next line must not be called on an empty list.
    ASSERT_GT(resumes.size(), paused);
    EXPECT_EQ(resumes.last().answeredStatus, 200);
    EXPECT_EQ(answeredFor(QStringLiteral("ai-ibps-po-quant-04")), "");
}

// Loads a hundred attempts and then counts the cards that exist as items. The count on the state
// and the count of items are different things: the first has to be 100, the second has to stay far
// below it.
TEST_F(PracticeHubRoad, AFullPageOfAttemptsMakesOnlyTheCardsInView)
{
    // A whole page of a hundred attempts, and nothing after it.
    const QJsonObject sample = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/user-test/attempted.POST.json")).object();
    // One sample attempt is repeated under the ids att-many-0 to att-many-99. The copies keep
    // every field of a real row, while the ids stay distinct.
    const QJsonObject first = sample.value("data").toArray().first().toObject();
    QJsonArray attempts;
    for (int i = 0; i < 100; ++i) {
        QJsonObject a = first;
        a.insert("id", QStringLiteral("att-many-%1").arg(i));
        attempts.append(a);
    }
    service.on(QStringLiteral("POST"), QStringLiteral("/api/user-test/attempted"), [attempts](const fake_api::RecordedRequest &request) {
        // The start in the body tells the pages apart: 0 gets the hundred rows, any other value an
        // empty list. If later pages got rows as well, the list could grow past the 100 that the
        // test waits for.
        const bool firstPage = request.json().value("start").toInt() == 0;
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", firstPage ? attempts : QJsonArray()}});
    });
    ASSERT_NO_FATAL_FAILURE(openAiTests());
    AiTestViewState *ai = aiState();
    ASSERT_TRUE(tapUntil(find(QStringLiteral("aiTabAttempts")), [&] { return ai->tab() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return ai->attempts()->count() == 100 && !ai->attempts()->loading(); }));
    ASSERT_NE(find(QStringLiteral("aiAttempt0")), nullptr);
    int made = 0;
    // Walks the items that exist, shown or not. "aiAttempt" has nine letters, so mid(9) is what
    // follows it: aiAttempt7 gives 7 and is counted. aiAttempt0 gives 0, as does a name whose
    // ending is no number, and neither is counted. The std::function type is written out because
    // the lambda calls itself.
    const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
        if (item->objectName().startsWith(QLatin1String("aiAttempt")) && item->objectName().mid(9).toInt() > 0) ++made;
        for (QQuickItem *child : item->childItems()) count(child);
    };
    count(currentPage());
    // 40 is an upper bound and not the number of cards in view, which depends on the window's
    // height and on how many the list keeps ready beyond it. With a card for each attempt the
    // count would be 99.
    EXPECT_LT(made, 40) << "every attempt got its card, seen or not";
}

// Starts from a changed practice summary, goes through the My Practice shortcut to the history,
// makes a side trip to the journey page and then resumes the paused test from the continue card.
TEST_F(PracticeHubRoad, FromThePracticeHistoryThePausedTestResumes)
{
    // The sample student paused the sample mock.
    QJsonObject summary = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/user-stats/practice-summary.json")).object();
    QJsonObject data = summary.value("data").toObject();
    data.insert("lastPaused", QJsonObject{{"seriesId", "ssc-cgl-tier1-mock-01"}, {"seriesName", "SSC CGL Tier I Mock 1"},
                                          {"testType", "test-series"}, {"pattern", "old"}, {"packageId", "pkg-ssc-cgl"},
                                          {"packageName", "SSC CGL 2026 Mock Series"}, {"answered", 12},
                                          {"totalQuestions", 100}, {"timeLeftSeconds", 2400}});
    // value() and toObject() give a copy, so the changed data has to be put back into the summary;
    // without this line the paused test would never reach the reply.
    summary.insert("data", data);
    service.on(QStringLiteral("GET"), QStringLiteral("/api/user-stats/practice-summary"), fake_api::Reply::json(summary));

    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    QQuickItem *tile = find(QStringLiteral("shortcutTile_my_practice"), nullptr, 10000);
    ASSERT_NE(tile, nullptr) << "the practice tab's My Practice shortcut";
    ASSERT_TRUE(tapUntil(tile, [] { return appRouter().currentRouteName() == QLatin1String("MyPracticeScreenRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));
    auto *history = currentPage()->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() == 5 && !history->continueCard().isEmpty(); }));
    ASSERT_NE(find(QStringLiteral("historyCard0")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("07_history"), {400, 1300});

    // The header's "My Journey" opens the practice journey; a narrow window
    // shows its icon alone.
    QQuickItem *journey = find(QStringLiteral("myPracticeJourneyPill"));
    ASSERT_NE(journey, nullptr);
    view->resize(429, 820);
    // The window is taken below the limit and above it again, so the pill has to leave its compact
    // form as well as enter it. The property is polled because the new width may reach the layout
    // only later.
    EXPECT_TRUE(waitUntil([&] { return journey->property("compact").toBool(); }));
    view->resize(1300, 820);
    EXPECT_TRUE(waitUntil([&] { return !journey->property("compact").toBool(); }));
    ASSERT_TRUE(tapUntil(journey, [] { return appRouter().currentRouteName() == QLatin1String("PracticeJourneyRoute"); }));
    // The arguments are read while the journey page is on top. The pointer leads into the route's
    // record and is not used after maybePop() takes that page off the stack. A record with
    // arguments of another type would give null here.
    const auto *journeyArgs = appRouter().topPage()->record.argsAs<PracticeJourneyRouteArgs>();
    ASSERT_NE(journeyArgs, nullptr);
    EXPECT_TRUE(*journeyArgs->kind == JourneyScreenKind::practice);
    ASSERT_TRUE(arrive(QStringLiteral("PracticeJourneyRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));

    // Looked up and brought into sight for each tap: the history's window
    // was narrowed and widened, and its lines laid out again.
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("continueResume"),
                              [] { return appRouter().currentRouteName() == QLatin1String("StartTestScreenTestRanking"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));
    // The test and package ids are the ones put into lastPaused above, which shows that the test
    // was opened from the continue card's data.
    EXPECT_EQ(currentPage()->property("testId").toString(), "ssc-cgl-tier1-mock-01");
    EXPECT_EQ(currentPage()->property("packageId").toString(), "pkg-ssc-cgl");
    EXPECT_TRUE(currentPage()->property("isResume").toBool());
    ASSERT_NE(find(QStringLiteral("questionPage0"), nullptr, 20000), nullptr);
}

// Lets the second page fail once and checks both sides of the rule: the list asks for more by
// itself while the window has room, but after a failure it waits for the student. The requests
// recorded at the end show the whole course.
TEST_F(PracticeHubRoad, TheHistoryPagesUntilATallWindowIsFilled)
{
    // Thirty attempts, twenty to a page; the first ask for the second page fails.
    auto furtherAsked = std::make_shared<std::atomic<int>>(0);
    // The handler holds its own copy of the shared pointer, so the counter lives as long as the
    // handler does. It is atomic, so the count also holds if the service answers on another thread
    // than the test's.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/user-test/my-practice"), [furtherAsked](const fake_api::RecordedRequest &request) {
        const int start = request.query.queryItemValue("start").toInt();
        // fetch_add returns the value from before the addition, so only the first ask beyond page
        // one sees 0 and fails. The first page, with start 0, stops at the left side of the && and
        // leaves the counter alone.
        if (start > 0 && furtherAsked->fetch_add(1) == 0) return fake_api::Reply::status(500);
        QJsonArray rows;
        // Start 0 gives Mock 1 to Mock 20, with hasMore true as 20 < 30. Start 20 gives Mock 21 to
        // Mock 30, with hasMore false as 40 is not below 30.
        for (int i = start; i < std::min(30, start + 20); ++i)
            rows.append(QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Mock %1").arg(i + 1)},
                                    {"filter", "series"}, {"attemptedAt", "2026-12-01T10:00:00Z"}, {"score", 10}, {"marks", 20}});
        return fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", rows}, {"hasMore", start + 20 < 30}}}});
    });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The window is made so tall that the twenty rows of the first page leave room under them. The
    // list then has to ask for the next page without being scrolled.
    view->resize(1300, 2400);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(MyPracticeScreenRoute({.filter = MyPracticeFilter::all})));
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));
    auto *history = currentPage()->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
    ASSERT_NE(history, nullptr);
    // The failed page waits under the rows for the student's retry, which
    // the keyboard reaches.
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Items of this name can exist without being shown, so the visible one is taken, and the
        // search is repeated until there is one.
        for (QQuickItem *b : currentPage()->findChildren<QQuickItem *>(QStringLiteral("historyMoreButton")))
            if (b->isVisible()) retry = b;
        return retry != nullptr;
    }));
    EXPECT_EQ(retry->property("text").toString(), "Couldn't load more. Try again");
    // Only the first ask for the second page fails, so a list that quietly tried again would get
    // its ten rows and stand at 30. Twenty rows with the failed mark still set show that it
    // waited.
    EXPECT_EQ(history->rows()->count(), 20);
    EXPECT_TRUE(history->rows()->loadMoreFailed()) << "the settled list did not ask again";
    retry->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return history->rows()->count() == 30; })) << history->rows()->count();
    // Requests still under way have to be settled before they are counted, or a late third page
    // could slip past the check below.
    ASSERT_TRUE(fake_api::askedSoFar(service));
    const auto asked = service.requestsTo(QStringLiteral("/api/user-test/my-practice"));
    // The three are start 0, start 20 that failed, and start 20 again after Return. The retry
    // repeats the failed page and does not skip to 30, and the false hasMore of that page ends the
    // asking.
    ASSERT_EQ(asked.size(), 3) << "the second page fills the window; the service has no third";
    EXPECT_EQ(asked.at(1).query.queryItemValue("start"), "20");
    EXPECT_EQ(asked.at(2).query.queryItemValue("start"), "20");
}

// Shows the live tests as a page of their own under a clock the test controls, first to check that
// a minute tick updates the cards in place, then to go through the other two tabs.
TEST_F(PracticeHubRoad, TheLiveTestsOfTheSampleStudent)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The page's minutes come from a clock the test moves.
    ManualClock clock(QDateTime::currentDateTimeUtc());
    // The clock is set before the page is pushed, so the state made with the page can use it from
    // the beginning.
    LiveTestsState::setClockForTest(&clock);
    // The state is given the address of a local clock, so it has to be let go on every way out, a
    // failed assertion included. A shared_ptr runs its deleter even for a null pointer, which
    // makes it a scope guard here. Declared after the clock, it is destroyed before it.
    const std::shared_ptr<void> clockBack(nullptr, [](void *) { LiveTestsState::setClockForTest(nullptr); });
    // The view alone, as a page of its own.
    ScreenRegistry::instance().registerScreen(QStringLiteral("LiveTestView"),
                                              QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/screens/practice_hub/LiveTestView.qml")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("LiveTestView"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("LiveTestView")));
    auto *live = currentPage()->findChild<LiveTestsState *>(QStringLiteral("liveTestsState"));
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(waitUntil([&] { return live->loaded(); }));
    // A QPointer turns null when its item is destroyed. If the tick made the card anew, the
    // comparison below would then fail and not compare with a stale address.
    QPointer<QQuickItem> card = find(QStringLiteral("liveCard0"));
    ASSERT_NE(card, nullptr);
    // An hour later the minute tick changes every countdown: each card keeps
    // its item, and the keyboard's focus stays on its button.
    QQuickItem *startButton = card->findChild<QQuickItem *>(QStringLiteral("liveStart"));
    ASSERT_NE(startButton, nullptr);
    startButton->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(startButton->hasActiveFocus());
    // The list is copied before the clock moves, so it still holds the old countdowns for the
    // comparison after the tick.
    const QVariantList before = live->cards();
    // setNow jumps an hour ahead; the 60 000 ms that advance then adds are the minute that sets
    // off the tick. The cards are therefore worked out 61 minutes later than before, enough to
    // change what a countdown shows.
    clock.setNow(clock.now().addSecs(3600));
    clock.advance(60 * 1000);
    // Guards the checks that follow: if no card had changed, it would mean nothing that the item
    // and the focus stayed.
    ASSERT_NE(live->cards(), before) << "the tick changed no card";
    // Work that the tick queued is run first, so a card replaced a moment later would still be
    // noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(find(QStringLiteral("liveCard0")), card.data()) << "the tick made the card anew";
    EXPECT_TRUE(startButton->hasActiveFocus()) << "the tick took the focus off the card";
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("08_live"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("liveTab1")), [&] { return live->tab() == LiveTestsState::upcoming; }));
    ASSERT_NE(find(QStringLiteral("liveCard1")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("09_live_upcoming"), {400});
    live->selectTab(LiveTestsState::attempted);
    ASSERT_NE(find(QStringLiteral("liveCard1")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("10_live_attempted"), {400, 1300});
    // The registry is a singleton, so the extra screen would otherwise stay registered for the
    // tests that run after this one.
    ScreenRegistry::instance().unregisterScreen(QStringLiteral("LiveTestView"));
}

// Opens the same practice page in three ways, from the Test Series tile, from the Live Test
// shortcut and by its bare path, and returns to the main page after each. The header's title tells
// which tab the page opened on.
TEST_F(PracticeHubRoad, FromThePracticeTabThePracticePageAndEachOfItsEntries)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    // A missing title gives an empty string, so the comparison fails with a readable message and
    // nothing is dereferenced.
    const auto headerTitle = [&] {
        QQuickItem *title = find(QStringLiteral("zvHeaderTitle"));
        return title ? title->property("text").toString() : QString();
    };

    // The practice tab's Test Series tile opens the page on its test-series tab.
    QQuickItem *tile = find(QStringLiteral("tileTestSeries"), nullptr, 10000);
    ASSERT_NE(tile, nullptr);
    // The hub's sections above the tile settle as their answers arrive and
    // move it: it is brought into view again before each tap.
    const auto onPracticePage = [] { return appRouter().currentRouteName() == QLatin1String("StandalonePracticeRoute"); };
    // Up to three tries, ending as soon as the route has changed, so that no further click lands
    // on the new page. The first reveal brings the tile into the window, awaitStill lets it
    // settle, and the second reveal corrects for what moved meanwhile. The result of waitUntil is
    // not used, because the loop and the assertion after it read the route again.
    for (int attempt = 0; attempt < 3 && !onPracticePage(); ++attempt) {
        reveal(tile, QStringLiteral("zvTestsHubFlick"));
        test_env::awaitStill(tile);
        reveal(tile, QStringLiteral("zvTestsHubFlick"));
        click(tile);
        waitUntil(onPracticePage, 3000);
    }
    ASSERT_TRUE(onPracticePage())
        << "at " << appRouter().currentRouteName().toStdString() << ", tile at y " << tile->mapToScene(QPointF()).y()
        << " of " << view->height() << ", visible " << tile->isVisible();
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    EXPECT_EQ(headerTitle(), "Test Series");
    auto *series = holder<TestSeriesViewState>(QStringLiteral("testSeriesView"), QStringLiteral("testSeriesViewState"));
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(waitUntil([&] { return series->status() == "cards"; })) << series->status().toStdString();
    ASSERT_NE(find(QStringLiteral("examCard_cat-ssc")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("11_practice_test_series"), {400, 800, 1300});

    // Below 600 px the Old/New choice stands under the header as chips; the
    // old tests regroup at once, without a request, and hide the journey pill.
    view->resize(500, 860);
    QQuickItem *oldChip = nullptr;
    // The chips come with the narrow layout, so they are looked up again on each turn until one is
    // visible. The short 100 ms wait keeps a miss from holding up the polling.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *chips = find(QStringLiteral("practiceModeChips"), nullptr, 100);
        oldChip = chips ? test_env::findVisibleItem(chips, QStringLiteral("zvTestsModeChip")) : nullptr;
        return oldChip != nullptr;
    }));
    ASSERT_NE(find(QStringLiteral("practiceJourneyPill")), nullptr);
    const qsizetype asked = service.requestsTo(QStringLiteral("/api/packages/user/test-series")).size();
    oldChip->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The state's mode confirms that the chip found above was the one for the old tests; the
    // lookup itself goes only by a name that does not say so.
    ASSERT_TRUE(waitUntil([&] { return series->modeKey() == "old"; }));
    EXPECT_EQ(series->cards().size(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/packages/user/test-series")).size(), asked);
    EXPECT_EQ(find(QStringLiteral("practiceJourneyPill"), nullptr, 200), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("11_practice_test_series_old"), {500});
    // The mode is put back through the repository and not by a chip, so the page has to follow a
    // change made outside it. The value `fresh` is the one whose key reads "new".
    ZvTestsModeRepository::getInstance().pick(tests_mode::ZvTestsScreen::series, ZvTestsMode::fresh);
    ASSERT_TRUE(waitUntil([&] { return series->modeKey() == "new"; }));
    view->resize(480, 820);

    // An exam card opens its packages; coming back fetches the packages again.
    const qsizetype fetched = service.requestsTo(QStringLiteral("/api/packages/user/test-series")).size();
    QQuickItem *card = find(QStringLiteral("examCard_cat-ssc"));
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("TestSeriesPackagesScreen")));
    EXPECT_EQ(currentPage()->property("title").toString(), "SSC");
    ASSERT_NE(find(QStringLiteral("seriesPackage_pkg-ssc-cgl")), nullptr);
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/packages/user/test-series")).size() > fetched; }));

    // The header's history button, by keyboard, opens the history of test series.
    QQuickItem *history = find(QStringLiteral("practiceHistoryButton"));
    ASSERT_NE(history, nullptr);
    history->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("MyPracticeScreenRoute")));
    auto *historyState = currentPage()->findChild<MyPracticeState *>(QStringLiteral("myPracticeState"));
    ASSERT_NE(historyState, nullptr);
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // The Live Test shortcut opens the page on its live tab.
    QQuickItem *liveTile = find(QStringLiteral("shortcutTile_live_test"), nullptr, 10000);
    ASSERT_NE(liveTile, nullptr);
    ASSERT_TRUE(tapUntil(liveTile, [] { return appRouter().currentRouteName() == QLatin1String("StandalonePracticeRoute"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    EXPECT_EQ(headerTitle(), "Live Tests");
    auto *live = holder<LiveTestsState>(QStringLiteral("liveTestView"), QStringLiteral("liveTestsState"));
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(waitUntil([&] { return live->loaded(); }));
    ASSERT_NE(find(QStringLiteral("liveCard0")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("12_practice_live"), {400, 800, 1300});
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // The page without a tab named opens the practice summary.
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/standalone-practice")));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    EXPECT_EQ(headerTitle(), "Practice");
    EXPECT_EQ(find(QStringLiteral("practiceHistoryButton"), nullptr, 200), nullptr) << "the summary has no actions";
    auto *mine = holder<MyPracticeViewState>(QStringLiteral("myPracticeView"), QStringLiteral("myPracticeViewState"));
    ASSERT_NE(mine, nullptr);
    // The list and the rank card are fed by different requests, so one being ready does not mean
    // the other is, and the grab below needs both.
    ASSERT_TRUE(waitUntil([&] { return mine->listStatus() == "rows" && mine->rankCardShown(); }));
    ASSERT_NE(find(QStringLiteral("packageRow0")), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("13_practice_summary"), {400, 800, 1300});

    // By keyboard: the toggle shows the free packages, a row opens its attempts.
    QQuickItem *toggle = find(QStringLiteral("packageListToggle"));
    ASSERT_NE(toggle, nullptr);
    toggle->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Right);
    // The selection can change before its packages are there, so the three free packages of the
    // sample are awaited together with it.
    ASSERT_TRUE(waitUntil([&] { return mine->selectedList() == "free" && mine->rows().size() == 3; }));
    QQuickItem *thumb = toggle->findChild<QQuickItem *>(QStringLiteral("pillThumb"));
    ASSERT_NE(thumb, nullptr);
    // The thumb has arrived when its right edge meets its parent's: x 96 and width 100 in a parent
    // of 196 give 0. Half a pixel is allowed for rounding. Waiting here also keeps the grab from
    // catching the thumb halfway.
    ASSERT_TRUE(waitUntil([&] { return qAbs(thumb->x() + thumb->width() - thumb->parentItem()->width()) < 0.5; }))
        << "the toggle's thumb did not slide over";
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("14_practice_summary_free"), {400});
    QQuickItem *row = find(QStringLiteral("packageRow1"));
    ASSERT_NE(row, nullptr);
    row->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("AnalyseScreen")));
    // The type and the package id have to come from the row that had the focus, the second of the
    // free packages, so an analyse page opened for another row would fail here.
    EXPECT_EQ(currentPage()->property("testType").toString(), "live-test");
    EXPECT_EQ(currentPage()->property("packageId").toString(), "pkg-live");
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));

    // A refused list is the error view with Try again.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/packages/free-packages"),
               fake_api::Reply::json(QJsonObject{{"state", 500}, {"message", "Packages are resting"}}));
    // The free packages are still the selected list after the return, so load() asks the path that
    // now refuses.
    mine->load();
    ASSERT_NE(find(QStringLiteral("packagesError")), nullptr);
    EXPECT_EQ(find(QStringLiteral("packagesEmpty"), nullptr, 200), nullptr);
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("15_practice_summary_error"), {400});
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// What the service writes in names, subtitles, the performance stamp, exam
// names and failure messages is shown as written, never read as markup.
TEST_F(PracticeHubRoad, ThePracticePageShowsTheServicesTextsAsWritten)
{
    const QString packageName = QStringLiteral("<b>Loud</b> package");
    const QString subtitle = QStringLiteral("<a href=\"https://elsewhere.example/\">claim</a>");
    const QString performance = QStringLiteral("<font color=\"red\">Top</font>");
    const QString refusal = QStringLiteral("<img src=\"https://elsewhere.example/pixel.png\">resting");
    const QString examName = QStringLiteral("<i>SSC</i> <u>exams</u>");
    using fake_api::Reply;
    service.on(QStringLiteral("POST"), QStringLiteral("/api/packages/enrolled-packages"),
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonArray{QJsonObject{{"static_id", "test-series"},
                                                                       {"packageId", "pkg-ssc-cgl"},
                                                                       {"packageName", packageName},
                                                                       {"subtitle", subtitle}}}}}));
    // Only the free packages are refused, while the enrolled ones above succeed. One run can
    // therefore show a package's name and subtitle first and a failure message afterwards.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/packages/free-packages"),
               Reply::json(QJsonObject{{"state", 500}, {"message", refusal}}));
    // The stamp's text comes with the summary, and the wait for rankCardShown() below depends on
    // this answer, so the performance is on the page before it is probed.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/user-stats/practice-summary"),
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"overallPercentile", 50}, {"userPerformance", performance}}}}));
    service.on(QStringLiteral("GET"), QStringLiteral("/api/packages/user/test-series/main-categories"),
               Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{QJsonObject{{"main_cat_id", "cat-ssc"}, {"main_category", examName}, {"packageCount", 2}}}}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/standalone-practice")));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    auto *mine = holder<MyPracticeViewState>(QStringLiteral("myPracticeView"), QStringLiteral("myPracticeViewState"));
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(waitUntil([&] { return mine->listStatus() == "rows" && mine->rankCardShown(); }));
    ASSERT_NE(find(QStringLiteral("packageRow0")), nullptr);
    // All five texts are looked for at each stop, although no stop shows all of them; a text that
    // is not on the page simply adds nothing to the result.
    const QStringList written{packageName, subtitle, performance, refusal, examName};
    // The search covers the whole window and not just the page, unlike the one in
    // TheServicesNamesAreShownAsWritten. The findings are joined into one string, so a failure
    // prints the texts that were drawn as markup.
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    mine->selectList(QStringLiteral("free"));
    // The error view is awaited before the probe, because the refusal's message is on the page
    // only once the free list has been answered.
    ASSERT_NE(find(QStringLiteral("packagesError")), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    grabThemes(QStringLiteral("practice_hub"), QStringLiteral("16_practice_summary_written_names"), {400});
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    appRouter().push(StandalonePracticeRoute({.initialIndex = 2, .title = QStringLiteral("Test Series")}, {TestSeriesRoute()}));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    auto *series = holder<TestSeriesViewState>(QStringLiteral("testSeriesView"), QStringLiteral("testSeriesViewState"));
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(waitUntil([&] { return series->status() == "cards"; })) << series->status().toStdString();
    // The card has to exist before the probe, or the altered exam name would not be there to look
    // at.
    ASSERT_NE(find(QStringLiteral("examCard_cat-ssc")), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

} // namespace practice_hub_road_test

namespace practice_hub_road_test {

// A thousand enrolled packages, two of them the same: the summary makes the
// rows that show as the page scrolls, and the rows keep the service's order.
TEST_F(PracticeHubRoad, AThousandPackagesMakeOnlyTheRowsThatShow)
{
    constexpr int packages = 1000;
    QJsonArray rows;
    // Rows 0 and 1 share the id pkg-0, while their names stay Package 0 and Package 1. The other
    // ids follow the index, so these two are the only pair.
    for (int i = 0; i < packages; ++i)
        rows.append(QJsonObject{{"static_id", "test-series"}, {"packageId", QStringLiteral("pkg-%1").arg(i == 1 ? 0 : i)},
                                {"packageName", QStringLiteral("Package %1").arg(i)}, {"subtitle", "Mocks"}});
    service.on(QStringLiteral("POST"), QStringLiteral("/api/packages/enrolled-packages"),
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", rows}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/standalone-practice")));
    ASSERT_TRUE(arrive(QStringLiteral("StandalonePracticeRoute")));
    auto *mine = holder<MyPracticeViewState>(QStringLiteral("myPracticeView"), QStringLiteral("myPracticeViewState"));
    ASSERT_NE(mine, nullptr);
    // The full thousand in the state shows that the repeated id was not dropped there; whether the
    // page keeps it too is checked on the row itself.
    ASSERT_TRUE(waitUntil([&] { return mine->listStatus() == "rows" && mine->rows().size() == packages; }));
    QQuickItem *second = find(QStringLiteral("packageRow1"));
    ASSERT_NE(second, nullptr);
    // The second row has to show its own name. A page that told rows apart by package id alone
    // could lose it or show Package 0 twice.
    EXPECT_EQ(second->property("title").toString(), "Package 1") << "a package listed twice lost a row";
    QQuickItem *page = find(QStringLiteral("myPracticeView"));
    // The bound is loose, as the number of rows made depends on the window's height and on what is
    // kept ready outside it. It only has to be far from the thousand rows that the state holds.
    EXPECT_LT(test_env::countNumbered(page, QStringLiteral("packageRow")), 60) << "rows made for packages out of view";
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

} // namespace practice_hub_road_test
