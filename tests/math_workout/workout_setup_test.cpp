// Setting up a round: the range, time and stepper rules as tables, then the
// start, settings and custom workout holders against the sample world's math
// host, with what each sends and shows.
#include "core/router/app_router.gr.h"
#include "math_workout_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/start/customizable_state.h"
#include "screens/math_games_workout_ui/start/game_settings_state.h"
#include "screens/math_games_workout_ui/start/game_start_state.h"
#include "screens/math_games_workout_ui/start/workout_setup.h"
#include "view_model/math_workout_view_model.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace math_workout_test;
using Reply = fake_api::Reply;
namespace ws = workout_setup;

// clampRange() works in two steps: text that is not a plain whole number becomes the bound for its
// side, and then the pair is kept if it lies inside the level and From is below To. If that second
// check fails, both ends go back to the bounds, even when one of them was fine: "20" to "100" in
// 10 to 99 gives {10, 99}, not {20, 99}.
TEST(WorkoutSetupRules, TheRangeIsClampedIntoTheLevel)
{
    // lo and hi are the level's bounds, and kept is the pair expected back. The last row shows
    // that open bounds are still bounds: 250000 is over 100000, so the valid 3 is lost with it and
    // the result is {0, 100000}.
    const struct {
        const char *name;
        QString from, to;
        qint64 lo, hi;
        ws::NumberRange kept;
    } cases[] = {
        {"inside stays", "20", "80", 10, 99, {20, 80}},
        {"the bounds themselves stay", "10", "99", 10, 99, {10, 99}},
        {"equal ends reset", "50", "50", 10, 99, {10, 99}},
        {"falling ends reset", "60", "40", 10, 99, {10, 99}},
        {"from below the level resets", "5", "80", 10, 99, {10, 99}},
        {"to above the level resets", "20", "100", 10, 99, {10, 99}},
        {"an empty from stands for lo", "", "80", 10, 99, {10, 80}},
        {"an empty to stands for hi", "20", "", 10, 99, {20, 99}},
        {"words stand for the bounds", "abc", "x1", 10, 99, {10, 99}},
        {"a fraction is not a number", "20.5", "80", 10, 99, {10, 80}},
        {"blanks are not a number", " 20", "80", 10, 99, {10, 80}},
        {"without limits", "3", "250000", 0, 100000, {0, 100000}},
    };
    for (const auto &c : cases) EXPECT_EQ(ws::clampRange(c.from, c.to, c.lo, c.hi), c.kept) << c.name;
}

// A button is on when one more step would keep its end within the level and not carry it past the
// other end. The ends may meet, though: at 50 and 51 From can still rise to 50 + 1 = 51, while at
// 50 and 50 both inward buttons are off.
TEST(WorkoutSetupRules, StepperButtonsStopAtTheBoundsAndAtTheOtherEnd)
{
    // Empty text counts as the bound here too. With From at 98 and To empty, To is taken as 99, so
    // From may rise once more, To may fall, and To cannot rise.
    const struct {
        const char *name;
        QString from, to;
        bool fromMinus, fromPlus, toMinus, toPlus;
    } cases[] = {
        {"in the middle", "20", "80", true, true, true, true},
        {"at the bounds", "10", "99", false, true, true, false},
        {"ends one apart", "50", "51", true, true, true, true},
        {"ends met", "50", "50", true, false, false, true},
        {"an empty to lets from rise to hi", "98", "", true, true, false, true},
        {"an empty from lets to fall to lo", "", "11", false, true, true, true},
    };
    for (const auto &c : cases) {
        const ws::StepperActions a = ws::stepperActions(c.from, c.to, 10, 99);
        EXPECT_EQ(a.fromMinus, c.fromMinus) << c.name;
        EXPECT_EQ(a.fromPlus, c.fromPlus) << c.name;
        EXPECT_EQ(a.toMinus, c.toMinus) << c.name;
        EXPECT_EQ(a.toPlus, c.toPlus) << c.name;
    }
}

// The suggestion has to be usable whatever the count or level: a count of 0 still gives one
// minute, text that is no number and an unknown level still give a figure, and a huge count stops
// at 999. That ceiling fits the three digits that the minutes field keeps.
TEST(WorkoutSetupRules, SuggestedMinutesAndTheTimeLimit)
{
    const struct {
        QString count, level;
        int minutes;
    } suggested[] = {
        {"10", "Easy", 1},  {"20", "Mod", 4},  {"50", "Extremely Difficult", 21}, {"15", "Mod-Difficult", 4},
        {"abc", "Mod", 2},  {"30", "Harder", 2}, {"0", "Easy", 1}, {"999999", "Extremely Difficult", 999},
    };
    for (const auto &c : suggested)
        EXPECT_EQ(ws::defaultMinutes(c.count, c.level), c.minutes) << c.count.toStdString() << " " << c.level.toStdString();

    // No limit is a state of its own, apart from any number: empty text, zero and words give
    // nullopt, so a caller must test for it before using the value. Leading zeros are accepted, so
    // "007" is 7.
    const struct {
        QString typed;
        std::optional<int> limit;
    } limits[] = {{"", std::nullopt}, {"0", std::nullopt}, {"abc", std::nullopt}, {"1", 1}, {"007", 7}, {"120", 120}};
    for (const auto &c : limits) EXPECT_EQ(ws::timeLimit(c.typed), c.limit) << c.typed.toStdString();
    // Non-digits are dropped first and the length is cut afterwards: "1a2 34" becomes 1234, then
    // 123. Cutting first would give a different result.
    EXPECT_EQ(ws::minutesFieldText("1a2 34"), "123");
}

// The spelling "Substraction" is the key that lookups and requests use, and displayName() corrects
// it for the screen alone. Correcting the key itself would change what is sent and make the
// exact-match lookups miss.
TEST(WorkoutSetupRules, NamesSymbolsAndWhatIsSent)
{
    EXPECT_EQ(ws::displayName("Addition & Substraction"), "Addition & Subtraction");
    // The " & " between two operations becomes one underscore, while the spelling of the key stays
    // as it is.
    EXPECT_EQ(ws::serviceOperation("Addition & Substraction"), "Addition_Substraction");
    EXPECT_EQ(ws::glyphOf("Substraction"), QStringLiteral("\u2212"));
    EXPECT_EQ(ws::glyphOf("Cube root"), QStringLiteral("\u221b"));
    EXPECT_EQ(ws::glyphOf("cube root"), "") << "names are matched exactly";
    EXPECT_EQ(ws::iconOf("Mixed"), "shuffle");
    // An unknown name still gets an icon, whereas glyphOf() returns empty text for a name it does
    // not know.
    EXPECT_EQ(ws::iconOf("Something new"), "calculate");
}

// Fixture for the start and custom workout tests, and the base of the settings fixture. It puts a
// known page at the bottom, so a test can show that nothing was opened by finding "ResultScreen"
// still on top.
class WorkoutSetup : public MathWorkoutTest {
protected:
    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        // The page the holders open pages over.
        appRouter().pushPlainPage(QStringLiteral("ResultScreen"), {});
    }
    static QString questionsPath() { return math("game/questions"); }
    // Returns a start holder whose first load has ended, in "form" or in "error", so a test that
    // needs the form must check the phase itself. A timeout is recorded as a failure but does not
    // stop the test, because EXPECT_TRUE is not fatal.
    std::unique_ptr<GameStartState> openStart(const QString &title)
    {
        auto state = std::make_unique<GameStartState>();
        // The title goes in before componentComplete(), since the range limits are requested by
        // topic and the topic's name is part of that path.
        state->setTitle(title);
        state->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->phase() != "loading"; }, 20000));
        return state;
    }
    // Builds a reply body with the given number of identical questions, told apart by their ids
    // alone. A count of 0 gives an empty questionInfo array, which stands for a topic that has no
    // questions.
    QJsonObject questions(int count) const
    {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows << QJsonObject{{"id", QString::number(i)}, {"question_id", QString::number(i)}, {"questionText", "1 + 1"},
                                {"questionAnswer", "2"}, {"options", QJsonObject{{"a", "2"}, {"b", "3"}}}};
        return {{"questionInfo", rows}};
    }
};

// Follows the form from its first load through changes of count, level and time. The minutes come
// from the same rule as defaultMinutes(): 10 questions at Easy suggest 1, and 20 at Mod suggest 4.
TEST_F(WorkoutSetup, TheStartScreenLoadsTheLevelAndFollowsIt)
{
    auto start = openStart("Addition & Substraction");
    ASSERT_EQ(start->phase(), "form");
    EXPECT_EQ(start->displayTitle(), "Addition & Subtraction");
    // The path carries the title as it was set, not the corrected display title. The count of one
    // also shows that opening the page asks for the limits once.
    EXPECT_EQ(service.requestsTo(math("game/range-limits/Addition & Substraction")).size(), 1);
    EXPECT_EQ(start->fromText(), "10");
    EXPECT_EQ(start->toText(), "99");
    EXPECT_EQ(start->minutesText(), "1") << "10 questions at Easy";
    // The summary says Untimed although the minutes field already holds "1": the suggestion has no
    // effect until timing is switched on.
    EXPECT_EQ(start->summary(), QStringLiteral("10 questions \u00b7 10\u201399 \u00b7 Untimed \u00b7 Easy"));

    // A level brings its own range and, untouched, its own suggested minutes.
    start->setQuestionCount(20);
    // Choosing a level replaces both ends of the range, so 10 to 99 becomes 100 to 999 and nothing
    // of the old range is kept.
    start->chooseDifficulty("Mod");
    EXPECT_EQ(start->fromText(), "100");
    EXPECT_EQ(start->toText(), "999");
    EXPECT_EQ(start->minutesText(), "4");
    // Once typed, the minutes are the student's.
    start->editMinutes("7");
    start->chooseDifficulty("Extremely Difficult");
    EXPECT_EQ(start->minutesText(), "7");
    start->setTimed(true);
    // Timing is on but the field is empty, so there is no limit to show and the summary asks for
    // one instead.
    start->editMinutes("");
    EXPECT_TRUE(start->summary().contains("Set a time"));
}

// Stepping and clamping follow different rules on purpose of this check: a step may bring From up
// to To, but clampRange() wants From strictly below To. So 99 and 99 can be reached with the
// buttons and then falls back to 10 and 99.
TEST_F(WorkoutSetup, FromMayReachToButTheNextClampResetsBoth)
{
    auto start = openStart("Addition");
    start->setFromText("97");
    start->stepFrom(+1);
    EXPECT_EQ(start->fromText(), "98");
    start->stepFrom(+1);
    EXPECT_EQ(start->fromText(), "99") << "the plus button lets From reach To";
    EXPECT_FALSE(start->fromPlusEnabled());
    start->stepFrom(+1);
    EXPECT_EQ(start->fromText(), "99") << "a disabled button does nothing";
    start->clampRange();
    EXPECT_EQ(start->fromText(), "10");
    EXPECT_EQ(start->toText(), "99");

    start->setToText("5000");
    start->clampRange();
    EXPECT_EQ(start->toText(), "99") << "above the level";
    // A range strictly inside the level passes through the clamp unchanged, which shows that the
    // resets above come from the values and not from the call itself.
    start->setFromText("42");
    start->setToText("57");
    start->clampRange();
    EXPECT_EQ(start->fromText(), "42");
    EXPECT_EQ(start->toText(), "57");
}

// start() checks the time before anything else leaves the device, then clamps the range, asks for
// the questions and opens the countdown with the request and the questions it received.
TEST_F(WorkoutSetup, StartingARoundOfATopic)
{
    auto start = openStart("Addition & Substraction");
    // Timed without minutes: only the toast.
    start->setTimed(true);
    // "0" is text, but it gives no time limit, so with timing on it is refused just like an empty
    // field.
    start->editMinutes("0");
    start->start();
    EXPECT_EQ(toasts(), QStringList{"Enter the time limit in minutes"});
    EXPECT_TRUE(service.requestsTo(questionsPath()).isEmpty());

    // Fewer questions than asked: said, and the round still starts.
    service.on("POST", questionsPath(), Reply::json(questions(3)));
    start->editMinutes("3");
    start->setFromText("5"); // left below the level: Start clamps first
    start->start();
    // starting() falls when the attempt has ended, whether it opened a round or not, so what came
    // of it has to be checked separately afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start->starting(); }, 20000));
    const auto sent = service.requestsTo(questionsPath());
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0].json();
    EXPECT_EQ(body.value("operation").toArray(), (QJsonArray{"Addition_Substraction"}));
    // From was 5, below the level's 10, so the clamp reset both ends before sending. Range, time
    // and count all travel as strings.
    EXPECT_EQ(body.value("no_range").toArray(), (QJsonArray{"10", "99"}));
    EXPECT_EQ(body.value("time").toString(), "3");
    EXPECT_EQ(body.value("no_of_questions").toString(), "10");
    EXPECT_EQ(body.value("userId").toString(), kSampleUser);
    EXPECT_TRUE(toasts().contains("We have limited number of questions for the selected range."));
    ASSERT_EQ(topPage(), "CountdownScreen");
    // The cast is unchecked, so the ASSERT_EQ on the page name has to come first: it ends the test
    // if the top record belongs to another page.
    const auto &countdown = static_cast<const CountdownRoute &>(appRouter().topPage()->record).typedArgs();
    EXPECT_EQ((*countdown.questions)->questionInfo.size(), 3);
    EXPECT_EQ((*countdown.request)->operation, QStringList{"Addition_Substraction"});
}

// History opened while the questions are on their way: the round they bring
// is not started over the history page; back on the set-up, Start works.
TEST_F(WorkoutSetup, HistoryOpenedWhileARoundLoadsDropsThatRound)
{
    // The two holders are separate types, so their calls are wrapped in functions and the same
    // steps can run against both.
    struct Page {
        const char *name;
        std::function<void()> start, openHistory;
        std::function<bool()> starting;
    };
    auto topic = openStart("Addition & Substraction");
    CustomizableState custom;
    custom.toggleOperation("Addition");
    const Page pages[] = {
        {"a topic's set-up", [&] { topic->start(); }, [&] { topic->openHistory(); }, [&] { return topic->starting(); }},
        {"a custom workout", [&] { custom.start(); }, [&] { custom.openHistory(); }, [&] { return custom.starting(); }},
    };
    for (const Page &page : pages) {
        fake_api::HeldReplies slow;
        service.on("POST", questionsPath(), slow(Reply::json(questions(10)), Reply::json(questions(10))));
        // Requests add up over the passes of this loop, so the count is taken beforehand and
        // compared with asked + 1 later.
        const qsizetype asked = service.requestsTo(questionsPath()).size();
        page.start();
        // Waits until the service has the request, so the history is certain to open while the
        // round is still loading and not before it was asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000)) << page.name;
        page.start(); // a second tap while loading asks nothing more
        page.openHistory();
        ASSERT_EQ(topPage(), "ResultHistoryScreen") << page.name;
        slow.open();
        // The top page means something only once the held answer has been dealt with, and
        // starting() falling marks that moment.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.starting(); }, 20000)) << page.name;
        EXPECT_EQ(topPage(), "ResultHistoryScreen") << page.name << ": no countdown over the history";
        EXPECT_EQ(service.requestsTo(questionsPath()).size(), asked + 1) << page.name;

        // Start is used again straight after this pop, with no pageShown() call: a dropped round
        // does not leave the set-up blocked.
        appRouter().pop();
        service.on("POST", questionsPath(), Reply::json(questions(10)));
        page.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.starting(); }, 20000)) << page.name;
        EXPECT_EQ(topPage(), "CountdownScreen") << page.name;
        appRouter().pop();
    }
}

// Enter held on Start: the repeats that arrive while the round slides in
// open no second round; once the set-up is shown again, Start works again.
TEST_F(WorkoutSetup, AHeldStartOpensOneRound)
{
    service.on("POST", questionsPath(), Reply::json(questions(10)));
    // The two topics take different ways to a round: the first fetches questions, while Arithmetic
    // Memory opens its game without asking for them. Both must ignore repeated starts.
    for (const QString topic : {QStringLiteral("Addition & Substraction"), workout_setup::arithmeticMemory}) {
        auto start = openStart(topic);
        const qsizetype pages = appRouter().stack().size();
        const qsizetype asked = service.requestsTo(questionsPath()).size();
        start->start();
        // Both conditions are needed: starting() is also false when nothing is under way, so the
        // extra page on the stack is what proves that the round opened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !start->starting() && appRouter().stack().size() == pages + 1; }, 20000))
            << topic.toStdString();
        for (int repeat = 0; repeat < 3; ++repeat) start->start();
        // Lets queued events run, so that a second round opened with a delay would show up in the
        // stack size below.
        QCoreApplication::processEvents();
        EXPECT_FALSE(start->starting()) << topic.toStdString();
        EXPECT_EQ(appRouter().stack().size(), pages + 1) << topic.toStdString() << ": one round";
        // At most one more request, not exactly one, because Arithmetic Memory sends none.
        EXPECT_LE(service.requestsTo(questionsPath()).size(), asked + 1) << topic.toStdString();

        appRouter().pop();
        start->pageShown();
        start->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !start->starting() && appRouter().stack().size() == pages + 1; }, 20000))
            << topic.toStdString() << ": back on the set-up, Start opens the next round";
        appRouter().pop();
    }

    CustomizableState custom;
    custom.toggleOperation("Addition");
    const qsizetype pages = appRouter().stack().size();
    const qsizetype asked = service.requestsTo(questionsPath()).size();
    custom.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !custom.starting() && appRouter().stack().size() == pages + 1; }, 20000));
    for (int repeat = 0; repeat < 3; ++repeat) custom.start();
    EXPECT_FALSE(custom.starting()) << "a custom workout";
    EXPECT_EQ(service.requestsTo(questionsPath()).size(), asked + 1) << "a custom workout";
    appRouter().pop();
    custom.pageShown();
    custom.start();
    // Checked right after the call, without waiting: an ignored start would leave starting() false
    // here.
    EXPECT_TRUE(custom.starting()) << "back on the custom workout, Start works";
    // Lets the request finish while custom still exists, so the test does not end with a round
    // loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !custom.starting(); }, 20000));
}

// Two ways to get no round: a refusal, whose message is shown as it came, and a successful answer
// with no questions, which has a fixed text. In both cases the set-up stays usable and no page
// opens.
TEST_F(WorkoutSetup, ARoundThatCannotStartSaysWhy)
{
    auto start = openStart("Addition");
    const struct {
        const char *name;
        Reply reply;
        QString toast;
    } cases[] = {
        {"a refusal shows its text", Reply::status(422, QJsonObject{{"message", "No questions in this range"}}), "No questions in this range"},
        {"an empty set", Reply::json(questions(0)), "Test coming soon"},
    };
    for (const auto &c : cases) {
        // Toasts add up over the test, so the list is emptied for each case; the comparison below
        // then also proves that just one toast was shown.
        shownToasts.clear();
        service.on("POST", questionsPath(), c.reply);
        start->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !start->starting(); }, 20000)) << c.name;
        EXPECT_EQ(toasts(), QStringList{c.toast}) << c.name;
        EXPECT_EQ(topPage(), "ResultScreen") << c.name;
    }
}

TEST_F(WorkoutSetup, ArithmeticMemoryOpensItsGameAtOnceUntimed)
{
    auto start = openStart("Arithmetic Memory");
    EXPECT_FALSE(start->canTime());
    EXPECT_EQ(start->summary(), QStringLiteral("10\u201399 \u00b7 Easy"));
    // This topic cannot be timed, so switching timing on must have no effect: the request further
    // down carries no time at all.
    start->setTimed(true);
    start->start();
    // There is no wait before this check, because with no questions to fetch the page opens within
    // start() itself.
    EXPECT_EQ(topPage(), "ArithmeticMemoryScreen");
    const auto request = topProperties().value("request").value<TestRequestModel>();
    EXPECT_EQ(request.operation, QStringList{"Arithmetic Memory"});
    EXPECT_FALSE(request.time.has_value());
    EXPECT_TRUE(service.requestsTo(questionsPath()).isEmpty());
}

// A load needs the stats, and it needs the limits too when the level is one of the known seven.
// The third case fails the limits as the second does, but its stats name a level outside the
// seven, and so the form still appears.
TEST_F(WorkoutSetup, AFailedLoadShowsTheErrorAndTriesAgain)
{
    const QString limits = math("game/range-limits/Addition");
    const QString stats = math("users/" + kSampleUser + "/stats");
    const QJsonObject outsideTheSeven{{"no_of_questions", "15"}, {"from", "3"}, {"to", "33"}, {"includerange", true}, {"difficulty", "Warm-up"}};
    const struct {
        const char *name;
        bool limitsFail, statsFail;
        QJsonArray stats;
        QString phase, text;
    } cases[] = {
        {"the stats failed", false, true, {}, "error", "Stats are down"},
        {"a known level without its limits", true, false, {}, "error", "Limits are down"},
        {"a level outside the seven needs no limits", true, false, {outsideTheSeven}, "form", ""},
    };
    for (const auto &c : cases) {
        // Removes the replies set by the previous case, so the sample world answers again wherever
        // this case sets nothing.
        service.clearRoutes();
        if (c.limitsFail) service.on("GET", limits, Reply::status(500, QJsonObject{{"message", "Limits are down"}}));
        if (c.statsFail) service.on("GET", stats, Reply::status(500, QJsonObject{{"message", "Stats are down"}}));
        else if (!c.stats.isEmpty()) service.on("GET", stats, Reply::json(c.stats));
        auto start = openStart("Addition");
        EXPECT_EQ(start->phase(), c.phase) << c.name;
        if (!c.text.isEmpty()) EXPECT_TRUE(start->errorText().contains(c.text)) << c.name << ": " << start->errorText().toStdString();
    }
    // A level outside the seven has open bounds and keeps the range the stats gave.
    service.clearRoutes();
    auto start = openStart("Addition");
    ASSERT_EQ(start->phase(), "form");
    service.on("GET", limits, Reply::status(500, QJsonObject{{"message", "Limits are down"}}));
    service.on("GET", stats, Reply::json(QJsonArray{outsideTheSeven}));
    start->load();
    // The phase was already "form" before this load, so the wait also looks for the new level;
    // otherwise it could pass on the old state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->phase() == "form" && start->difficulty() == "Warm-up"; }, 20000));
    EXPECT_EQ(start->fromText(), "3");
    EXPECT_EQ(start->toText(), "33");
    // 250000 is over the open upper bound of 100000, so the clamp resets both ends and the 3 that
    // came from the stats becomes 0.
    start->setToText("250000");
    start->clampRange();
    EXPECT_EQ(start->fromText(), "0") << "bounds 0 to 100000";
    EXPECT_EQ(start->toText(), "100000");

    // Try again after a failure.
    service.on("GET", stats, Reply::status(500, QJsonObject{{"message", "Stats are down"}}));
    start->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->phase() == "error"; }, 20000));
    service.clearRoutes();
    start->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->phase() == "form"; }, 20000));
}

// Adds the settings form to the fixture: one helper opens it ready for use, the other saves and
// waits for the outcome.
class WorkoutSettings : public WorkoutSetup {
protected:
    QString updatePath() const { return math("game/" + kSampleUser + "/update-settings"); }
    std::unique_ptr<GameSettingsState> openSettings()
    {
        auto state = std::make_unique<GameSettingsState>();
        state->componentComplete();
        // Waits for the range limits as well as for the form, so that a test does not begin while
        // the view model is still without them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->phase() == "form" && state->viewModel()->rangeLimits(); }, 20000));
        return state;
    }
    // Also fits a form that is refused on the spot: nothing is being sent then, so the wait ends
    // and the toast can be checked.
    void update(GameSettingsState &state)
    {
        state.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.updating(); }, 20000));
    }
};

// Unlike the start page, which resets a bad range, the settings form leaves the text alone and
// says what is wrong. Ends that are not numbers are reported as such, and equal ends are refused
// just like falling ones.
TEST_F(WorkoutSettings, TheFormIsCheckedBeforeAnythingIsSent)
{
    auto settings = openSettings();
    EXPECT_EQ(settings->difficulty(), "Easy");
    EXPECT_EQ(settings->questionCount(), 10);
    EXPECT_EQ(settings->minText(), "10");
    EXPECT_EQ(settings->maxText(), "99");
    const struct {
        const char *name;
        QString min, max;
        QString toast;
    } cases[] = {
        {"unchanged", "10", "99", "Same Settings"},
        {"not a number", "ten", "99", "Please enter valid numbers"},
        {"empty", "10", "", "Please enter valid numbers"},
        {"equal ends", "10", "10", "Min should be less than Max"},
        {"falling ends", "50", "20", "Min should be less than Max"},
    };
    for (const auto &c : cases) {
        shownToasts.clear();
        settings->setMinText(c.min);
        settings->setMaxText(c.max);
        update(*settings);
        EXPECT_EQ(toasts(), QStringList{c.toast}) << c.name;
    }
    EXPECT_TRUE(service.requestsTo(updatePath()).isEmpty());
}

// Left while an update is on its way: a second tap sent nothing more, and
// the late answer neither toasts nor touches what is gone.
TEST_F(WorkoutSettings, LeavingMidUpdateLeavesNoTrace)
{
    const QJsonObject saved{{"state", 200}, {"message", "Settings updated successfully"}};
    fake_api::HeldReplies slow;
    service.on("POST", updatePath(), slow(Reply::json(saved), Reply::json(saved)));
    auto settings = openSettings();
    settings->chooseQuestionCount(20);
    settings->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    EXPECT_TRUE(settings->updating());
    settings->update();
    settings.reset();
    // The revision is read after the holder is gone and before the answer is let through, so a
    // rise of one can come from nothing but this save.
    const int before = MathWorkoutRepository::mathProgressRevision();
    slow.open();
    // The client has the answer once the saved settings count as progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MathWorkoutRepository::mathProgressRevision() == before + 1; }, 20000));
    // Runs what is still queued, so a toast caused by the late answer would be in the list before
    // it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestsTo(updatePath()).size(), 1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(WorkoutSettings, AnUpdateIsSavedOnlyWhenTheServiceSaysSo)
{
    auto settings = openSettings();
    settings->chooseDifficulty("Mod");
    EXPECT_EQ(settings->minText(), "100") << "a level refills the range";
    EXPECT_EQ(settings->maxText(), "999");
    settings->chooseQuestionCount(20);
    // The revision is a static counter that other saves raise as well, so it is compared with its
    // value just before and not with a fixed number.
    const int before = MathWorkoutRepository::mathProgressRevision();
    update(*settings);
    EXPECT_EQ(toasts(), QStringList{"Settings Updated"});
    EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), before + 1);
    const auto sent = service.requestsTo(updatePath());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json().value("difficulty").toString(), "Mod");
    EXPECT_EQ(sent[0].json().value("no_of_questions").toString(), "20");
    EXPECT_EQ(sent[0].json().value("selected_no_range").toArray(), (QJsonArray{"100", "999"}));

    // A refusal without a message is still a refusal.
    const struct {
        const char *name;
        Reply reply;
    } refusals[] = {
        {"state 201, no message", Reply::json(QJsonObject{{"state", 201}, {"message", ""}})},
        {"a failed request", Reply::status(500, QJsonObject{{"message", ""}})},
    };
    for (const auto &c : refusals) {
        shownToasts.clear();
        service.on("POST", updatePath(), c.reply);
        update(*settings);
        EXPECT_EQ(toasts(), QStringList{"Unable to Update Settings"}) << c.name;
        EXPECT_EQ(settings->phase(), "form") << c.name;
        EXPECT_EQ(settings->difficulty(), "Mod") << c.name << ": the form keeps what was set";
    }
}

TEST_F(WorkoutSettings, SettingsWithoutARangeCannotBeSavedAndSaySo)
{
    // Settings with includerange false. A range is still present in the data, but the form must
    // not treat it as one that can be saved.
    QJsonObject saved{{"difficulties", QJsonArray{"Easy", "Mod"}}, {"selected_difficulty", "Easy"},
                      {"no_of_questions_list", QJsonArray{10, 20}}, {"selected_no_of_questions", 10},
                      {"number_range_limits", QJsonObject{{"min", 1}, {"max", 100}}},
                      {"selected_number_range", QJsonObject{{"min", 1}, {"max", 100}}},
                      {"selected_no_range", QJsonArray{"1", "100"}}, {"includerange", false}};
    service.on("GET", math("game/" + kSampleUser + "/game-settings"), Reply::json(saved));
    auto settings = openSettings();
    EXPECT_FALSE(settings->includeRange());
    update(*settings);
    EXPECT_EQ(toasts(), QStringList{"Same Settings"}) << "level and count alone are compared";
    shownToasts.clear();
    // Changing the count from 10 to 20 gets past the "Same Settings" check, and the update then
    // ends at the absent range before any request is made.
    settings->chooseQuestionCount(20);
    update(*settings);
    EXPECT_EQ(toasts(), QStringList{"Unable to Update Settings"});
    EXPECT_TRUE(service.requestsTo(updatePath()).isEmpty());
}

TEST_F(WorkoutSettings, AFailedReadIsNotAnEndlessLoader)
{
    service.on("GET", math("game/" + kSampleUser + "/game-settings"), Reply::status(500, QJsonObject{{"message", "Settings are down"}}));
    // The holder is made directly, because openSettings() waits for "form" and this load is meant
    // to end in "error".
    GameSettingsState settings;
    settings.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.phase() == "error"; }, 20000));
    EXPECT_TRUE(settings.errorText().contains("Settings are down"));
    service.clearRoutes();
    settings.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.phase() == "form"; }, 20000));
}

// The order of picking is the order that is sent. toggleAll() keeps what was picked and appends
// the rest in list order, and it clears the choice only when all six are already selected.
TEST_F(WorkoutSetup, ACustomWorkoutKeepsThePickOrderAndSendsTimeAndCount)
{
    CustomizableState custom;
    custom.start();
    EXPECT_EQ(toasts(), QStringList{"Select Operations"});
    EXPECT_EQ(custom.hint(), "Pick at least one");

    custom.toggleOperation("Division");
    custom.toggleOperation("Addition");
    EXPECT_EQ(custom.hint(), "2 of 6 selected");
    EXPECT_EQ(custom.toggleAllLabel(), "Select all");
    custom.toggleAll();
    EXPECT_EQ(custom.selectedOperations(),
              (QStringList{"Division", "Addition", "Substraction", "Multiplication", "Square Root", "Cube Root"}));
    EXPECT_EQ(custom.toggleAllLabel(), "Clear");
    custom.toggleOperation("Multiplication");
    EXPECT_EQ(custom.toggleAllLabel(), "Select all") << "five of six";
    // The first call adds the missing sixth operation and the second one, now with a full
    // selection, clears it.
    custom.toggleAll();
    custom.toggleAll();
    EXPECT_TRUE(custom.selectedOperations().isEmpty()) << "Clear empties the choice";
    // The label shows the corrected spelling, while the selection above holds the key
    // "Substraction".
    EXPECT_EQ(custom.operations().value(1).toMap().value("label").toString(), "Subtraction");

    custom.toggleOperation("Division");
    custom.toggleOperation("Addition");
    custom.setMinutes("4");
    custom.setMode("Number of questions");
    custom.setQuestions("30");
    custom.setQuestions("31"); // not offered
    custom.setDifficulty("Mod");
    custom.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !custom.starting(); }, 20000));
    const auto sent = service.requestsTo(questionsPath());
    // One request in total: the first start(), with nothing selected, ended at its toast.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0].json();
    EXPECT_EQ(body.value("operation").toArray(), (QJsonArray{"Division", "Addition"}));
    EXPECT_EQ(body.value("time").toString(), "4") << "the time travels whatever Play by says";
    EXPECT_EQ(body.value("no_of_questions").toString(), "30");
    EXPECT_EQ(body.value("difficulty").toString(), "Mod");
    // A custom workout has no number range, so the field is left out of the body instead of being
    // sent empty.
    EXPECT_FALSE(body.contains("no_range"));
    EXPECT_EQ(topPage(), "CountdownScreen");
}

TEST_F(WorkoutSetup, LeavingWhileACustomRoundLoadsOpensNothing)
{
    fake_api::HeldReplies slow;
    service.on("POST", questionsPath(), slow(Reply::json(questions(5)), Reply::json(questions(5))));
    // Created before the round is started, so that the answer awaited further down is counted.
    test_env::AnswersTaken taken;
    auto custom = std::make_unique<CustomizableState>();
    custom->toggleOperation("Addition");
    custom->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    // Destroys the holder while its request is still held, so the answer arrives with nobody left
    // to open a page or show a toast.
    custom.reset();
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(questionsPath()).value(0).answeredStatus == 200; }, 20000));
    // The answer reaches the client a moment after the service sent it.
    ASSERT_TRUE(taken.waitFor(questionsPath(), 1));
    EXPECT_EQ(topPage(), "ResultScreen");
    EXPECT_TRUE(toasts().isEmpty());

    // A failed load is a round that is not there, whatever its text.
    CustomizableState again;
    again.toggleOperation("Addition");
    service.on("POST", questionsPath(), Reply::status(500, QJsonObject{{"message", "Down"}}));
    again.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.starting(); }, 20000));
    // A custom workout shows its fixed text here and not the service's "Down", whereas a topic's
    // start shows the message of a refusal. The single entry also confirms that the abandoned
    // round added no toast.
    EXPECT_EQ(toasts(), QStringList{"Test coming soon"});
}
