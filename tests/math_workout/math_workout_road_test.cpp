// A speed-maths round in the whole program against the sample service, until
// the home's topic list exists opened with a sample request directly: the
// round from the keyboard, its result page, and back; then the topic's result
// history. The math host, below the sample service's own address, never sees
// the student's token.
#include "core/router/app_router.gr.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/home/game_category_list_state.h"
#include "screens/math_games_workout_ui/result/result_history_state.h"
#include "screens/math_games_workout_ui/test/game_screen_state.h"
#include "support/program_fixture.h"

#include <QJsonArray>
#include <QKeyEvent>

namespace math_workout_road_test {

class MathWorkoutRoad : public program_fixture::ProgramTest {
protected:
    static QString topPage()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.screen : QString();
    }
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
    ASSERT_TRUE(waitUntil([&] { return round->phase() == "playing"; }));
    EXPECT_EQ(round->title(), "Addition");

    key(Qt::Key_1, "1");
    key(Qt::Key_9, "9");
    ASSERT_TRUE(waitUntil([&] { return round->currentIndex() == 1; })) << "the keys reach the answer";
    while (round->currentIndex() < 9) round->onSkipOrNext(true);
    round->onSkipOrNext(true);

    ASSERT_TRUE(waitUntil([&] { return topPage() == "ResultScreen"; }, 10000)) << topPage().toStdString();
    QQuickItem *score = find(QStringLiteral("workoutHeroScore"), nullptr, 8000);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->property("text").toString(), "70");
    const auto sent = service.requestsTo(QStringLiteral("/maths/api/game/64f1c2a9e3b7d81f2a6c9e01/submit-answers"));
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
    EXPECT_EQ(cards->cards().size(), 5);

    bool mathAsked = false;
    for (const auto &seen : service.requests()) {
        if (!seen.path.startsWith(QStringLiteral("/maths/"))) continue;
        mathAsked = true;
        EXPECT_FALSE(seen.hasHeader(QStringLiteral("Authorization"))) << seen.path.toStdString();
    }
    EXPECT_TRUE(mathAsked);
}

TEST_F(MathWorkoutRoad, HomeTopicsReloadOnlyAfterProgress)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const QString topicsPath = QStringLiteral("/maths/api/games/64f1c2a9e3b7d81f2a6c9e01/categories");

    // The home, as the Speed Maths tiles open it.
    ASSERT_TRUE(appRouter().pushNamed(QStringLiteral("MathGamesHomeRoute")));
    QQuickItem *home = find(QStringLiteral("mathGamesHomeScreen"), nullptr, 8000);
    ASSERT_TRUE(home);
    ASSERT_TRUE(find(QStringLiteral("topicTile"), nullptr, 8000)) << "the sample topics show";
    auto *topics = home->findChild<GameCategoryListState *>(QStringLiteral("gameCategoryListState"));
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->phase(), "ready");
    ASSERT_TRUE(find(QStringLiteral("customWorkoutCard")));
    ASSERT_TRUE(find(QStringLiteral("battleCard")));
    QStringList worlds;
    for (const QVariant &section : topics->sections())
        if (section.toMap().value("kind") == "world") worlds << section.toMap().value("title").toString();
    EXPECT_EQ(worlds, (QStringList{"Basics", "Mixed", "Advanced", "More"}));
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 1);
    ASSERT_TRUE(waitUntil([&] { return home->mapToScene(QPointF(0, 0)).x() == 0; })) << "the page has come in";
    grabThemes(QStringLiteral("math_workout"), QStringLiteral("home"), {400, 1300});

    // A page above it closes: without progress, no request.
    auto visitAndReturn = [&] {
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("ResultHistoryScreen"), {{"topic", "Addition"}}));
        ASSERT_TRUE(find(QStringLiteral("resultHistoryScreen"), nullptr, 8000));
        ASSERT_TRUE(appRouter().pop());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MathGamesHomeRoute")));
    };
    visitAndReturn();
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 1);

    // After a submission: one reload in the background, the list kept meanwhile.
    MathWorkoutRepository::raiseMathProgressRevision();
    visitAndReturn();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 2 && !topics->refreshing(); }));
    EXPECT_EQ(topics->phase(), "ready");
    visitAndReturn();
    EXPECT_EQ(service.requestsTo(topicsPath).size(), 2) << "nothing new, nothing asked";

    // A failed reload tells why and keeps the topics; the next return retries.
    service.on("GET", topicsPath, fake_api::Reply::status(500, QJsonObject{{"message", "Topics are resting"}}));
    MathWorkoutRepository::raiseMathProgressRevision();
    visitAndReturn();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 3 && !topics->refreshing(); }));
    EXPECT_EQ(topics->phase(), "ready");
    EXPECT_TRUE(find(QStringLiteral("topicTile"))) << "the old progress stays";
    ASSERT_TRUE(waitUntil([&] { return !ToastController::instance().entries().isEmpty(); }));
    EXPECT_EQ(ToastController::instance().entries().last().message, "Topics are resting");
    visitAndReturn();
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(topicsPath).size() == 4; }));

    // A tile opens the topic's start screen.
    if (!route_pages::byName(QStringLiteral("GameStartRoute")))
        GTEST_SKIP() << "the start screen is not part of this program yet";
    QQuickItem *tile = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == "topicTile" && item->property("topic").toMap().value("title") == "Addition") tile = item;
        for (QQuickItem *child : item->childItems()) walk(child);
    };
    walk(home);
    ASSERT_TRUE(tile);
    test_env::clickSettled(view.get(), tile);
    ASSERT_TRUE(waitForRoute(QStringLiteral("GameStartRoute")));
}

} // namespace math_workout_road_test
