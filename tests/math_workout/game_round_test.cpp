// A speed-maths round driven through its state holder on a hand-moved
// clock, against the sample world's math host: the clock, the answer rules,
// time running out, and a submission the service refuses.
#include "math_workout_fixture.h"
#include "screens/math_games_workout_ui/test/answer_input_state.h"
#include "screens/math_games_workout_ui/test/game_screen_state.h"
#include "view_model/math_workout_view_model.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace math_workout_test;
using Reply = fake_api::Reply;

namespace {

TestRequestModel request(std::optional<QString> minutes)
{
    TestRequestModel r;
    r.operation = {"Addition_Mixed"};
    r.noOfQuestions = "10";
    r.difficulty = "Easy";
    r.time = minutes;
    return r;
}

// A set of questions whose answers are "1", "2", … in order.
QuestionAnswersModel numbered(int count)
{
    QJsonArray questions;
    // Counting from 1 puts answer i + 1 at index i. Option b is 99 throughout, a wrong pick as
    // long as a set has fewer than 99 questions.
    for (int i = 1; i <= count; ++i)
        questions.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)}, {"question_id", "x"},
                                     {"questionText", QStringLiteral("%1 + 0").arg(i)},
                                     {"questionAnswer", QString::number(i)},
                                     {"options", QJsonObject{{"a", QString::number(i)}, {"b", "99"}}}});
    return QuestionAnswersModel::fromJson(QJsonObject{{"questionInfo", questions}});
}

} // namespace

// Holds one round and the clock it runs on. The clock is handed over as a static pointer, so it is
// set before a GameScreenState is made and taken back only after the round is gone.
class GameRound : public MathWorkoutTest {
protected:
    ManualClock clock;
    std::unique_ptr<GameScreenState> round;

    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        GameScreenState::setClock(&clock);
        appRouter().pushPlainPage(QStringLiteral("GameScreen"), {});
    }
    void TearDown() override
    {
        round.reset();
        GameScreenState::setClock(nullptr);
        MathWorkoutTest::TearDown();
    }

    // Request first, then questions if given, then componentComplete(), after which the round
    // loads. Waiting for "playing" runs the event loop in real time while the manual clock stands
    // still, so none of the round's time is used up when this returns. A second call replaces the
    // previous round.
    void start(const TestRequestModel &r, const std::optional<QuestionAnswersModel> &seeded = std::nullopt)
    {
        round = std::make_unique<GameScreenState>();
        round->setRequest(QVariant::fromValue(r));
        if (seeded) round->setQuestions(QVariant::fromValue(*seeded));
        round->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return round->phase() == "playing"; }, 20000)) << round->phase().toStdString();
    }
    // Each character is a tap of its own, so a right prefix ends the typing early: against the
    // answer 1, the keys 12 would leave 1, as taps are ignored while the round moves on.
    void type(const QString &keys)
    {
        for (const QChar key : keys) round->onNumberTap(key);
    }
    QString submitPath() const { return math("game/" + kSampleUser + "/submit-answers"); }
    // A negative index means the latest submission, 0 the first. The rows come from the body that
    // reached the fake service, not from the round.
    QJsonArray sentRows(int request = -1) const
    {
        const auto seen = service.requestsTo(submitPath());
        return seen.value(request < 0 ? seen.size() - 1 : request).json().value("answers").toArray();
    }
};

// One minute is spent in four moves: 4,000 ms, the 300 ms pause, 5,700 ms and 50,000 ms add up to
// 60,000. The rows split it into 4, 6 and 50 seconds, the 6 covering the pause and the 5,700 ms.
TEST_F(GameRound, TimeRunningOutOnTheThirdQuestionSendsEveryRow)
{
    start(request("1"));
    EXPECT_EQ(round->title(), "Addition Mixed");
    EXPECT_EQ(round->questionCount(), 10) << "fetched from the math host";
    EXPECT_EQ(round->timeText(), "01:00");
    EXPECT_TRUE(round->warning()) << "a one-minute round starts in warning";

    clock.advance(4000);
    type("19"); // right: moves on by itself 300 ms later
    EXPECT_TRUE(round->advancing());
    round->onNumberTap("5"); // ignored while it moves on
    EXPECT_EQ(round->answer(), "19");
    clock.advance(300);
    EXPECT_EQ(round->currentIndex(), 1);
    EXPECT_EQ(round->correctCount(), 1);
    EXPECT_EQ(round->answer(), "");

    clock.advance(5700);
    round->onSkipOrNext(true);
    EXPECT_EQ(round->currentIndex(), 2);
    type("6"); // typed on the third question, dropped when time runs out
    clock.advance(50'000);

    ASSERT_TRUE(QTest::qWaitFor([&] { return topPage() == "ResultScreen"; }, 20000));
    const QJsonArray rows = sentRows();
    // Questions four to ten were never shown, yet they are sent too, with a time of 0.
    ASSERT_EQ(rows.size(), 10);
    const QStringList ids{"mq-01", "mq-02", "mq-03", "mq-04", "mq-05", "mq-06", "mq-07", "mq-08", "mq-09", "mq-10"};
    for (int i = 0; i < 10; ++i) {
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row.value("question_id").toString(), ids[i]);
        EXPECT_EQ(row.value("selected_answer").toString(), i == 0 ? "19" : "") << i;
        EXPECT_EQ(row.value("time_taken").toString(), QStringList({"4", "6", "50"}).value(i, "0")) << i;
        EXPECT_FALSE(row.value("correct_answer").toString().isEmpty());
    }
    EXPECT_EQ(toasts(), (QStringList{"Question Skipped", "Time's up", "Test Submitted"}));
    // One right answer in ten would not score 70: the page gets the result the service replied
    // with, not a local count.
    EXPECT_EQ(topProperties().value("result").value<SubmitAnswerModel>().score, "70");
}

TEST_F(GameRound, ARefusedSubmissionKeepsTheRowsForRetry)
{
    service.on("POST", submitPath(), Reply::status(422, QJsonObject{{"message", "Round closed, try again"}}));
    start(request(std::nullopt), numbered(2));
    type("1");
    clock.advance(300);
    round->onOptionSelected("99");
    round->onSkipOrNext(false);

    ASSERT_TRUE(QTest::qWaitFor([&] { return round->phase() == "submitFailed"; }, 20000));
    EXPECT_EQ(round->errorText(), "Round closed, try again");
    EXPECT_FALSE(toasts().contains("Test Submitted")) << "nothing says submitted before the service did";
    EXPECT_EQ(topPage(), "GameScreen");
    EXPECT_EQ(round->answerRows().size(), 2);
    // Nothing changes the kept round meanwhile.
    round->onNumberTap("7");
    round->onSkipOrNext(true);
    clock.advance(5000);
    EXPECT_EQ(round->answerRows().size(), 2);

    service.clearRoutes(); // the sample world accepts it now
    round->retrySubmit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topPage() == "ResultScreen"; }, 20000));
    // clearRoutes() takes away the refusal but not the log of requests, so both attempts can be
    // counted and compared.
    EXPECT_EQ(service.requestsTo(submitPath()).size(), 2);
    EXPECT_EQ(sentRows(1), sentRows(0)) << "the same round again";
    EXPECT_EQ(toasts().count("Test Submitted"), 1);
}

TEST_F(GameRound, AnswersAreJudgedAsTextOnNext)
{
    // Each case answers the first question, whose answer is 1. Spaces around it are ignored, but
    // 1.0 is compared as text and is wrong; an answer with nothing in it is not recorded, while a
    // skip is recorded and counted neither right nor wrong.
    const struct {
        const char *name;
        QString typed;
        bool skip;
        int correct, wrong, rows;
        QString toast;
    } cases[] = {
        {"spaces around a right answer", " 1 ", false, 1, 0, 1, ""},
        {"12.0 is not 12", "1.0", false, 0, 1, 1, ""},
        {"an empty answer records nothing", "", false, 0, 0, 0, "Please enter an answer before continuing"},
        {"blank is empty too", " ", false, 0, 0, 0, "Please enter an answer before continuing"},
        {"a skip counts in neither", "3", true, 0, 0, 1, "Question Skipped"},
    };
    for (const auto &c : cases) {
        shownToasts.clear();
        start(request("5"), numbered(3));
        // Set whole, as an option would: typed keys would move on at the
        // first right prefix.
        if (!c.typed.isEmpty()) round->onOptionSelected(c.typed);
        // A right answer may already be moving on, and then only the pause is left to run; the
        // other cases need the button.
        if (round->advancing()) clock.advance(300);
        else round->onSkipOrNext(c.skip);
        EXPECT_EQ(round->correctCount(), c.correct) << c.name;
        EXPECT_EQ(round->wrongCount(), c.wrong) << c.name;
        EXPECT_EQ(round->answerRows().size(), c.rows) << c.name;
        // The row keeps the answer as it was entered, so the first case stores its spaces although
        // it was judged without them. The guard keeps [0] off an empty list.
        if (c.rows) EXPECT_EQ(round->answerRows()[0].selectedAnswer, c.skip ? "" : c.typed) << c.name;
        EXPECT_EQ(toasts().value(0), c.toast) << c.name;
    }
}

TEST_F(GameRound, DeleteFollowsHowTheAnswerWasMade)
{
    start(request(std::nullopt), numbered(3));
    round->onOptionSelected("99");
    round->onDelete(AnswerInputState::option);
    EXPECT_EQ(round->answer(), "") << "an option goes whole";
    // Neither 9 nor 98 equals the answer 1, so both taps are kept and the keypad delete takes off
    // one character.
    type("98");
    round->onDelete(AnswerInputState::keypad);
    EXPECT_EQ(round->answer(), "9");
    round->onDelete(AnswerInputState::none);
    round->onDelete(AnswerInputState::none);
    EXPECT_EQ(round->answer(), "");
}

// The times are per question, not a running total: 7 s before the skip, 3 s before the right
// answer, 2 s before the last skip. The 300 ms pause adds no second to either neighbour.
TEST_F(GameRound, AnUntimedRoundTimesEachQuestionAlone)
{
    start(request(std::nullopt), numbered(3));
    EXPECT_FALSE(round->timed());
    clock.advance(7000);
    round->onSkipOrNext(true);
    clock.advance(3000);
    type("2");
    clock.advance(300);
    clock.advance(2000);
    round->onSkipOrNext(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topPage() == "ResultScreen"; }, 20000));
    QStringList times;
    for (const auto &row : sentRows()) times << row.toObject().value("time_taken").toString();
    EXPECT_EQ(times, (QStringList{"7", "3", "2"}));
}

TEST_F(GameRound, TheWarningStartsAtOneMinuteLeft)
{
    // The limit itself counts as warning: 2 minutes less 59,000 ms is 01:01 without it, less
    // 60,000 ms is 01:00 with it. Minutes are not turned into hours, so 100 stays 100:00.
    const struct {
        QString minutes;
        qint64 afterMs;
        QString text;
        bool warning;
    } cases[] = {
        {"2", 0, "02:00", false},
        {"2", 59'000, "01:01", false},
        {"2", 60'000, "01:00", true},
        {"1", 0, "01:00", true},
        {"100", 0, "100:00", false},
    };
    // The clock is not set back between cases. By the fourth it has moved 119,000 ms, and the new
    // round still shows 01:00, so a round has to count from its own start.
    for (const auto &c : cases) {
        start(request(c.minutes), numbered(3));
        clock.advance(c.afterMs);
        EXPECT_EQ(round->timeText(), c.text) << c.minutes.toStdString() << " after " << c.afterMs;
        EXPECT_EQ(round->warning(), c.warning) << c.minutes.toStdString() << " after " << c.afterMs;
    }
}

TEST_F(GameRound, AFailedOrEmptyLoadIsRetried)
{
    // Two ways to end in "error": a refusal, whose message is shown, and a good reply with an
    // empty list, which gets the text No data.
    const struct {
        const char *name;
        Reply reply;
        QString error;
    } cases[] = {
        {"refused", Reply::status(503, QJsonObject{{"message", "Questions are on their way"}}), "Questions are on their way"},
        {"no question", Reply::json(QJsonObject{{"questionInfo", QJsonArray()}}), "No data"},
    };
    for (const auto &c : cases) {
        service.on("POST", math("game/questions"), c.reply);
        // Built by hand because start() waits for "playing", which this first load does not reach.
        round = std::make_unique<GameScreenState>();
        round->setRequest(QVariant::fromValue(request("1")));
        round->componentComplete();
        ASSERT_TRUE(QTest::qWaitFor([&] { return round->phase() == "error"; }, 20000)) << c.name;
        EXPECT_EQ(round->errorText(), c.error) << c.name;
        clock.advance(120'000);
        EXPECT_EQ(round->timeText(), "01:00") << "no clock runs without questions: " << c.name;
        service.clearRoutes();
        round->retryLoad();
        ASSERT_TRUE(QTest::qWaitFor([&] { return round->phase() == "playing"; }, 20000)) << c.name;
        EXPECT_EQ(round->questionCount(), 10) << c.name;
    }
}
