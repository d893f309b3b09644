// The math screens offscreen against the sample world's math host: a round
// played from the keyboard, a refused submission retried from its error view,
// the result page, and grabs at 400 and 1300 px in both themes (under
// build/…/grabs/math_workout).
#include "../design/qml_support.h"
#include "core/router/app_router.gr.h"
#include "math_workout_fixture.h"
#include "screens/math_games_workout_ui/countdown/countdown_state.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/battle_state.h"
#include "screens/math_games_workout_ui/start/game_start_state.h"
#include "screens/math_games_workout_ui/test/arithmetic_memory_state.h"
#include "screens/math_games_workout_ui/test/game_screen_state.h"
#include "support/grabs.h"
#include "support/web_engine_setup.h"
#include "utils/theme/theme_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTest>

using namespace math_workout_test;
using Reply = fake_api::Reply;

namespace {

// The page as the router would show it, built once its arguments are set.
const char *const pageHost = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    property string page
    property var args: ({})
    readonly property alias item: loader.item
    // Arguments go in before the page completes, as the router's do.
    onPageChanged: loader.setSource(root.page, root.args)
    Loader {
        id: loader
        anchors.fill: parent
    }
    ToastOverlay { }
}
)";

TestRequestModel sampleRequest(std::optional<QString> minutes)
{
    TestRequestModel r;
    r.operation = {"Addition"};
    r.noOfQuestions = "10";
    r.difficulty = "Easy";
    r.time = minutes;
    return r;
}

} // namespace

// Shows one page at a time in a window of its own. The window loads the page itself, apart from
// the router: what topPage() gives changes when a state navigates or a test pushes, not when
// open() loads something. So a test may look at the countdown while the router still has the
// GameScreen from SetUp() on top.
class MathScreens : public MathWorkoutTest {
protected:
    std::unique_ptr<QmlWindow> w;

    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        // The theme settings are one instance shared by the tests, so they are reset both before
        // and after; reduced motion is set after the reset so that it holds.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
        appRouter().pushPlainPage(QStringLiteral("GameScreen"), {});
    }
    void TearDown() override
    {
        // The window goes first and takes the page and its state with it, while the theme and the
        // base fixture are still in place.
        w.reset();
        ThemeSettings::instance().reset();
        MathWorkoutTest::TearDown();
    }

    // Builds a new window, dropping an earlier one. The page is named last, because the host
    // starts loading as soon as it changes and passes on the arguments it has at that moment; the
    // other way round, the page would be built without them. Returns once the loader has an item,
    // though the page's data may still be on its way.
    void open(const QString &qml, const QVariantMap &args, QSize size = QSize(400, 820))
    {
        w = std::make_unique<QmlWindow>(pageHost, size);
        ASSERT_TRUE(w->root);
        w->root->setProperty("args", args);
        w->root->setProperty("page", QStringLiteral("qrc:/qt/qml/Zolvani/screens/math_games_workout_ui/") + qml);
        w->window->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() != nullptr; }, 20000));
    }
    QObject *page() const { return w->root->property("item").value<QObject *>(); }
    GameScreenState *game() const { return page()->property("gameState").value<GameScreenState *>(); }
    // A full press and release, neither marked as auto-repeat. sendEvent() delivers at once, so a
    // state that reacts directly can be checked on the next line.
    void key(int code, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w->window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w->window.get(), &release);
    }
    QString textOf(const QString &name) const
    {
        auto *item = w->items(name).value(0);
        // A missing item gives a marker instead of an empty text, so a check for an empty box
        // cannot pass because the box is absent.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Saves four pictures, such as play_400_light and play_1300_dark, then puts the page back to
    // light and 400 wide, the size open() gives by default. A test that had chosen another size or
    // theme would have to set it again.
    void grab(const QString &name)
    {
        for (const int width : {400, 1300}) {
            w->window->resize(width, 820);
            w->root->setProperty("width", width);
            for (const bool dark : {false, true}) {
                ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
                qml_scene::settle();
                QImage shot;
                // A grab can come back null, so it is taken again until there is an image.
                ASSERT_TRUE(QTest::qWaitFor([&] { shot = w->window->grabWindow(); return !shot.isNull(); }, 20000));
                const QString file = test_grabs::path(QStringLiteral("math_workout"),
                                                      name + QStringLiteral("_%1_%2").arg(width).arg(dark ? "dark" : "light"));
                EXPECT_TRUE(test_grabs::save(shot, file)) << file.toStdString();
            }
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        w->window->resize(400, 820);
        w->root->setProperty("width", 400);
        qml_scene::settle();
    }
};

TEST_F(MathScreens, ARoundPlayedFromTheKeyboard)
{
    // No manual clock is set in this test, so moving on after a right answer is waited for rather
    // than stepped.
    open("test/GameScreen.qml", {{"request", QVariant::fromValue(sampleRequest("2"))}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->phase() == "playing"; }, 20000));
    qml_scene::settle();
    EXPECT_EQ(textOf("gameProgressText"), "1 / 10");
    EXPECT_EQ(textOf("gameQuestion"), "12 + 7");
    EXPECT_EQ(textOf("gameAnswerBox"), "");
    QQuickItem *placeholder = findItems(w->items("gameAnswerBox").value(0), "practiceAnswerPlaceholder").value(0);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->property("text").toString(), "Your answer");
    EXPECT_TRUE(w->items("gameTimerPill").value(0)->isVisible());
    grab("play");

    key(Qt::Key_1, "1");
    key(Qt::Key_9, "9");
    // 19 answers 12 + 7. The digit 1 alone is not right, so it starts nothing, and the 19 can
    // still be read during the pause before the next question.
    EXPECT_EQ(textOf("gameAnswerBox"), "19");
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->currentIndex() == 1; }, 20000)) << "a right answer moves on";
    EXPECT_EQ(game()->correctCount(), 1);
    qml_scene::settle();
    EXPECT_EQ(textOf("gameProgressText"), "2 / 10");

    // Options from the keyboard: the sample's second question lists 63 first.
    qml_scene::click(*w, w->items("answerModeOptions").value(0));
    // In options mode a digit stands for a place in the list, so 2 picks the second option, 53,
    // and does not type a 2.
    key(Qt::Key_2, "2"); // 53: wrong, judged on Enter
    EXPECT_EQ(game()->answer(), "53");
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(game()->wrongCount(), 1);
    EXPECT_EQ(game()->currentIndex(), 2);
    qml_scene::settle();
    grab("play_options");

    // Escape asks before leaving; keeping on playing returns to the question.
    key(Qt::Key_Escape, QString());
    qml_scene::settle();
    ASSERT_EQ(textOf("workoutSheetTitle"), "Leave the workout?");
    grab("play_leave");
    QQuickItem *keepPlaying = w->items("workoutKeepPlaying").value(0);
    ASSERT_TRUE(keepPlaying);
    qml_scene::click(*w, keepPlaying);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutSheetTitle").isEmpty(); }, 20000));
    EXPECT_EQ(topPage(), "GameScreen");
    EXPECT_EQ(game()->currentIndex(), 2);
    qml_scene::settle();
    // Still in options mode, so 3 picks the third option. It is right and moves on without Enter,
    // from index 2 to 3.
    key(Qt::Key_3, "3"); // the keys still reach the answer: 63 is right
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->currentIndex() == 3; }, 20000));
}

TEST_F(MathScreens, ARefusedSubmissionShowsItsFailureAndRetries)
{
    const QString submit = math("game/" + kSampleUser + "/submit-answers");
    service.on("POST", submit, Reply::status(503, QJsonObject{{"message", "Scores are being tallied, try again"}}));
    // A set of one question, so that a single answer ends the round and leads to the submission.
    QJsonArray one{QJsonObject{{"id", "s1"}, {"question_id", "x"}, {"questionText", "6 + 6"}, {"questionAnswer", "12"},
                               {"options", QJsonObject{{"a", "12"}, {"b", "11"}}}}};
    open("test/GameScreen.qml", {{"request", QVariant::fromValue(sampleRequest(std::nullopt))},
                                 {"questions", QVariant::fromValue(QuestionAnswersModel::fromJson({{"questionInfo", one}}))}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->phase() == "playing"; }, 20000));
    EXPECT_FALSE(w->items("gameTimerPill").value(0)->isVisible()) << "an untimed round shows no time";
    key(Qt::Key_1, "1");
    // The 1 on its own is no answer to 6 + 6; the 2 makes it 12, and the round moves on, finds no
    // further question and submits.
    key(Qt::Key_2, "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->phase() == "submitFailed"; }, 20000));
    qml_scene::settle();
    EXPECT_EQ(textOf("zvLoadErrorMessage"), "Scores are being tallied, try again");
    EXPECT_FALSE(toasts().contains("Test Submitted"));
    grab("submit_failed");

    service.clearRoutes();
    ASSERT_TRUE(w->items("zvLoadErrorRetry").value(0)) << "the error view offers Try again";
    key(Qt::Key_Return, "\r"); // Enter tries again
    ASSERT_TRUE(QTest::qWaitFor([&] { return topPage() == "ResultScreen"; }, 20000));
    EXPECT_EQ(toasts().count("Test Submitted"), 1);
    EXPECT_EQ(service.requestsTo(submit).size(), 2);

    // The result page the round leads to.
    const QVariant result = topProperties().value("result");
    // The page is fed the result the router was given, in a new window. The round had one
    // question, so the ten rows and the score of 70 come from the service's reply.
    open("result/ResultScreen.qml", {{"result", result}});
    qml_scene::settle();
    EXPECT_EQ(textOf("workoutHeroScore"), "70");
    EXPECT_EQ(w->items("workoutAnswerRow").size(), 10);
    grab("result");
}

TEST_F(MathScreens, AnEnterHeldOverARefusalDoesNotSendTheRoundAgain)
{
    const QString submit = math("game/" + kSampleUser + "/submit-answers");
    service.on("POST", submit, Reply::status(503, QJsonObject{{"message", "Try again"}}));
    QJsonArray one{QJsonObject{{"id", "s1"}, {"question_id", "x"}, {"questionText", "6 + 6"}, {"questionAnswer", "12"},
                               {"options", QJsonObject{{"a", "12"}, {"b", "11"}}}}};
    open("test/GameScreen.qml", {{"request", QVariant::fromValue(sampleRequest(std::nullopt))},
                                 {"questions", QVariant::fromValue(QuestionAnswersModel::fromJson({{"questionInfo", one}}))}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->phase() == "playing"; }, 20000));
    key(Qt::Key_1, "1");
    // Pressed and not released: 1 is a wrong answer to 6 + 6, so this Enter judges it, ends the
    // round and sends it. Using key() would add a release, and nothing would be held.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w->window.get(), &press);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game()->phase() == "submitFailed"; }, 20000));
    qml_scene::settle();
    for (int i = 0; i < 3; ++i) {
        // The last argument marks auto-repeat, which is what a held key produces. The error view
        // is up now, where Enter means try again, and only a press that is not a repeat may do so:
        // three repeats leave the request count at 1, the fresh press makes it 2.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QCoreApplication::sendEvent(w->window.get(), &repeat);
    }
    qml_scene::settle();
    EXPECT_EQ(game()->phase(), "submitFailed");
    EXPECT_EQ(service.requestsTo(submit).size(), 1);
    key(Qt::Key_Return, "\r"); // a fresh press tries again
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(submit).size() == 2; }, 20000));
}

TEST_F(MathScreens, AResultPageWithoutAResultSaysSo)
{
    open("result/ResultScreen.qml", {});
    qml_scene::settle();
    EXPECT_TRUE(w->items("workoutResultSoon").value(0)->isVisible());
}

TEST_F(MathScreens, TheCountdownIgnoresBackThenOpensTheRound)
{
    ManualClock clock;
    CountdownState::setClock(&clock);
    open("countdown/CountdownScreen.qml", {{"request", QVariant::fromValue(sampleRequest("2"))}});
    qml_scene::settle();
    EXPECT_EQ(textOf("countdownLabel"), "3");
    EXPECT_EQ(textOf("countdownTitle"), "Addition");
    EXPECT_EQ(textOf("countdownQuestions"), "10 questions");
    grab("countdown");
    // Escape does nothing while it counts.
    const int depth = appRouter().depth();
    key(Qt::Key_Escape, QString());
    EXPECT_EQ(appRouter().depth(), depth);
    // Three digits of 1,000 ms each; GO! then has 800 ms of its own.
    clock.advance(3000);
    qml_scene::settle();
    EXPECT_EQ(textOf("countdownLabel"), "GO!");
    grab("countdown_go");
    clock.advance(800);
    // SetUp() pushed GameScreen without properties, so a request on the top page shows that the
    // countdown opened a new one.
    EXPECT_EQ(topProperties().value("request").value<TestRequestModel>(), sampleRequest("2"));
    // The clock is local to this test, so the page that runs on it is destroyed and then the
    // static pointer cleared, both before the function ends.
    w.reset();
    CountdownState::setClock(nullptr);
}

TEST_F(MathScreens, TheMemoryGameStepsThenAsksForTheTotal)
{
    ManualClock clock;
    ArithmeticMemoryState::setClock(&clock);
    TestRequestModel request = sampleRequest(std::nullopt);
    request.operation = {"Arithmetic Memory"};
    open("test/ArithmeticMemoryScreen.qml", {{"request", QVariant::fromValue(request)}});
    auto *memory = page()->property("memoryState").value<ArithmeticMemoryState *>();
    ASSERT_TRUE(memory);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memory->phase() == "steps"; }, 20000));
    qml_scene::settle();
    EXPECT_EQ(textOf("memoryStepLabel"), "Step 1 of 4");
    EXPECT_EQ(textOf("memoryStepText"), "12");
    grab("memory_steps");
    // Each step stays 3,000 ms. Four steps take 12,000: the 3,000 here and the 9,000 below lead to
    // the answer phase.
    clock.advance(3000);
    qml_scene::settle();
    EXPECT_EQ(textOf("memoryStepText"), "+5");
    clock.advance(9000);
    qml_scene::settle();
    ASSERT_EQ(memory->phase(), "answer");
    // Before the verdict, leaving asks first.
    key(Qt::Key_Escape, QString());
    qml_scene::settle();
    ASSERT_EQ(textOf("workoutSheetTitle"), "Leave the workout?");
    key(Qt::Key_Escape, QString()); // closes the sheet: keep playing
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutSheetTitle").isEmpty(); }, 20000));
    qml_scene::settle();
    key(Qt::Key_2, "2");
    key(Qt::Key_0, "0");
    EXPECT_EQ(textOf("memoryAnswerText"), "20");
    // Enter answers; held on, it does not press Play More over the verdict.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Sent without a release, so the same Enter that gives the answer is still down when the
    // verdict and its Play More button appear.
    QCoreApplication::sendEvent(w->window.get(), &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memory->phase() == "done"; }, 20000));
    qml_scene::settle();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QCoreApplication::sendEvent(w->window.get(), &held);
    }
    qml_scene::settle();
    EXPECT_EQ(topPage(), "GameScreen") << "no new round replaced the verdict";
    EXPECT_EQ(textOf("memoryVerdict"), "Not quite");
    // After it, back leaves at once.
    appRouter().pushPlainPage(QStringLiteral("ArithmeticMemoryScreen"), {});
    // The router had only the GameScreen from SetUp(), so the page just pushed gives this Escape
    // something to leave. It comes off without a sheet, while the window goes on showing the
    // memory page, which the click below needs.
    key(Qt::Key_Escape, QString());
    qml_scene::settle();
    EXPECT_TRUE(w->items("workoutSheetTitle").isEmpty());
    EXPECT_EQ(topPage(), "GameScreen") << "the page was left";
    qml_scene::click(*w, w->items("memoryReviewSteps").value(0));
    grab("memory_verdict");
    w.reset();
    ArithmeticMemoryState::setClock(nullptr);
}

TEST_F(MathScreens, TheResultHistoryInOneAndInColumns)
{
    open("result/ResultHistoryScreen.qml", {{"topic", "Addition"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("historyCard").size() == 5; }, 20000));
    qml_scene::settle();
    EXPECT_EQ(textOf("historyAccuracyText"), "87.5%");
    grab("history");
    // At 1,200 px the cards stand three to a row, so five of them make 3 + 2.
    w->window->resize(1200, 820);
    w->root->setProperty("width", 1200);
    qml_scene::settle();
    EXPECT_EQ(w->items("resultHistoryRow").size(), 2) << "five cards in rows of three";
    w->window->resize(400, 820);
    w->root->setProperty("width", 400);
    qml_scene::settle();
    auto toggles = w->items("historyToggleAnswers");
    ASSERT_GE(toggles.size(), 2);
    qml_scene::click(*w, toggles[0]);
    EXPECT_EQ(w->items("workoutAnswerRow").size(), 10);
    grab("history_open");
}

// A further page that failed keeps the cards and says so below them, in the
// page's own words; its "Try again" is reached and pressed from the keyboard
// and brings that page.
TEST_F(MathScreens, AFailedFurtherPageOfTheHistoryIsTriedAgainFromItsFooter)
{
    const QString path = math("games/" + kSampleUser + "/result-history/Mixed");
    // Three replies in turn: ten results with more to come, a bare 500, then the last three. The
    // list goes from 10 cards, through a failure that leaves it at 10, to 13.
    service.onSequence("GET", path, {resultHistoryPage(0, 10, true), Reply::status(500), resultHistoryPage(10, 3, false)});
    open("result/ResultHistoryScreen.qml", {{"topic", "Mixed"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("historyCard").size() == 10; }, 20000));
    QQuickItem *list = w->items("resultHistoryList").value(0);
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The end is sought anew on each try because the content height can still change as cards
        // are laid out; max() keeps the position from going below 0 when the content is shorter
        // than the list. The loop stops once the second request is out.
        list->setProperty("contentY", std::max(0.0, list->property("contentHeight").toDouble() - list->height()));
        return service.requestsTo(path).size() == 2;
    }, 20000));
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        retry = w->items("zvLoadErrorRetry").value(0);
        return retry && retry->isVisible();
    }, 20000));
    qml_scene::settle();
    EXPECT_EQ(textOf("zvLoadErrorMessage"), "Couldn't load more results.");
    EXPECT_EQ(w->items("historyCard").size(), 10);
    EXPECT_TRUE(retry->isVisible()) << "the list settling asks nothing more";
    // The list was scrolled to its end, which is what asked for the second page; after the failure
    // the next request has to wait for the button.
    EXPECT_EQ(service.requestsTo(path).size(), 2);
    retry->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("historyCard").size() == 13; }, 20000));
    EXPECT_FALSE(retry->isVisible());
    EXPECT_EQ(service.requestsTo(path).size(), 3);
}

TEST_F(MathScreens, TheBattleFromTheKeyboardToItsWaitingResult)
{
    QFile file(test_paths::data("/math_battle/room.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto room = std::make_shared<const mathbattle::WorkoutChallengeRoomData>(
        mathbattle::WorkoutChallengeRoomData::fromJson(QJsonDocument::fromJson(file.readAll()).object()));
    // The battle is timed against this clock: at this moment the one in the room file shows 02:00
    // left.
    ManualClock clock(QDateTime(QDate(2026, 12, 18), QTime(3, 0), Qt::UTC));
    PvpBattleState::setClock(&clock);
    open(QStringLiteral("p_v_p_battle_screen/PVPBattleScreen.qml"), {{"room", QVariant::fromValue(room)}});
    // The battle keeps the clock it was made with, as the advances below show, so the static
    // pointer can be cleared once the page is up.
    PvpBattleState::setClock(nullptr);
    auto *battle = page()->property("battleState").value<PvpBattleState *>();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->opponentName(), "Ravi");
    EXPECT_EQ(textOf("pvpBattleQuestion"), "12 + 7");
    EXPECT_EQ(textOf("pvpBattleTimeText"), "02:00");
    EXPECT_EQ(textOf("practiceAnswerPlaceholder"), "Enter your answer");

    key(Qt::Key_1, "1");
    key(Qt::Key_9, "9");
    EXPECT_EQ(textOf("pvpBattleAnswerBox"), "19");
    // Enter takes the answer and moves on at once, with no pause to step through, and the right
    // answer scores 2.0.
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(battle->currentIndex(), 1);
    EXPECT_EQ(textOf("pvpBattleMyScore"), "2.0");
    key(Qt::Key_5, "5");
    key(Qt::Key_Minus, "-");
    // Two minutes less 61 s leaves 59 s.
    clock.advance(61'000);
    EXPECT_EQ(textOf("pvpBattleTimeText"), "00:59");
    grab("battle");
    // A question in TeX is typeset.
    battle->jumpTo(2);
    grab("battle_math");

    // Escape asks before the battle ends; the sheet's Submit finishes it.
    key(Qt::Key_Escape, "");
    EXPECT_TRUE(battle->leaveSheetOpen());
    grab("battle_leave");
    // The service refuses first: the failure holds until Enter retries.
    service.onSequence("POST", math("game-challenge/submit-answer"),
                       {Reply::status(502), Reply::fixture("math_battle/submit_reply.json")});
    // True stands for the sheet's Submit. The two replies queued above make the first attempt fail
    // and the second succeed, and the request count of 2 below shows that Enter sent the answers
    // just once more.
    battle->answerLeave(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return battle->dialog() == "failed"; }, 20000));
    EXPECT_EQ(textOf("pvpBattleDialogTitle"), "Submission failed");
    grab("battle_failed");
    // Escape leaves the failure standing; Enter is what sends the answers again.
    key(Qt::Key_Escape, "");
    EXPECT_EQ(battle->dialog(), "failed");
    key(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return battle->dialog() == "result"; }, 20000));
    EXPECT_EQ(service.requestsTo(math("game-challenge/submit-answer")).size(), 2);
    EXPECT_EQ(textOf("pvpBattleDialogTitle"), "Waiting for your opponent");
    EXPECT_EQ(textOf("pvpBattleDialogText"), "Ravi is still finishing\u2026");
    grab("battle_waiting");

    // The opponent never finished: the end time decides on the last scores.
    clock.advance(120'000);
    // 61 s had passed already, so this is 181 s into a battle that had 120 s left at its start.
    // The dialog has changed as soon as the clock moves, with no wait on the event loop.
    EXPECT_EQ(textOf("pvpBattleDialogTitle"), "You won!");
    ASSERT_EQ(w->items("pvpBattleDialogButton").size(), 1);
    EXPECT_EQ(w->items("pvpBattleDialogButton").first()->property("label").toString(), "Back to home");
    grab("battle_won");
}

TEST_F(MathScreens, TheBattlesLeaveSheetByKeyboard)
{
    QFile file(test_paths::data("/math_battle/room.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto room = std::make_shared<const mathbattle::WorkoutChallengeRoomData>(
        mathbattle::WorkoutChallengeRoomData::fromJson(QJsonDocument::fromJson(file.readAll()).object()));
    open(QStringLiteral("p_v_p_battle_screen/PVPBattleScreen.qml"), {{"room", QVariant::fromValue(room)}});
    auto *battle = page()->property("battleState").value<PvpBattleState *>();
    ASSERT_TRUE(battle);
    // Gives back whether the sheet went within three seconds, so the test can assert it in its own
    // body, where a failure ends the test.
    auto sheetGone = [&] { return QTest::qWaitFor([&] { return w->items("workoutSheet").isEmpty(); }, 3000); };

    // Escape asks; Escape again keeps playing, and the keys type again.
    key(Qt::Key_Escape, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutLeaveButton").size() == 1; }, 20000));
    key(Qt::Key_Escape, "");
    ASSERT_TRUE(sheetGone());
    EXPECT_FALSE(battle->leaveSheetOpen());
    key(Qt::Key_4, "4");
    EXPECT_EQ(battle->answer(), "4");

    // Enter answers the sheet's default: keep playing.
    key(Qt::Key_Escape, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutLeaveButton").size() == 1; }, 20000));
    key(Qt::Key_Return, "\r");
    ASSERT_TRUE(sheetGone());
    EXPECT_EQ(battle->dialog(), "none");
    // A 4 was typed before the sheet opened; an Enter that got through to the battle would have
    // taken it as the answer and moved on to index 1.
    EXPECT_EQ(battle->currentIndex(), 0) << "the Enter stayed in the sheet";

    // Tab reaches "Submit", shown focused; Enter there submits.
    key(Qt::Key_Escape, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutLeaveButton").size() == 1; }, 20000));
    QQuickItem *submit = w->items("workoutLeaveButton").first();
    EXPECT_EQ(submit->property("label").toString(), "Submit");
    // At most six Tabs, stopping as soon as the button has the focus, so the test does not depend
    // on exactly how many controls come before it.
    for (int i = 0; i < 6 && !submit->hasActiveFocus(); ++i) key(Qt::Key_Tab, "\t");
    ASSERT_TRUE(submit->hasActiveFocus());
    EXPECT_TRUE(submit->property("visualFocus").toBool());
    grab("battle_leave_focus");
    key(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return battle->dialog() == "result"; }, 20000));
    // Both ways of keeping on playing sent nothing; the one request is from Submit.
    EXPECT_EQ(service.requestsTo(math("game-challenge/submit-answer")).size(), 1);
}

TEST_F(MathScreens, TheBattlesClockRunningOutClosesTheOpenLeaveSheet)
{
    QFile file(test_paths::data("/math_battle/room.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto room = std::make_shared<const mathbattle::WorkoutChallengeRoomData>(
        mathbattle::WorkoutChallengeRoomData::fromJson(QJsonDocument::fromJson(file.readAll()).object()));
    ManualClock clock(QDateTime(QDate(2026, 12, 18), QTime(3, 0), Qt::UTC));
    PvpBattleState::setClock(&clock);
    open(QStringLiteral("p_v_p_battle_screen/PVPBattleScreen.qml"), {{"room", QVariant::fromValue(room)}});
    PvpBattleState::setClock(nullptr);
    auto *battle = page()->property("battleState").value<PvpBattleState *>();
    ASSERT_TRUE(battle);
    key(Qt::Key_Escape, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutLeaveButton").size() == 1; }, 20000));

    // The two minutes run out while the sheet is open. That must close it and submit without a
    // choice being made.
    clock.advance(120'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->items("workoutSheet").isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return battle->dialog() == "result"; }, 20000));
    EXPECT_EQ(textOf("pvpBattleDialogTitle"), "It's a tie!");
    // The keyboard is the dialog's: Enter takes its one button home.
    ASSERT_TRUE(appRouter().push(MathGamesHomeRoute()));
    // The home lies under GameScreen here, so Enter has to go back to it past another page, not
    // merely close the dialog.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("GameScreen"), {}));
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(topPage(), "MathGamesHomeScreen");
    EXPECT_EQ(service.requestsTo(math("game-challenge/submit-answer")).size(), 1);
}

// The service's count is shown as written, never read as markup.
TEST_F(MathScreens, TheSetUpShowsTheServicesCountAsWritten)
{
    const QString markup = QStringLiteral("<img src=\"http://127.0.0.1:9/c.png\"><b>12</b>");
    service.on("GET", math("users/" + kSampleUser + "/stats"),
               Reply::json(QJsonArray{QJsonObject{{"no_of_questions", markup}, {"from", "3"}, {"to", "33"},
                                                  {"includerange", false}, {"difficulty", "Warm-up"}}}));
    open(QStringLiteral("start/GameStartScreen.qml"), {{"title", "Addition"}});
    auto *setup = page()->property("startState").value<GameStartState *>();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup->phase() == "form"; }, 20000));
    qml_scene::settle();
    QQuickItem *count = w->items("gameStartCount").value(0);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->property("text").toString(), markup);
    // The text property holds the same string in any format, so the equality above does not show
    // how it is drawn. By default a Qt Quick Text detects markup by itself; the plain format is
    // what keeps the tags visible as text.
    EXPECT_EQ(count->property("textFormat").toInt(), 0 /* Text.PlainText */);
}
