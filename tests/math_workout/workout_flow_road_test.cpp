// A speed-maths round set up and played in the whole program against the
// sample service, from the math games home: a topic's set-up, the countdown,
// the round, its result, back to the set-up where it started, the topic's
// history and back to the topic list; the settings and a custom workout. Grabs of the set-up pages at 400 and 1300 px, light
// and dark, under build/…/grabs/math_workout.
#include "core/router/app_router.gr.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/start/customizable_state.h"
#include "screens/math_games_workout_ui/start/game_settings_state.h"
#include "screens/math_games_workout_ui/start/game_start_state.h"
#include "screens/math_games_workout_ui/test/game_screen_state.h"
#include "support/program_fixture.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <functional>

namespace workout_flow_road_test {

// The session is stored under this id and the request paths are built from it, so both must use
// the same one.
const QString kUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// Every test signs in and opens the math games home before its own steps. The helpers use ASSERT,
// which only returns from the helper itself, so the tests call them inside ASSERT_NO_FATAL_FAILURE
// to stop as well.
class WorkoutFlowRoad : public program_fixture::ProgramTest {
protected:
    // Gives the name of the screen that was built, not of the route. The countdown, the result and
    // the history are recognised by it, while arrive() takes route names. An empty stack gives an
    // empty name.
    static QString topPage()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.screen : QString();
    }
    // Sends a press and a release straight to the window, which passes them to the item with
    // focus. A text field inserts the event's text and not its key code, so typing a digit needs
    // both arguments.
    void key(int code, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view.get(), &release);
    }
    // Looks through every toast still listed, so one from an earlier step would match too. The
    // steps of a test therefore wait for different texts.
    bool toastShown(const QString &text) const
    {
        return waitUntil([&] {
            for (const auto &entry : ToastController::instance().entries())
                if (entry.message == text) return true;
            return false;
        });
    }
    void signIn()
    {
        // The session must be stored before the program starts, since the start decides from it
        // which page to open.
        storeSession(kUser, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // The math games home with its topic list loaded.
    void openHome()
    {
        ASSERT_TRUE(appRouter().push(MathGamesHomeRoute()));
        ASSERT_TRUE(arrive(QStringLiteral("MathGamesHomeRoute")));
        // Arriving is not enough: the topics come from the service afterwards, and a tap needs the
        // tile to exist.
        ASSERT_TRUE(waitUntil([&] { return topicTile(QStringLiteral("Addition")) != nullptr; }));
    }
    // Tiles are the list's delegates: found by walking the items, not the objects.
    QQuickItem *topicTile(const QString &title) const
    {
        QQuickItem *tile = nullptr;
        // Compares the whole title and passes over hidden tiles. The walk does not stop at a
        // match, so the last one found is returned, or null if there is none.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("topicTile") && item->isVisible()
                && item->property("topic").toMap().value(QStringLiteral("title")).toString() == title)
                tile = item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(view->contentItem());
        return tile;
    }
    // Counts since the program started, so a test compares it with a number taken earlier.
    int categoryLoads() const
    {
        return service.requestsTo(QStringLiteral("/maths/api/games/") + kUser + QStringLiteral("/categories")).size();
    }
    // Plays the round on top to its end, skipping every question.
    void playToTheResult()
    {
        // The countdown runs before the round's page appears, hence the long wait.
        QQuickItem *page = find(QStringLiteral("gameScreen"), nullptr, 15000);
        ASSERT_TRUE(page);
        auto *round = page->findChild<GameScreenState *>(QStringLiteral("gameScreenState"));
        ASSERT_TRUE(round);
        // Questions can be skipped only once the round is being played.
        ASSERT_TRUE(waitUntil([&] { return round->phase() == "playing"; }));
        while (round->currentIndex() < round->questionCount() - 1) round->onSkipOrNext(true);
        // The loop covers the moves to a next question: with ten questions it stops at index 9.
        // This last skip has no next question to go to and ends the round instead.
        round->onSkipOrNext(true);
        ASSERT_TRUE(waitUntil([&] { return topPage() == "ResultScreen"; }, 20000)) << topPage().toStdString();
    }
};

TEST_F(WorkoutFlowRoad, SetUpCountDownPlayAndComeBackToTheSetUp)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openHome());
    // Taken after the home has loaded its topics, so that only later loads count towards the check
    // at the end.
    const int loadsBefore = categoryLoads();
    ASSERT_TRUE(tapUntil(topicTile(QStringLiteral("Addition")), [] { return appRouter().currentRouteName() == "GameStartRoute"; }));
    QQuickItem *screen = find(QStringLiteral("gameStartScreen"), nullptr, 8000);
    ASSERT_TRUE(screen);
    // The pointer is used again after the round. It holds because the set-up page stays on the
    // stack under the countdown, the round and the result.
    auto *setup = screen->property("startState").value<GameStartState *>();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(waitUntil([&] { return setup->phase() == "form"; }));
    ASSERT_TRUE(arrive(QStringLiteral("GameStartRoute")));

    // Timed, a From typed below the level: Start clamps the range first.
    tapSettled(find(QStringLiteral("workoutSegment1"), find(QStringLiteral("gameStartTimerChoice"))));
    // The second segment is the timed choice. The tap reaches the state through QML, so the test
    // waits for it.
    ASSERT_TRUE(waitUntil([&] { return setup->timed(); }));
    QQuickItem *from = find(QStringLiteral("gameStartFromField"));
    ASSERT_TRUE(from);
    from->forceActiveFocus();
    key(Qt::Key_A, QString()); // nothing but digits gets in
    // Two presses clear the two digits in the field, so the 5 typed next stands alone.
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_5, QStringLiteral("5"));
    // While the field has focus, a number below the level is left as typed; clamping on each key
    // would make it impossible to type 15 by way of 1.
    ASSERT_TRUE(waitUntil([&] { return setup->fromText() == "5"; })) << setup->fromText().toStdString();
    // Grabbed before Tab, so the pictures show the field with the 5 still in it.
    grabThemes(QStringLiteral("math_workout"), QStringLiteral("game_start"), {400, 1300});
    // Tab leaves the field: the pair is clamped into the level.
    key(Qt::Key_Tab);
    // The level here runs from 10 to 99, so 5 is raised to 10.
    ASSERT_TRUE(waitUntil([&] { return setup->fromText() == "10"; })) << setup->fromText().toStdString();

    tapSettled(find(QStringLiteral("gameStartStart")));
    ASSERT_TRUE(waitUntil([&] { return topPage() == "CountdownScreen"; }, 20000)) << topPage().toStdString();
    const auto asked = service.requestsTo(QStringLiteral("/maths/api/game/questions"));
    ASSERT_EQ(asked.size(), 1);
    // QJsonValue::toString() is empty for a number, so this also checks that the time is sent as
    // text.
    EXPECT_EQ(asked[0].json().value("time").toString(), "1");
    // The clamped pair goes out, not the 5 that was typed, and both ends are texts.
    EXPECT_EQ(asked[0].json().value("no_range").toArray(), (QJsonArray{"10", "99"}));

    // The counter belongs to the repository and not to this test, so only its growth is compared.
    // One finished round moves it by one.
    const int before = MathWorkoutRepository::mathProgressRevision();
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), before + 1);

    // Leaving the result returns to the set-up, as it was left.
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("GameStartRoute")));
    // Read from the same state object as before the round, so the choice was kept and not loaded
    // again.
    EXPECT_TRUE(setup->timed());

    // The topic's history, and back.
    tapSettled(find(QStringLiteral("gameStartHistory")));
    ASSERT_TRUE(waitUntil([&] { return topPage() == "ResultHistoryScreen"; }));
    ASSERT_TRUE(find(QStringLiteral("historyCard"), nullptr, 8000));
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("GameStartRoute")));

    // Back on the topic list, the finished round reloads its progress once.
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MathGamesHomeRoute")));
    // The home reloads when it is shown again after a finished round. Visiting the history on the
    // way must not add a load of its own.
    ASSERT_TRUE(waitUntil([&] { return categoryLoads() == loadsBefore + 1; }));

    // The session stored at sign-in has a token, so a header sent to the math host by mistake
    // would show up here.
    for (const auto &seen : service.requests())
        if (seen.path.startsWith(QStringLiteral("/maths/")))
            EXPECT_FALSE(seen.hasHeader(QStringLiteral("Authorization"))) << seen.path.toStdString();
}

TEST_F(WorkoutFlowRoad, TheSettingsSaveAndACustomWorkoutStarts)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openHome());
    tapSettled(find(QStringLiteral("mathHomeSettings")));
    QQuickItem *settingsPage = find(QStringLiteral("gameSettingsScreen"), nullptr, 8000);
    ASSERT_TRUE(settingsPage);
    auto *settings = settingsPage->property("settingsState").value<GameSettingsState *>();
    ASSERT_TRUE(waitUntil([&] { return settings->phase() == "form"; }));
    ASSERT_TRUE(arrive(QStringLiteral("GameSettingsRoute")));
    grabThemes(QStringLiteral("math_workout"), QStringLiteral("game_settings"), {400, 1300});

    // Nothing has been changed yet, so Update only says so. The count of saved requests further
    // down proves that it sent nothing.
    tapSettled(find(QStringLiteral("gameSettingsUpdate")));
    ASSERT_TRUE(toastShown(QStringLiteral("Same Settings")));
    tapSettled(find(QStringLiteral("gameSettingsCount20")));
    // Update compares with the state, so the new count must have reached it before the next tap.
    ASSERT_TRUE(waitUntil([&] { return settings->questionCount() == 20; }));
    tapSettled(find(QStringLiteral("gameSettingsUpdate")));
    ASSERT_TRUE(toastShown(QStringLiteral("Settings Updated")));
    const auto saved = service.requestsTo(QStringLiteral("/maths/api/game/") + kUser + QStringLiteral("/update-settings"));
    // Two taps on Update, one request: only the tap after a real change was sent.
    ASSERT_EQ(saved.size(), 1);
    // The number of questions travels as text, as the time does; a JSON number would read as an
    // empty string here.
    EXPECT_EQ(saved[0].json().value("no_of_questions").toString(), "20");
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MathGamesHomeRoute")));

    tapSettled(find(QStringLiteral("customWorkoutCard")));
    QQuickItem *customPage = find(QStringLiteral("customizableScreen"), nullptr, 8000);
    ASSERT_TRUE(customPage);
    auto *custom = customPage->property("customState").value<CustomizableState *>();
    ASSERT_TRUE(arrive(QStringLiteral("CustomizableRoute")));
    // With no operation chosen, Start shows the toast and stays on the page. The single question
    // request counted later confirms that this tap asked for nothing.
    tapSettled(find(QStringLiteral("customizableStart")));
    ASSERT_TRUE(toastShown(QStringLiteral("Select Operations")));
    // Division is tapped before Addition on purpose: the selection keeps the order of the taps,
    // which differs from the alphabet's.
    tapSettled(find(QStringLiteral("operationTileDivision")));
    tapSettled(find(QStringLiteral("operationTileAddition")));
    ASSERT_TRUE(waitUntil([&] { return custom->selectedOperations() == QStringList({"Division", "Addition"}); }));
    grabThemes(QStringLiteral("math_workout"), QStringLiteral("custom_workout"), {400, 1300});
    tapSettled(find(QStringLiteral("customizableStart")));
    ASSERT_TRUE(waitUntil([&] { return topPage() == "CountdownScreen"; }, 20000)) << topPage().toStdString();
    const auto asked = service.requestsTo(QStringLiteral("/maths/api/game/questions"));
    ASSERT_EQ(asked.size(), 1);
    // The order of the taps reaches the service unchanged.
    EXPECT_EQ(asked[0].json().value("operation").toArray(), (QJsonArray{"Division", "Addition"}));
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("CustomizableRoute")));
    // The page stayed beneath the round, so the pointer taken before it still leads to the live
    // state.
    EXPECT_EQ(custom->selectedOperations(), QStringList({"Division", "Addition"})) << "every choice stays";

    // Shown again, the page starts the next round.
    tapSettled(find(QStringLiteral("customizableStart")));
    ASSERT_TRUE(waitUntil([&] { return topPage() == "CountdownScreen"; }, 20000)) << topPage().toStdString();
    // One request for each round started. The second goes out without choosing the operations
    // again.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/maths/api/game/questions")).size(), 2);
}

} // namespace workout_flow_road_test
