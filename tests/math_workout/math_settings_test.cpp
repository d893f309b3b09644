// The start screens' data on the math host: range limits, stats and the
// chosen level's range, the settings update, the topics and the settings read.
#include "math_workout_fixture.h"
#include "repository/math_workout_repository.h"
#include "view_model/math_workout_view_model.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace math_workout_test;
using Reply = fake_api::Reply;

namespace {

// Answers with one limit pair per level, computed from its index i so that a mix-up between levels
// shows. "mod" is index 3 and gets min 30.9 and max 399. The .9 tells truncation from rounding:
// the tests expect 30 for that level, not 31.
QJsonObject limitsReply()
{
    QJsonObject limits;
    const QStringList keys{"very_easy", "easy", "easy_mod", "mod", "mod_difficult", "difficult", "extremely_difficult"};
    for (int i = 0; i < keys.size(); ++i) limits.insert(keys[i], QJsonObject{{"min", i * 10 + 0.9}, {"max", i * 100 + 99}});
    return {{"state", 200}, {"message", "ok"},
            {"data", QJsonObject{{"limits_by_difficulty", limits}, {"applicable_operations", QJsonArray{"Addition"}}}}};
}

// The range 3 to 33 matches no pair built by limitsReply(), so a test can tell whether the model
// took its range from the stats record or from the limits. The numbers travel as strings here.
QJsonObject stats(const QString &difficulty)
{
    return {{"no_of_questions", "15"}, {"from", "3"}, {"to", "33"}, {"includerange", true}, {"difficulty", difficulty}};
}

} // namespace

// GoogleTest builds a new fixture for each test, so the service is set up again by SetUp() and
// replies registered in one test are not counted on in the next.
class MathSettings : public MathWorkoutTest {
protected:
    QString statsPath() const { return math("users/" + kSampleUser + "/stats"); }
};

TEST_F(MathSettings, RangeLimitsAskForTheTopicAsOneSegment)
{
    service.on("GET", math("game/range-limits/Addition & Substraction"), Reply::json(limitsReply()));
    // The call without a topic requests the path that ends in the slash, so it needs a reply of
    // its own.
    service.on("GET", math("game/range-limits/"), Reply::json(limitsReply()));
    MathWorkoutViewModel model;
    test_env::wait(model.fetchGameDifficultyLevelWise(QStringLiteral("Addition & Substraction")));
    // A good limits reply alone leaves the range state at loading. Only the stats request that
    // follows moves it to success or error, as the next test shows.
    EXPECT_EQ(model.rangeState(), MathWorkoutViewModel::State::loading) << "the stats load settles it";
    ASSERT_TRUE(model.rangeLimits());
    // The lookup takes the display name "Easy" and finds the "easy" key, index 1, whose 10.9 is
    // cut to 10.
    EXPECT_EQ(model.rangeLimits()->of("Easy")->min, 10);
    const auto seen = service.requestsTo(math("game/range-limits/Addition & Substraction"));
    ASSERT_EQ(seen.size(), 1);
    // The recorded path is matched in decoded form, so only rawPath proves that the spaces and the
    // ampersand were escaped on the wire.
    EXPECT_EQ(seen[0].rawPath, "/maths/api/game/range-limits/Addition%20%26%20Substraction");
    // The topic is sent a second time as a query item. An unescaped ampersand there would end the
    // value after "Addition ".
    EXPECT_EQ(seen[0].query.queryItemValue("operations"), "Addition & Substraction");

    test_env::wait(model.fetchGameDifficultyLevelWise());
    const auto plain = service.requestsTo(math("game/range-limits/"));
    ASSERT_EQ(plain.size(), 1);
    // Without a topic the parameter is still sent; only its presence is checked, not its value.
    EXPECT_TRUE(plain[0].query.hasQueryItem("operations"));
    expectNoTokenOnMathHost();
}

TEST_F(MathSettings, StatsGiveTheDefaultsAndAKnownLevelItsOwnRange)
{
    service.on("GET", math("game/range-limits/Addition"), Reply::json(limitsReply()));
    // The expected texts show how far a load got. With "Easy" but no limits, the count, range and
    // level are filled in before the load ends in error, while a record lacking its level leaves
    // them all empty.
    const struct {
        const char *name;
        QJsonArray answer;
        bool withLimits;
        MathWorkoutViewModel::State state;
        QString count, min, max, level;
    } cases[] = {
        {"a known level takes its limits", {stats("Mod")}, true, MathWorkoutViewModel::State::success, "15", "30", "399", "Mod"},
        {"another level keeps from and to", {stats("Hard-ish")}, true, MathWorkoutViewModel::State::success, "15", "3", "33", "Hard-ish"},
        {"an empty list changes nothing", {}, true, MathWorkoutViewModel::State::success, "", "", "", ""},
        {"a known level without limits fails", {stats("Easy")}, false, MathWorkoutViewModel::State::error, "15", "3", "33", "Easy"},
        {"a record without its level fails", {QJsonObject{{"no_of_questions", "15"}}}, true, MathWorkoutViewModel::State::error, "", "", "", ""},
    };
    for (const auto &c : cases) {
        service.on("GET", statsPath(), Reply::json(c.answer));
        // A new model per case keeps earlier values out: the empty list expects blank fields and
        // would otherwise still show "Hard-ish".
        MathWorkoutViewModel model;
        // The limits have to be loaded before the stats, because a known level's range is looked
        // up in them while the stats are applied.
        if (c.withLimits) test_env::wait(model.fetchGameDifficultyLevelWise(QStringLiteral("Addition")));
        test_env::wait(model.fetchGameStats({"Addition", "Mixed"}));
        EXPECT_EQ(model.rangeState(), c.state) << c.name;
        EXPECT_EQ(model.noOfQuestions(), c.count) << c.name;
        EXPECT_EQ(model.minRange(), c.min) << c.name;
        EXPECT_EQ(model.maxRange(), c.max) << c.name;
        EXPECT_EQ(model.difficulty(), c.level) << c.name;
        if (c.state == MathWorkoutViewModel::State::error) EXPECT_TRUE(model.lastError()) << c.name;
    }
    // Two topics go out as a repeated "operations" item, not as one joined value. value(0) gives a
    // default record if nothing was requested, so the check fails instead of reading past the end.
    EXPECT_EQ(service.requestsTo(statsPath()).value(0).query.allQueryItemValues("operations"), (QStringList{"Addition", "Mixed"}));
}

TEST_F(MathSettings, TheChosenLevelsBounds)
{
    service.on("GET", math("game/range-limits/"), Reply::json(limitsReply()));
    MathWorkoutViewModel model;
    // With no limits loaded and no level chosen, the bounds fall back to 0 and 100000.
    EXPECT_EQ(model.currentDifficultyMinBound(), 0);
    EXPECT_EQ(model.currentDifficultyMaxBound(), 100000);
    test_env::wait(model.fetchGameDifficultyLevelWise());
    // Choosing a known level also overwrites the selected range. This one is index 6, so 60.9
    // becomes 60 and the maximum is 699.
    model.updateDifficulty("Extremely Difficult");
    EXPECT_EQ(model.currentDifficultyMinBound(), 60);
    EXPECT_EQ(model.currentDifficultyMaxBound(), 699);
    EXPECT_EQ(model.minRange(), "60");
    model.updateDifficulty("extremely difficult"); // letter for letter
    EXPECT_EQ(model.currentDifficultyMaxBound(), 100000);
    EXPECT_EQ(model.minRange(), "60") << "a level outside the seven keeps the range";
    model.updateMinRange("abc");
    EXPECT_EQ(model.minRange(), "abc") << "taken unvalidated";
}

TEST_F(MathSettings, ASettingsUpdateIsASuccessOnlyWithState200)
{
    const QString path = math("game/" + kSampleUser + "/update-settings");
    // `raised` is the expected step of the progress revision. A 201 in the body reports an error
    // and still raises it, whereas an HTTP 400 or a call that sends nothing leaves it alone.
    const struct {
        const char *name;
        std::optional<Reply> reply;
        bool withRange;
        MathWorkoutViewModel::State state;
        QString message;
        int raised;
    } cases[] = {
        {"200", Reply::json(QJsonObject{{"state", 200}, {"message", "Saved"}}), true, MathWorkoutViewModel::State::success, "", 1},
        {"201 is a failure", Reply::json(QJsonObject{{"state", 201}, {"message", "Nothing changed"}}), true, MathWorkoutViewModel::State::error, "Nothing changed", 1},
        {"a refusal", Reply::status(400, QJsonObject{{"message", "Bad range"}}), true, MathWorkoutViewModel::State::error, "Bad range", 0},
        {"no range, no request", std::nullopt, false, MathWorkoutViewModel::State::error, "No number range to save", 0},
    };
    for (const auto &c : cases) {
        service.clearRecords();
        if (c.reply) service.on("POST", path, *c.reply);
        MathWorkoutViewModel model;
        // The revision is static and outlives each model, so the cases compare against the value
        // read just before the call, not a fixed number.
        const int before = MathWorkoutRepository::mathProgressRevision();
        test_env::wait(model.updateSettings("Easy", "10", c.withRange ? std::optional<QStringList>({"1", "50"}) : std::nullopt));
        EXPECT_EQ(model.state(), c.state) << c.name;
        // The placeholder separates a missing message from an empty one: after a successful update
        // the model must hold an empty string.
        EXPECT_EQ(model.errorMessage().value_or("<none>"), c.message) << c.name;
        EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), before + c.raised) << c.name;
        EXPECT_EQ(service.requestsTo(path).size(), c.withRange ? 1 : 0) << c.name;
    }
    // Holds because the last case sends nothing and the records were cleared at its start, so the
    // case without a range must stay last.
    EXPECT_EQ(service.requestsTo(path).isEmpty(), true);
}

TEST_F(MathSettings, TopicsInTheBackgroundFailQuietly)
{
    const QString path = math("games/" + kSampleUser + "/categories");
    // The percentage 50.7 must arrive as 50, cut and not rounded, and a null topic list must be
    // read as an empty one.
    const QJsonObject topics{{"basicTopics", QJsonArray{QJsonObject{{"title", "Addition"}, {"image", "a.png"},
                                                                    {"progress", 0.5}, {"progress_percentage", 50.7}}}},
                             {"mixedTopics", QJsonArray{}}, {"advancedTopics", QJsonArray{}}, {"miscellaneousTopics", QJsonValue()}};
    service.on("GET", path, Reply::json(topics));
    MathWorkoutViewModel model;
    QSignalSpy notified(&model, &MathWorkoutViewModel::changed);
    EXPECT_TRUE(test_env::wait(model.fetchGamesTopics(true)));
    // A background load notifies once, with its result; a visible loading step would add a second
    // signal.
    EXPECT_EQ(notified.size(), 1);
    EXPECT_EQ(model.topics().basicTopics.value(0).progressPercentage, 50);
    EXPECT_TRUE(model.topics().miscellaneousTopics.isEmpty());

    service.on("GET", path, Reply::status(500, QJsonObject{{"message", "Busy"}}));
    notified.clear();
    // In the background a failure shows only in the return value and lastError(). The state keeps
    // the success of the load before, and no signal is sent.
    EXPECT_FALSE(test_env::wait(model.fetchGamesTopics(true)));
    EXPECT_EQ(notified.size(), 0);
    EXPECT_EQ(model.state(), MathWorkoutViewModel::State::success);
    EXPECT_TRUE(model.lastError());
    // The same failing reply without the background flag does move the state to error.
    EXPECT_FALSE(test_env::wait(model.fetchGamesTopics()));
    EXPECT_EQ(model.state(), MathWorkoutViewModel::State::error);

    // A JSON null body arrives as a successful reply, yet the model must turn it into an error of
    // its own.
    service.on("GET", path, Reply::json(QJsonValue()));
    test_env::wait(model.fetchGamesTopics());
    EXPECT_EQ(model.errorMessage(), "Empty response");
}

TEST_F(MathSettings, TheSettingsReadIsStrict)
{
    const QString path = math("game/" + kSampleUser + "/game-settings");
    const QJsonObject settings{{"difficulties", QJsonArray{"Easy", "Mod"}}, {"selected_difficulty", "Easy"},
                               {"no_of_questions_list", QJsonArray{10, 20.0}}, {"selected_no_of_questions", 10},
                               {"number_range_limits", QJsonObject{{"min", 1}, {"max", 999}}},
                               {"selected_number_range", QJsonObject{{"min", 1}, {"max", 99}}},
                               {"selected_no_range", QJsonArray{"1", "99"}}, {"includerange", true}};
    service.on("GET", path, Reply::json(settings));
    MathWorkoutViewModel model;
    test_env::wait(model.fetchGameSettings());
    ASSERT_EQ(model.state(), MathWorkoutViewModel::State::success);
    // The round trip through toJson() must give back every key and value, so a field that is
    // parsed but not written back fails here.
    EXPECT_EQ(model.gameSettings()->toJson(), settings);
    // Drops one top-level key at a time from an otherwise complete reply, proving each of the
    // eight is required. The min and max inside the range objects are not covered by this loop.
    for (const QString &key : settings.keys()) {
        QJsonObject without = settings;
        without.remove(key);
        service.on("GET", path, Reply::json(without));
        test_env::wait(model.fetchGameSettings());
        EXPECT_EQ(model.state(), MathWorkoutViewModel::State::error) << key.toStdString();
    }
}

TEST_F(MathSettings, ThePerformanceReportComesFromTheMathHost)
{
    MathWorkoutViewModel model;
    // No reply is registered in this test, so the first report comes from the sample folder that
    // SetUp() serves.
    test_env::wait(model.fetchPerformance());
    ASSERT_EQ(model.state(), MathWorkoutViewModel::State::success);
    EXPECT_EQ(model.performance()->data.performance.today.attemptedQuestions, 30);
    EXPECT_FALSE(model.lastError());
    // State 200 is not enough for this read: a body without "data" must fail, and the report
    // loaded earlier must survive that failure.
    service.on("GET", math("users/" + kSampleUser + "/performance"), Reply::json(QJsonObject{{"state", 200}}));
    test_env::wait(model.fetchPerformance());
    EXPECT_EQ(model.state(), MathWorkoutViewModel::State::error);
    EXPECT_TRUE(model.lastError());
    EXPECT_TRUE(model.performance()) << "the last report stays";
    expectNoTokenOnMathHost();
}
