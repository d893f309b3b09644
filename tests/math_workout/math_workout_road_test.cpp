// A speed-maths round in the whole program against the sample service, until
// the home's topic list exists opened with a sample request directly: the
// round from the keyboard, its result page, and back; then the topic's result
// history. The math host, below the sample service's own address, never sees
// the student's token.
#include "core/router/app_router.gr.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "repository/math_workout_repository.h"
#include "screens/free_content/free_content_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"
#include "screens/math_games_workout_ui/countdown/countdown_state.h"
#include "screens/math_games_workout_ui/dashboard/performance_state.h"
#include "screens/math_games_workout_ui/home/game_category_list_state.h"
#include "screens/math_games_workout_ui/result/result_history_state.h"
#include "screens/math_games_workout_ui/test/game_screen_state.h"
#include "support/held_replies.h"
#include "support/program_fixture.h"
#include "utils/logout/logout_utils.h"
#include "utils/toast/toast_controller.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QKeyEvent>

namespace math_workout_road_test {

// The home and topics pointers are filled by openHome and stay null in tests that open the page
// themselves. Both point into the page, so it has to stay on the stack while they are used.
class MathWorkoutRoad : public program_fixture::ProgramTest {
protected:
    // Gives the name of the built screen, which is not the route name: "PerformanceScreen" here is
    // "PerformanceRoute" to currentRouteName. With no page on the stack it is an empty string, so
    // a comparison fails without a null access.
    static QString topPage()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.screen : QString();
    }
    // The program signed in as the sample student, on the speed-maths home
    // with its topics shown.
    void openHome()
    {
        // The session has to be stored before the program starts, so that it starts signed in and
        // goes to the main route.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        // An ASSERT that fails inside a helper leaves just that helper. The wrapper makes the
        // failure end this method too, and callers wrap openHome for the same reason.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("MathGamesHomeRoute")));
        home = find(QStringLiteral("mathGamesHomeScreen"), nullptr, 8000);
        ASSERT_TRUE(home);
        topics = home->findChild<GameCategoryListState *>(QStringLiteral("gameCategoryListState"));
        ASSERT_TRUE(topics);
        // Finding the page says nothing about its topics, which come by a request of their own.
        // Tests that count requests from here on start with one already made.
        ASSERT_TRUE(waitUntil([&] { return topics->phase() == "ready"; }));
    }
    // A page opened over the home and closed again.
    void visitAndReturn()
    {
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
        ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
        // Returns right after the pop without waiting for the home to react, so callers wait for
        // the effect they need, such as a new request.
        ASSERT_TRUE(appRouter().pop());
    }
    // The id in this path is the one openHome stores in the session; a change to either has to be
    // made in both.
    const QString topicsPath = QStringLiteral("/maths/api/games/64f1c2a9e3b7d81f2a6c9e01/categories");
    QQuickItem *home = nullptr;
    GameCategoryListState *topics = nullptr;

    // Sends the press and its release straight to the window, which passes them to the item with
    // focus. sendEvent is synchronous, so the handlers have run when this returns; what they start
    // may still need a wait.
    void key(int code, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view.get(), &release);
    }
};

TEST_F(MathWorkoutRoad, ARoundToItsResultAndBack)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    TestRequestModel request;
    request.operation = {"Addition"};
    request.noOfQuestions = "10";
    request.difficulty = "Easy";
    request.time = "2";
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("GameScreen"), {{"request", QVariant::fromValue(request)}}));
    QQuickItem *page = find(QStringLiteral("gameScreen"), nullptr, 8000);
    ASSERT_TRUE(page);
    auto *round = page->findChild<GameScreenState *>(QStringLiteral("gameScreenState"));
    ASSERT_TRUE(round);
    // The questions come by a request, so keys are held back until the round is being played.
    ASSERT_TRUE(waitUntil([&] { return round->phase() == "playing"; }));
    EXPECT_EQ(round->title(), "Addition");

    // Typing 19 is the whole answer to the first question: the round moves on to index 1 with no
    // further key.
    key(Qt::Key_1, "1");
    key(Qt::Key_9, "9");
    ASSERT_TRUE(waitUntil([&] { return round->currentIndex() == 1; })) << "the keys reach the answer";
    while (round->currentIndex() < 9) round->onSkipOrNext(true);
    // The loop above skips from index 1 to index 9, which is eight questions. This ninth skip is
    // for the last question and ends the round: one answered and nine skipped make ten.
    round->onSkipOrNext(true);

    ASSERT_TRUE(waitUntil([&] { return topPage() == "ResultScreen"; }, 20000)) << topPage().toStdString();
    // The result is that of the round played: one right, nine skipped.
    QQuickItem *score = find(QStringLiteral("workoutHeroScore"), nullptr, 8000);
    ASSERT_TRUE(score);
    // The repository test reads a score of 70 from the sample's answer to a submission. The 10
    // here fits one right answer out of ten, so the page shows the round played and not that
    // sample.
    EXPECT_EQ(score->property("text").toString(), "10");
    for (const auto &[tile, count] : {std::pair{"Correct", "1"}, std::pair{"Wrong", "0"}, std::pair{"Skipped", "9"}}) {
        QQuickItem *shown = find(QStringLiteral("workoutResultTile") + QLatin1String(tile));
        ASSERT_TRUE(shown) << tile;
        EXPECT_EQ(shown->property("value").toString(), count) << tile;
    }
    const auto sent = service.requestsTo(QStringLiteral("/maths/api/game/64f1c2a9e3b7d81f2a6c9e01/submit-answers"));
    // The round is sent once, and its skipped questions are sent too: ten answers although one was
    // typed.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json().value("answers").toArray().size(), 10);

    // Leaving the result returns to where the round started.
    key(Qt::Key_Escape, QString());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
    QQuickItem *history = find(QStringLiteral("resultHistoryScreen"), nullptr, 8000);
    ASSERT_TRUE(history);
    ASSERT_TRUE(find(QStringLiteral("historyCard"), nullptr, 8000)) << "a card shows";
    auto *cards = history->property("historyState").value<ResultHistoryState *>();
    ASSERT_TRUE(cards);
    // Five is the number of rows on the sample's history page, the same that the view model test
    // counts.
    EXPECT_EQ(cards->cards().size(), 5);

    // Without this flag the loop would pass even if no request had reached the math host.
    bool mathAsked = false;
    for (const auto &seen : service.requests()) {
        if (!seen.path.startsWith(QStringLiteral("/maths/"))) continue;
        mathAsked = true;
        EXPECT_FALSE(seen.hasHeader(QStringLiteral("Authorization"))) << seen.path.toStdString();
    }
    EXPECT_TRUE(mathAsked);
}

TEST_F(MathWorkoutRoad, TheReportByPeriodAndAModuleFromTheKeyboard)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // The home's Performance button opens the report.
    ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("MathGamesHomeRoute")));
    QQuickItem *button = find(QStringLiteral("mathHomePerformance"), nullptr, 8000);
    ASSERT_TRUE(button);
    // The page has to finish coming in before the tap, so that the button is at its final place.
    ASSERT_TRUE(arrive(QStringLiteral("MathGamesHomeRoute")));
    ASSERT_TRUE(tapUntil(button, [] { return appRouter().currentRouteName() == QStringLiteral("PerformanceRoute"); }));
    QQuickItem *page = find(QStringLiteral("performanceScreen"), nullptr, 8000);
    ASSERT_TRUE(page);
    auto *report = page->property("performanceState").value<PerformanceState *>();
    ASSERT_TRUE(report);
    ASSERT_TRUE(waitUntil([&] { return report->phase() == "report"; }));
    const QString path = QStringLiteral("/maths/api/users/64f1c2a9e3b7d81f2a6c9e01/performance");
    // The baseline for the period switch further down, which must leave this count at one.
    ASSERT_EQ(service.requestsTo(path).size(), 1);

    ASSERT_TRUE(waitUntil([&] { return page->hasActiveFocus(); })) << "the page on top takes the keys";
    // The page beneath is on Tab's way until the page has come in.
    ASSERT_TRUE(arrive(QStringLiteral("PerformanceRoute")));
    // Tab to the period switch, then along it: each period shows at once.
    QQuickItem *segment = nullptr;
    // Tab stops at other controls on the way, so the focused item is checked by name after each
    // press. The limit of 20 lets a broken focus order fail the test instead of looping forever.
    for (int i = 0; i < 20 && !segment; ++i) {
        key(Qt::Key_Tab, QString());
        QQuickItem *active = view->activeFocusItem();
        if (active && active->objectName() == QStringLiteral("workoutSegment3")) segment = active;
    }
    ASSERT_TRUE(segment) << "the last period is reachable by Tab";
    key(Qt::Key_Space, QStringLiteral(" "));
    // The segment is named by its index, so workoutSegment3 has to stand for the one-year period.
    ASSERT_TRUE(waitUntil([&] { return report->rangeIndex() == PerformanceState::oneYear; }));
    EXPECT_EQ(service.requestsTo(path).size(), 1) << "a period switch asks nothing";

    // On to the legend: Enter opens the module's sheet, Escape closes it.
    QQuickItem *entry = nullptr;
    // Focus is still on the period switch, so these presses carry on from there rather than from
    // the top of the page.
    for (int i = 0; i < 20 && !entry; ++i) {
        key(Qt::Key_Tab, QString());
        QQuickItem *active = view->activeFocusItem();
        if (active && active->objectName() == QStringLiteral("performanceLegendEntry")) entry = active;
    }
    ASSERT_TRUE(entry);
    key(Qt::Key_Return, QStringLiteral("\r"));
    // The search starts at the window's content item and not at the page, so it finds the sheet
    // wherever it is placed in the window.
    ASSERT_TRUE(find(QStringLiteral("performanceTopicSheet"), view->contentItem(), 5000));
    key(Qt::Key_Escape, QString());
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("performanceTopicSheet")); }));
    // The first Escape closes the sheet alone and leaves the report on top; the second one, below,
    // leaves the report.
    EXPECT_EQ(topPage(), QStringLiteral("PerformanceScreen"));

    key(Qt::Key_Escape, QString());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MathGamesHomeRoute")));
}

// The number of topic requests runs through the whole test: 1 for the failed first load, 2 after
// "Try again", 3 after coming back, 4 for the reload after progress, 5 for the reload that fails
// and 6 for its retry. A request added in between shifts every later number.
TEST_F(MathWorkoutRoad, HomeTopicsReloadOnlyAfterProgress)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const QString topicsPath = QStringLiteral("/maths/api/games/64f1c2a9e3b7d81f2a6c9e01/categories");

    // The Speed Maths tiles of the home tab and of the free-content hub lead
    // somewhere now, and are no longer dimmed.
    EXPECT_TRUE(HomeQuickTilesState::available(HomeQuickShortcut::speedMaths));
    FreeContentState hub;
    const QVariantList rows = hub.rows();
    // Stays at -1 if no row has the label, so the check after the loop stops the test before the
    // value is used as an index.
    int speedMaths = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].toMap().value("label") == "Speed Maths") speedMaths = i;
    ASSERT_GE(speedMaths, 0);
    EXPECT_TRUE(rows[speedMaths].toMap().value("available").toBool());

    // The home, as the hub's tile opens it; its first load fails.
    service.on("GET", topicsPath, fake_api::Reply::status(500, QJsonObject{{"message", "Topics are resting"}}));
    ASSERT_TRUE(hub.openRow(speedMaths));
    QQuickItem *home = find(QStringLiteral("mathGamesHomeScreen"), nullptr, 8000);
    ASSERT_TRUE(home);
    auto *topics = home->findChild<GameCategoryListState *>(QStringLiteral("gameCategoryListState"));
    ASSERT_TRUE(topics);
    // The failure shows as the service says it, with "Try again", never as
    // an empty list of topics.
    QQuickItem *error = find(QStringLiteral("topicsError"), nullptr, 8000);
    ASSERT_TRUE(error);
    EXPECT_EQ(topics->phase(), "error");
    EXPECT_EQ(error->property("message").toString(), "Topics are resting");
    QQuickItem *retry = error->property("retryControl").value<QQuickItem *>();
    ASSERT_TRUE(retry && retry->isVisible());
    // The phase is "error" before the tap as well, so it proves nothing alone. The second request
    // shows that the tap worked, and the phase then shows that its answer came in.
    ASSERT_TRUE(tapUntil(retry, [&] { return service.requestsTo(topicsPath).size() == 2 && topics->phase() == "error"; }));

    // Coming back to it loads again, in the foreground.
    service.on("GET", topicsPath, fake_api::Reply::fixture("service/maths/api/games/64f1c2a9e3b7d81f2a6c9e01/categories.json"));
    // No progress has been raised here: after a failed load, coming back is reason enough to ask
    // again.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
    ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
    ASSERT_TRUE(appRouter().pop());
    ASSERT_TRUE(find(QStringLiteral("topicTile"), nullptr, 8000)) << "the sample topics show";
    EXPECT_EQ(topics->phase(), "ready");
    ASSERT_TRUE(find(QStringLiteral("customWorkoutCard")));
    ASSERT_TRUE(find(QStringLiteral("battleCard")));
    QStringList worlds;
    // The sections also hold other kinds, so the filter keeps the worlds alone, in the order in
    // which they are shown.
    for (const QVariant &section : topics->sections())
        if (section.toMap().value("kind") == "world") worlds << section.toMap().value("title").toString();
    EXPECT_EQ(worlds, (QStringList{"Basics", "Mixed", "Advanced", "More"}));
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 3);
    ASSERT_TRUE(waitUntil([&] { return home->mapToScene(QPointF(0, 0)).x() == 0; })) << "the page has come in";
    view->resize(400, 860);
    repaint();
    grabThemes(QStringLiteral("math_workout"), QStringLiteral("home"), {400, 1300});

    // A page above it closes: without progress, no request.
    auto visitAndReturn = [&] {
        // Hides the fixture's helper of the same name and goes further: it waits until the home is
        // the current route, so that the request count can be checked straight after it.
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
        ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
        ASSERT_TRUE(appRouter().pop());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MathGamesHomeRoute")));
    };
    visitAndReturn();
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 3);

    // After a submission: one reload in the background, the list kept meanwhile.
    MathWorkoutRepository::raiseMathProgressRevision();
    visitAndReturn();
    // Both conditions are needed. The count rises when the request arrives, before it is answered,
    // and refreshing is also false before the reload begins.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 4 && !topics->refreshing(); }));
    EXPECT_EQ(topics->phase(), "ready");
    // The reload that succeeded has settled the raised progress, so another return finds nothing
    // new.
    visitAndReturn();
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 4) << "nothing new, nothing asked";

    // A failed reload tells why and keeps the topics; the next return retries.
    service.on("GET", topicsPath, fake_api::Reply::status(500, QJsonObject{{"message", "Topics are resting"}}));
    MathWorkoutRepository::raiseMathProgressRevision();
    visitAndReturn();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 5 && !topics->refreshing(); }));
    EXPECT_EQ(topics->phase(), "ready");
    EXPECT_TRUE(find(QStringLiteral("topicTile"))) << "the old progress stays";
    ASSERT_TRUE(waitUntil([&] { return !ToastController::instance().entries().isEmpty(); }));
    EXPECT_EQ(ToastController::instance().entries().last().message, "Topics are resting");
    // No new progress is raised before this return. The failed reload left the earlier progress
    // unsettled, and that alone brings the sixth request.
    visitAndReturn();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 6; }));

    // A tile opens the topic's start screen.
    if (!route_pages::byName(QStringLiteral("GameStartRoute")))
        GTEST_SKIP() << "the start screen is not part of this program yet";
    QQuickItem *tile = nullptr;
    // Visits the item tree depth first. It is a std::function because a plain lambda cannot call
    // itself by name, and tile stays null if no topic is titled "Addition", which the check below
    // catches.
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == "topicTile" && item->property("topic").toMap().value("title") == "Addition") tile = item;
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(home);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tapUntil(tile, [] { return appRouter().currentRouteName() == "GameStartRoute"; }));
}

// The countdown in its real page, on a clock the test turns: up to GO!.
class CountdownRoad : public MathWorkoutRoad {
protected:
    ManualClock clock;
    void SetUp() override
    {
        MathWorkoutRoad::SetUp();
        // The clock has to be in place before a countdown page exists, so it is set before the
        // program starts.
        CountdownState::setClock(&clock);
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    void TearDown() override
    {
        // The clock is a member of this fixture and goes away with it, while setClock belongs to
        // the class. Taking the pointer back keeps later tests from reaching a destroyed clock.
        CountdownState::setClock(nullptr);
        MathWorkoutRoad::TearDown();
    }
    // Leaves the countdown on top, showing "GO!" with the round not yet open. The question set is
    // empty, since these tests look at which page is on top and not at its questions.
    void openCountdownToGo()
    {
        TestRequestModel request;
        request.operation = {"Addition"};
        request.noOfQuestions = "10";
        request.difficulty = "Easy";
        request.time = "2";
        ASSERT_TRUE(appRouter().push(CountdownRoute(CountdownRouteArgs{
            .request = std::make_shared<const TestRequestModel>(request),
            .questions = std::make_shared<const QuestionAnswersModel>()})));
        QQuickItem *page = find(QStringLiteral("countdownScreen"), nullptr, 8000);
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitUntil([&] { return topPage() == "CountdownScreen"; }));
        // Turning the clock by 3000 brings the label to "GO!"; the tests then turn it by another
        // 800 to reach the moment when the round would open.
        clock.advance(3000);
        ASSERT_EQ(page->property("countdown").value<CountdownState *>()->label(), "GO!");
    }
};

TEST_F(CountdownRoad, APageOpenedOverItStaysAndTheRoundTakesTheCountdownsPlaceAfter)
{
    // As a notification's link would open it.
    ASSERT_NO_FATAL_FAILURE(openCountdownToGo());
    // Taken with the countdown on top. If the round replaces it the depth stays the same, while a
    // round pushed above it would make it one more.
    const int depth = appRouter().depth();
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
    ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
    clock.advance(800);
    // There is no event to wait for when nothing should happen, so two frames give a wrong page
    // change the time to show itself.
    test_env::awaitFrames(2);
    EXPECT_EQ(topPage(), "ResultHistoryScreen");
    ASSERT_TRUE(appRouter().pop());
    // The clock is not turned again: the countdown ended beneath the other page, and the round
    // opens once that page is gone.
    ASSERT_TRUE(waitUntil([&] { return topPage() == "GameScreen"; })) << topPage().toStdString();
    EXPECT_EQ(appRouter().depth(), depth) << "the round took the countdown's place";
    // Equal depth does not say which pages are there, so the names on the stack are checked as
    // well.
    QStringList stack;
    for (const AppRouter::Entry *entry : appRouter().stack()) stack << entry->built.screen;
    EXPECT_FALSE(stack.contains("CountdownScreen"));
}

TEST_F(CountdownRoad, SignedOutAtGoTheSignInStays)
{
    ASSERT_NO_FATAL_FAILURE(openCountdownToGo());
    // The student signs out between "GO!" and the round, so the 800 below run out after the
    // countdown's page has given way to the sign-in.
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    clock.advance(800);
    test_env::awaitFrames(2);
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
    EXPECT_NE(topPage(), "GameScreen");
}

TEST_F(MathWorkoutRoad, AFailedReloadIsNotToldOverAnotherPage)
{
    ASSERT_NO_FATAL_FAILURE(openHome());

    // The reload after a round is slow and fails while the student is already
    // on another page: the toast would speak of a page not shown.
    fake_api::HeldReplies slow;
    // Two held replies, used in order: one for the reload after the round and one for the reload
    // after the return to the list. The calls count shows how many have been asked for, and open
    // lets them through.
    service.on("GET", topicsPath, slow(fake_api::Reply::status(500, QJsonObject{{"message", "Topics are resting"}}),
                                       fake_api::Reply::status(500, QJsonObject{{"message", "Topics are resting"}})));
    MathWorkoutRepository::raiseMathProgressRevision();
    ASSERT_NO_FATAL_FAILURE(visitAndReturn());
    // Makes sure that the reload is still in flight when the other page opens; had it ended
    // earlier, the toast would belong to the list.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1 && topics->refreshing(); }));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
    ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
    // Released once the other page is showing, so the failure arrives while the list is covered.
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return !topics->refreshing(); }));
    test_env::awaitFrames(2);
    EXPECT_TRUE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(topics->phase(), "ready") << "the topics shown stay";

    // Back on the list, the next reload is tried and its failure told.
    ASSERT_TRUE(appRouter().pop());
    // Progress is not raised again for this return: the failed reload is still owed. Its answer
    // needs no second open, as the replies have already been released.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !ToastController::instance().entries().isEmpty(); }));
    EXPECT_EQ(ToastController::instance().entries().last().message, "Topics are resting");
}

TEST_F(MathWorkoutRoad, AnOvertakenReloadDoesNotBringBackOlderProgress)
{
    ASSERT_NO_FATAL_FAILURE(openHome());
    // One topic in the first group and none in the others, so that "Addition" is at a known place
    // and its progress tells which answer is shown.
    const auto withAddition = [](double progress) {
        return fake_api::Reply::json(QJsonObject{
            {"basicTopics", QJsonArray{QJsonObject{{"title", "Addition"}, {"image", "a.png"}, {"progress", progress}}}},
            {"mixedTopics", QJsonArray{}},
            {"advancedTopics", QJsonArray{}},
            {"miscellaneousTopics", QJsonArray{}}});
    };
    // Goes to the first section, its first row and the first tile in that row. A missing step
    // yields an empty value and in the end 0, which matches neither 0.2 nor 0.6.
    const auto additionProgress = [&] {
        return topics->sections().value(0).toMap().value("rows").toList().value(0).toList().value(0).toMap().value("progress").toDouble();
    };

    // One round's reload is slow; a second round's reload answers first.
    fake_api::HeldReplies slow;
    service.on("GET", topicsPath, slow(withAddition(0.2), withAddition(0.2)));
    MathWorkoutRepository::raiseMathProgressRevision();
    ASSERT_NO_FATAL_FAILURE(visitAndReturn());
    // The slow request has to be in before the reply is replaced below; otherwise the first reload
    // could be given the 0.6 meant for the second.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    service.on("GET", topicsPath, withAddition(0.6));
    MathWorkoutRepository::raiseMathProgressRevision();
    ASSERT_NO_FATAL_FAILURE(visitAndReturn());
    // The newer answer is shown, and refreshing has ended although the older request is still
    // held.
    ASSERT_TRUE(waitUntil([&] { return additionProgress() == 0.6 && !topics->refreshing(); }));

    // The slow answer, older, arrives last: the newer progress stays.
    slow.open();
    // Request 0 is the home's first load, 1 the slow reload and 2 the fast one. Status 200 on
    // request 1 shows that the older answer has really been sent, so the unchanged progress below
    // means something.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).value(1).answeredStatus == 200; }));
    test_env::awaitFrames(3);
    EXPECT_EQ(additionProgress(), 0.6);
    EXPECT_FALSE(topics->refreshing());
    EXPECT_TRUE(ToastController::instance().entries().isEmpty());
    // Nothing new since the answer kept: coming back asks nothing.
    ASSERT_NO_FATAL_FAILURE(visitAndReturn());
    test_env::awaitFrames(3);
    // Still the first load, the slow reload and the fast one: the overtaken answer does not leave
    // the progress looking unsettled.
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 3);
}

TEST_F(MathWorkoutRoad, HostileTopicsStayReadableAndTabReachesEveryTile)
{
    // Two hundred topics, titles with markup and TeX, images empty or
    // broken, progress and percentages out of range, empty groups.
    QJsonArray basics;
    // The remainders mix the cases: topic 12 has an empty image and a progress of 7.5, topic 1 a
    // broken image and -2, and topic 0 also has the markup in its title.
    for (int i = 0; i < 200; ++i)
        basics.append(QJsonObject{{"title", i == 0 ? "<b>Bold</b> $$x^2$$" : QStringLiteral("Topic %1").arg(i)},
                                  {"image", i % 3 == 0 ? QString() : QStringLiteral("no/such/%1.png").arg(i)},
                                  {"progress", i % 4 == 0 ? 7.5 : -2.0},
                                  {"progress_percentage", i % 4 == 0 ? 750 : -200}});
    service.on("GET", topicsPath,
               fake_api::Reply::json(QJsonObject{{"basicTopics", basics},
                                                 {"mixedTopics", QJsonArray{}},
                                                 {"advancedTopics", QJsonArray{}},
                                                 {"miscellaneousTopics", QJsonArray{}}}));
    // The reply is registered first because openHome makes the first load, and it returns without
    // failure only if the topics reach "ready" in spite of these values.
    ASSERT_NO_FATAL_FAILURE(openHome());
    ASSERT_TRUE(waitUntil([&] { return home->mapToScene(QPointF(0, 0)).x() == 0; })) << "the page has come in";
    QQuickItem *title = find(QStringLiteral("topicTitle"), home);
    ASSERT_TRUE(title);
    test_env::awaitFrames(2);
    // The title has to keep its markup as plain characters. It is looked up again after the
    // frames, so a tile rebuilt in the meantime leaves no stale pointer in use.
    EXPECT_EQ(find(QStringLiteral("topicTitle"), home)->property("text").toString(), "<b>Bold</b> $$x^2$$");

    auto *flick = qobject_cast<QQuickItem *>(home->findChild<QObject *>(QStringLiteral("topicListFlick")));
    ASSERT_TRUE(flick);
    // Keyboard only: Tab moves from tile to tile; each one it reaches is in view.
    int tiles = 0;
    // Stops at other controls use up a press without counting as a tile. Reaching 120 tiles within
    // 260 presses leaves 140 for them, and the limit ends the loop if Tab gets stuck.
    for (int presses = 0; presses < 260 && tiles < 120; ++presses) {
        key(Qt::Key_Tab, QString());
        QQuickItem *focused = view->activeFocusItem();
        if (!focused || focused->objectName() != "topicTile") continue;
        ++tiles;
        // Puts the tile's rectangle into the coordinates of the list's visible area. In an area
        // 600 high, a tile 90 high with its top at 560 ends at 650 and fails, so a tile that is
        // partly cut off does not pass.
        const QRectF inView = focused->mapRectToItem(flick, QRectF(0, 0, focused->width(), focused->height()));
        ASSERT_GE(inView.top(), 0) << "tile " << tiles;
        ASSERT_LE(inView.bottom(), flick->height()) << "tile " << tiles;
    }
    // Fewer than 120 means that the presses ran out first, with focus lost or caught somewhere on
    // the way.
    EXPECT_EQ(tiles, 120);
}

} // namespace math_workout_road_test
