// The arithmetic-memory game and the result history through their state
// holders, against the sample world's math host.
#include "math_workout_fixture.h"
#include "screens/math_games_workout_ui/result/result_history_state.h"
#include "screens/math_games_workout_ui/result/workout_result_state.h"
#include "screens/math_games_workout_ui/test/answer_input_state.h"
#include "screens/math_games_workout_ui/test/arithmetic_memory_state.h"
#include "screens/math_games_workout_ui/workout_format.h"
#include "view_model/math_workout_view_model.h"

#include <QJsonArray>
#include <QTest>

using namespace math_workout_test;
using Reply = fake_api::Reply;

// An operator is stuck to the number it applies to and the spaces go, so "12 + 5 - 3" gives "12",
// "+5", "-3". A lone number is one step without a sign, and an empty text gives no steps rather
// than one blank step.
TEST(ArithmeticSteps, OperatorsGoWithTheNumberAfterThem)
{
    const struct {
        QString text;
        QStringList steps;
    } cases[] = {
        {"12 + 5 - 3 + 8", {"12", "+5", "-3", "+8"}},
        {"12 + 5 - 3", {"12", "+5", "-3"}},
        {"7", {"7"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArithmeticMemoryState::parseArithmeticSteps(c.text), c.steps) << c.text.toStdString();
}

TEST(WorkoutFigures, TimesAndAccuracies)
{
    // Minutes are not carried into hours: 6000 s is 100 full minutes and reads "100:00". Both
    // parts are padded to two digits, as in 125 s = 2 min 5 s, "02:05".
    const struct {
        qint64 seconds;
        QString text;
    } times[] = {{0, "00:00"}, {75, "01:15"}, {125, "02:05"}, {6000, "100:00"}};
    for (const auto &t : times) EXPECT_EQ(workout_format::formatTime(t.seconds), t.text);
    // The overload for service text reads the number out of the string, and an absent value is
    // written as zero seconds.
    EXPECT_EQ(workout_format::formatTime(std::optional<QString>("75")), "01:15");
    EXPECT_EQ(workout_format::formatTime(std::optional<QString>()), "00:00");

    // Accuracy arrives as text. "120" is held at 100, "n/a" counts as 0, and a fraction is rounded
    // to one decimal, so "66.666" gives "66.7%", while a whole number is written without decimals.
    const struct {
        QString accuracy;
        QString text;
        bool green;
    } accuracies[] = {{"50", "50%", false}, {"50.5", "50.5%", true}, {"120", "100%", true},
                      {"66.666", "66.7%", true}, {"n/a", "0%", false}, {"80", "80%", true}};
    for (const auto &a : accuracies) {
        const double value = workout_result::accuracyOf(a.accuracy);
        EXPECT_EQ(workout_result::accuracyText(value), a.text) << a.accuracy.toStdString();
        // The bound is strict: 50 is not green and 50.5 is. The comparison is made here on the
        // parsed number; the flag that the history cards carry is checked in the history test
        // below.
        EXPECT_EQ(value > 50, a.green) << a.accuracy.toStdString();
    }
    // 1000 still gives two columns and 1099 already three, so the change lies between those
    // widths.
    const struct {
        qreal width;
        int columns;
    } widths[] = {{1200, 3}, {1000, 2}, {720, 2}, {1099, 3}};
    for (const auto &w : widths) EXPECT_EQ(ResultHistoryState::columns(w.width), w.columns) << w.width;
}

class MemoryGame : public MathWorkoutTest {
protected:
    // The steps move by this clock and not by real time, so a test can stop one millisecond before
    // a change.
    ManualClock clock;
    std::unique_ptr<ArithmeticMemoryState> game;
    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        // The clock is set on the class, not on one game, so it has to be in place before start()
        // creates the game.
        ArithmeticMemoryState::setClock(&clock);
        appRouter().pushPlainPage(QStringLiteral("ArithmeticMemoryScreen"), {});
    }
    void TearDown() override
    {
        // The game goes before its clock is taken away. The class must then let go of the pointer,
        // because the clock is a member of this fixture and dies with it.
        game.reset();
        ArithmeticMemoryState::setClock(nullptr);
        MathWorkoutTest::TearDown();
    }
    // Loads one easy question and returns once its steps are showing. The wait runs the event loop
    // in real time for the service's reply, while the steps stand still until the manual clock is
    // advanced. A failed ASSERT leaves only this helper, not the test that called it.
    void start()
    {
        TestRequestModel request;
        request.operation = {"Arithmetic Memory"};
        request.noOfQuestions = "1";
        request.difficulty = "Easy";
        game = std::make_unique<ArithmeticMemoryState>();
        game->setRequest(QVariant::fromValue(request));
        // No QML engine builds this object, so the completion call is made by hand, after the
        // request has been set.
        game->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return game->phase() == "steps"; }, 20000)) << game->phase().toStdString();
    }
    QString submitPath() const { return math("game/" + kSampleUser + "/submit-answers"); }
};

TEST_F(MemoryGame, EachStepShowsThreeSecondsThenTheTotalIsAskedFor)
{
    start();
    EXPECT_EQ(game->steps(), (QStringList{"12", "+5", "-3", "+8"}));
    QStringList shown;
    // Each pass notes the step at its start, then advances 2999 ms, where the index must not have
    // moved, and 1 ms more to complete the 3000. The note taken by the next pass proves the move,
    // and the fourth pass ends in the answer phase instead of a fifth step.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game->phase(), "steps");
        shown << game->stepLabel() + " " + game->steps().value(game->stepIndex());
        clock.advance(2999);
        EXPECT_EQ(game->stepIndex(), i) << "still step " << i + 1;
        clock.advance(1);
    }
    EXPECT_EQ(shown, (QStringList{"Step 1 of 4 12", "Step 2 of 4 +5", "Step 3 of 4 -3", "Step 4 of 4 +8"}));
    EXPECT_EQ(game->phase(), "answer");

    game->onOptionSelected("20");
    EXPECT_FALSE(game->finished()) << "an option only fills the answer";
    // Deleting in option mode drops the whole "20" at once. The single space typed next therefore
    // leaves a blank answer, which is refused with a toast and not submitted.
    game->onDelete(AnswerInputState::option);
    game->onNumberTap(" ");
    game->checkAnswer(false);
    EXPECT_EQ(shownToasts, QStringList{"Please enter an answer"});
    // Keypad deletion takes the space away again. That is why the answer typed next is sent as "
    // 22" with one space and not two.
    game->onDelete(AnswerInputState::keypad);
    game->onNumberTap(" ");
    game->onNumberTap("2");
    game->onNumberTap("2");
    // 12 + 5 - 3 + 8 = 22, so the typed figure is right once the space in front is ignored.
    game->checkAnswer(false);
    EXPECT_EQ(game->result(), "Correct") << "spaces around the typed answer do not matter";
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->phase() == "done"; }, 20000));
    EXPECT_EQ(shownToasts.last(), "Answer Submitted");
    const QJsonArray rows = service.requestsTo(submitPath()).value(0).json().value("answers").toArray();
    ASSERT_EQ(rows.size(), 1);
    // The whole object is compared, so an additional or missing key fails too. The answer is sent
    // as typed, with its space, although the check ignored it, and the text and the time go out as
    // JSON null.
    EXPECT_EQ(rows[0].toObject(), (QJsonObject{{"question_id", "am-01"}, {"question_text", QJsonValue()},
                                               {"selected_answer", " 22"}, {"correct_answer", "22"},
                                               {"time_taken", QJsonValue()}}));

    game->playMore();
    EXPECT_EQ(topPage(), "ArithmeticMemoryScreen");
    // The page name alone would prove little, since SetUp pushed a page of that name. That one had
    // no properties, so finding the request here shows that a new page was opened with the same
    // operation.
    EXPECT_EQ(topProperties().value("request").value<TestRequestModel>().operation, QStringList{"Arithmetic Memory"});
}

TEST_F(MemoryGame, ASkipIsSubmittedOnlyOnceTheServiceTakesIt)
{
    // The refusal is registered before the game starts, so the first submission is certain to meet
    // it.
    service.on("POST", submitPath(), Reply::status(500, QJsonObject{{"message", "Try again shortly"}}));
    start();
    // One jump covers all four steps, 4 × 3000 = 12000 ms, and brings the game to its question.
    clock.advance(4 * ArithmeticMemoryState::stepMs);
    game->checkAnswer(true);
    // The result is set at once, before the service has replied; the toast waits for a submission
    // that succeeds.
    EXPECT_EQ(game->result(), "Skipped");
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->phase() == "failed"; }, 20000));
    EXPECT_EQ(game->errorText(), "Try again shortly");
    EXPECT_TRUE(shownToasts.isEmpty()) << "no toast says it was taken";

    // With the failing route gone, the sample world answers the same path, and the retry goes
    // through without the question being played again.
    service.clearRoutes();
    game->retrySubmit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->phase() == "done"; }, 20000));
    EXPECT_EQ(shownToasts, QStringList{"Question Skipped"});
    // Request 0 is the refused submission and request 1 the retry, which has to carry the answer
    // row again.
    EXPECT_EQ(service.requestsTo(submitPath()).value(1).json().value("answers").toArray()[0].toObject().value("selected_answer"), "");
}

class HistoryScreenState : public MathWorkoutTest {};

TEST_F(HistoryScreenState, CardsOpenOneAtATimeAndPagesFollowTheScroll)
{
    ResultHistoryState history;
    // The topic is part of the request path, so it is set before completion.
    history.setTopic("Addition");
    history.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.phase() == "list"; }, 20000));
    ASSERT_EQ(history.cards().size(), 5);
    const QVariantMap first = history.cards()[0].toMap();
    // The accuracy is not the correct count over the question total: 7 of 10 would be 70%, but the
    // card says 87.5%.
    EXPECT_EQ(first.value("accuracyText"), "87.5%");
    EXPECT_EQ(first.value("correctText"), "7/10 correct");
    EXPECT_EQ(first.value("timeText"), "01:15");
    EXPECT_EQ(history.cards()[1].toMap().value("green"), false) << "exactly 50 is red";

    // A single index holds the open card, so opening card 3 replaces card 1, and toggling the open
    // card again sets it to -1, meaning none.
    history.toggleAnswers(1);
    history.toggleAnswers(3);
    EXPECT_EQ(history.openIndex(), 3) << "opening one closes the other";
    history.toggleAnswers(3);
    EXPECT_EQ(history.openIndex(), -1);

    // The sample has no further page: scrolling to the end asks nothing more.
    history.scrolledTo(1000, 1100);
    EXPECT_EQ(service.requestsTo(math("games/" + kSampleUser + "/result-history/Addition")).size(), 1);
}

TEST_F(HistoryScreenState, AFailureIsNotAnEmptyHistory)
{
    const QString path = math("games/" + kSampleUser + "/result-history/Mixed");
    // An empty list inside a complete reply is the one case that counts as empty. The last reply
    // has status 200 but no data, and must read as an error rather than as a history without
    // entries.
    const struct {
        Reply reply;
        QString phase;
    } cases[] = {
        {Reply::status(500, QJsonObject{{"message", "Down for a moment"}}), "error"},
        {Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", QJsonArray{}},
                                 {"pagination", QJsonObject{{"page", 1}, {"limit", 10}, {"total", 0}, {"totalPages", 0},
                                                            {"hasNext", false}, {"hasPrev", false}}}}), "empty"},
        {Reply::json(QJsonObject{{"state", 200}}), "error"},
    };
    for (const auto &c : cases) {
        service.on("GET", path, c.reply);
        ResultHistoryState history;
        history.setTopic("Mixed");
        history.componentComplete();
        // Waiting for the end of loading, not for the expected phase, lets a wrong phase show in
        // the comparison below instead of running into the timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return history.phase() != "loading"; }, 20000));
        EXPECT_EQ(history.phase(), c.phase);
    }
}

// A page that fails is never the end of the history: a failed first page
// offers Try again, and so does a failed further page, below the cards
// already shown, whose retry asks for that same page.
TEST_F(HistoryScreenState, AFailedPageOffersTryAgainAndAsksForTheSamePage)
{
    const QString path = math("games/" + kSampleUser + "/result-history/Mixed");
    // The replies are used up in this order: first page refused, ten cards with more to come,
    // second page refused, the last three cards.
    service.onSequence("GET", path, {Reply::status(500), resultHistoryPage(0, 10, true), Reply::status(500), resultHistoryPage(10, 3, false)});
    ResultHistoryState history;
    history.setTopic("Mixed");
    history.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.phase() == "error"; }, 20000));
    history.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.phase() == "list"; }, 20000));
    ASSERT_EQ(history.cards().size(), 10);

    history.scrolledTo(1000, 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.loadMoreFailed(); }, 20000));
    EXPECT_EQ(history.cards().size(), 10) << "the cards shown stay";
    // After a failure the end of the list no longer triggers a load; it takes retry() to ask
    // again. The same retry() also served the failed first page above.
    history.scrolledTo(1000, 1000);
    EXPECT_FALSE(history.loadingMore()) << "scrolling alone does not hammer a failing page";
    history.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.cards().size() == 13; }, 20000));
    EXPECT_FALSE(history.loadMoreFailed());
    const auto seen = service.requestsTo(path);
    // Two requests for the first page and two for the second make four. A fifth would mean that
    // the blocked scroll had reached the service.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[2].query.queryItemValue("page"), "2");
    EXPECT_EQ(seen[3].query.queryItemValue("page"), "2");
}
