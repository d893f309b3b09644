// Numbers from the service that no integer field can hold, one table per
// family of records: each field either fails its record (the strict readers)
// or falls back to its default (the lenient ones); none wraps into a large
// negative or positive number.
#include "model/channel/chat_models.h"
#include "model/math_workout/response/math_performance_records.h"
#include "response/challenge_models/challenge_paper.h"
#include "response/practice/practice_history_records.h"
#include "response/test_journey/test_journey_models.h"
#include "model/live_class/live_class_records.h"
#include "response/onboarding/location_responses.h"
#include "response/test_catalogue/hub_records.h"
#include "response/test_result/test_result_records.h"
#include "response/test_series/package_records.h"
#include "response/test_series/report_question_response.h"
#include "response/test_series/test_question_models.h"
#include "utils/json/json_reader.h"
#include "view_model/test_analysis_figures.h"
#include "view_model/test_solution_review.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace service_numbers_test {

QJsonObject object(const QString &json)
{
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return o;
}

// A field read from a record built around one number: "fails" when the read
// must throw, otherwise the value it must give.
struct NumberCase {
    const char *family;
    const char *field;
    const char *json; // %1 is the number
    std::function<std::optional<qint64>(const QJsonObject &)> read;
    bool fails;
    std::optional<qint64> fallback;
};

const std::vector<NumberCase> &cases()
{
    static const std::vector<NumberCase> table = {
        {"test series", "bookmark state", R"({"state":%1,"message":"ok"})",
         [](const QJsonObject &o) { return std::optional<qint64>(SavedQuestionResponse::fromJson(o).state); }, true, {}},
        {"test series", "report state", R"({"state":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(ReportQuestionResponse::fromJson(o).state); }, true, {}},
        {"test series", "resume state", R"({"state":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(ResumeTestResponse::fromJson(o).state); }, true, {}},
        {"test series", "resume status", R"({"user_id":"u","status":%1})",
         [](const QJsonObject &o) { return ResumeData::fromJson(o).status; }, true, {}},
        {"test series", "attempt counts", R"({"all":%1,"attempted":1,"not_attempted":1})",
         [](const QJsonObject &o) -> std::optional<qint64> {
             const auto counts = SeriesAttemptCounts::fromJson(o);
             return counts ? std::optional<qint64>(counts->all) : std::nullopt;
         },
         false, std::nullopt},
        {"test result", "result state", R"({"state":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(GetTestUserResultListResponse::fromJson(o).state); }, true, {}},
        {"test result", "time on correct answers", R"({"correct_time":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(GetTestUserResultListResponse::fromJson(o).correct_time); }, true, {}},
        {"test hub", "leaderboard rank", R"({"rank":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(ZvTestsLeaderboardRow::fromJson(o).rank); }, false, 0},
        {"test hub", "tests taken", R"({"testsTaken":%1})",
         [](const QJsonObject &o) { return ZvTestsLeaderboardRow::fromJson(o).testsTaken; }, false, std::nullopt},
        {"onboarding", "city id", R"({"id":%1,"name":"x"})",
         [](const QJsonObject &o) { return std::optional<qint64>(CityData::fromJson(o).id); }, true, {}},
        {"chat", "poll votes", R"({"text":"a","votes":%1})",
         [](const QJsonObject &o) { return std::optional<qint64>(PollOption::fromJson(o).votes); }, true, {}},
        {"chat", "poll answer", R"({"question":"q","options":[],"correctOptionIndex":%1})",
         [](const QJsonObject &o) -> std::optional<qint64> {
             const std::optional<int> index = PollData::fromJson(o).correctOptionIndex;
             return index ? std::optional<qint64>(*index) : std::nullopt;
         },
         false, std::nullopt},
        {"live class", "poll duration", R"({"pollId":"p","question":"q","duration":%1,"options":[]})",
         [](const QJsonObject &o) { return std::optional<qint64>(LivePoll::fromJson(o).duration); }, true, {}},
    };
    return table;
}

TEST(ServiceNumbers, OutOfRangeNumbersFailOrFallBackInEveryRecordFamily)
{
    for (const char *number : {"1e300", "-1e300", "9.3e18", "-9.3e18", "1e19"}) {
        for (const NumberCase &c : cases()) {
            SCOPED_TRACE(std::string(c.family) + " / " + c.field + " = " + number);
            const QJsonObject o = object(QString::fromLatin1(c.json).arg(QLatin1String(number)));
            if (c.fails) {
                EXPECT_THROW(c.read(o), json::JsonTypeError);
            } else {
                std::optional<qint64> value;
                ASSERT_NO_THROW(value = c.read(o));
                EXPECT_EQ(value, c.fallback);
            }
        }
    }
    // Values in range still read, in the same records.
    for (const NumberCase &c : cases()) {
        SCOPED_TRACE(std::string(c.family) + " / " + c.field);
        std::optional<qint64> value;
        ASSERT_NO_THROW(value = c.read(object(QString::fromLatin1(c.json).arg(QLatin1String("2")))));
        EXPECT_EQ(value, 2);
    }
}

// Numbers the service sends for display are shown as numbers or not at all,
// never as the wrapped value of an integer.
TEST(ServiceNumbers, FiguresShownFromTheServiceNeverWrap)
{
    EXPECT_EQ(analysis_figures::zoneCutoffText(120), "Cut-off 120");
    for (const double huge : {1e300, 9.3e18, -1e300}) {
        const QString text = analysis_figures::zoneCutoffText(huge);
        EXPECT_FALSE(text.contains(QStringLiteral("-9223372036854775808"))) << text.toStdString();
        EXPECT_EQ(text.startsWith(QStringLiteral("Cut-off -")), huge < 0) << text.toStdString();
        EXPECT_EQ(test_solution_review::avgTimeLabel(std::abs(huge)), std::nullopt) << huge;
    }
    EXPECT_EQ(test_solution_review::avgTimeLabel(2.3), QStringLiteral("02:30"));
}

TEST(ServiceNumbers, TheSharedReadersKeepTheirRulesAtTheEdges)
{
    const QJsonObject o = object(QStringLiteral(R"({"f":12.5,"big":9007199254740992,"neg":-12.5})"));
    EXPECT_EQ(json::optInt(o, QStringLiteral("f")), 12);
    EXPECT_THROW(json::optWholeInt(o, QStringLiteral("f")), json::JsonTypeError);
    EXPECT_EQ(json::optWholeInt(o, QStringLiteral("big")), 9007199254740992ll);
    EXPECT_EQ(json::roundedInteger(o.value(QStringLiteral("f"))), 13);
    EXPECT_EQ(json::roundedInteger(o.value(QStringLiteral("neg"))), -13);
    EXPECT_EQ(json::exactInt32(QJsonValue(2147483647.0)), 2147483647);
    EXPECT_FALSE(json::exactInt32(QJsonValue(2147483648.0)).has_value());
    EXPECT_FALSE(json::exactInt32(QJsonValue(1.5)).has_value());
    EXPECT_FALSE(json::exactInt32(QJsonValue(QStringLiteral("3"))).has_value());
}

// Counts, ranks, points, shares and times the challenge hub, the math
// performance, the journeys and the practice history print: a number the
// figure cannot be (below zero, past the largest int, a share past 100) is
// never printed as sent. Strict records fail, and the screen shows its
// failure; lenient ones read no figure; shares stop at 0 and 100.
TEST(ServiceNumbers, FiguresTheScreensPrintAreCheckedAtTheirRange)
{
    struct Case {
        const char *screen;
        const char *field;
        const char *json; // %1 is the number
        std::function<std::optional<double>(const QJsonObject &)> read;
    };
    using Figure = std::optional<double>;
    const auto some = [](auto v) { return Figure(double(v)); };
    const auto maybe = [](const auto &v) { return v ? Figure(double(*v)) : std::nullopt; };
    const QList<Case> cases = {
        {"challenge hub", "rank", R"({"leaderboard_rank":%1})", [&](const QJsonObject &o) { return maybe(ChallengeData::fromJson(o).leaderboardRank); }},
        {"challenge hub", "points", R"({"points":%1})", [&](const QJsonObject &o) { return maybe(ChallengeData::fromJson(o).points); }},
        {"challenge hub", "points to the next rank", R"({"points_to_next_rank":%1})", [&](const QJsonObject &o) { return maybe(ChallengeData::fromJson(o).pointsToNextRank); }},
        {"math performance", "quizzes played", R"({"quiz_attempts":%1,"one_v_one_battle_attempts":1,"quiz_percentage":1,"one_v_one_battle_percentage":1})",
         [&](const QJsonObject &o) { return some(math_performance::ModePerformance::fromJson(o).quizAttempts); }},
        {"math performance", "share of battles won", R"({"quiz_attempts":1,"one_v_one_battle_attempts":1,"quiz_percentage":1,"one_v_one_battle_percentage":%1})",
         [&](const QJsonObject &o) { return some(math_performance::ModePerformance::fromJson(o).oneVOneBattlePercentage); }},
        {"math performance", "accuracy today", R"({"attempted_questions":1,"accuracy_percentage":%1,"avg_time_seconds":1})",
         [&](const QJsonObject &o) { return some(math_performance::Today::fromJson(o).accuracyPercentage); }},
        {"math performance", "average time", R"({"attempted_questions":1,"accuracy_percentage":1,"avg_time_seconds":%1})",
         [&](const QJsonObject &o) { return some(math_performance::Today::fromJson(o).avgTimeSeconds); }},
        {"journeys", "tests done", R"({"testsDone":%1})", [&](const QJsonObject &o) { return some(JourneyCard::fromJson(o).testsDone); }},
        {"journeys", "best rank", R"({"best":{"rank":%1}})", [&](const QJsonObject &o) { return maybe(JourneyCard::fromJson(o).bestRank); }},
        {"journeys", "tests taken", R"({"summary":{"testsTaken":%1}})", [&](const QJsonObject &o) { return some(TestJourneys::fromJson(o).testsTaken); }},
        {"journeys", "right answers of a test", R"({"correct":%1})", [&](const QJsonObject &o) { return some(SeriesJourneyTest::fromJson(o).correct); }},
        {"journeys", "time on right answers", R"({"timeCorrectSec":%1})", [&](const QJsonObject &o) { return some(SeriesJourneyTest::fromJson(o).timeCorrectSec); }},
        {"practice history", "rank", R"({"seriesId":"s","rank":%1})", [&](const QJsonObject &o) { return maybe(MyPracticeRow::fromJson(o)->rank); }},
        {"practice history", "takers", R"({"seriesId":"s","takers":%1})", [&](const QJsonObject &o) { return maybe(MyPracticeRow::fromJson(o)->takers); }},
        {"practice history", "attempts", R"({"seriesId":"s","attempts":%1})", [&](const QJsonObject &o) { return some(MyPracticeRow::fromJson(o)->attempts); }},
        {"practice history", "tests of a kind", R"({"counts":{"all":%1}})", [&](const QJsonObject &o) { return some(MyPracticePage::fromJson(o).counts.value(MyPracticeFilter::all)); }},
    };
    // What each reads: a figure, none (a lenient record) or a failure of the record.
    enum Outcome { Fails, None, Zero, Hundred, AsSent };
    struct Sent {
        const char *number;
        double value;
    };
    const Sent sent[] = {{"-2147483649", -2147483649.0}, {"-1", -1}, {"2147483648", 2147483648.0}, {"1e12", 1e12}, {"101", 101}, {"42", 42}};
    const auto expected = [](const Case &c, const Sent &n) -> Outcome {
        const QByteArray field(c.field);
        const bool share = field.startsWith("share") || field.startsWith("accuracy");
        if (share) return n.value < 0 ? Zero : n.value > 100 ? Hundred : AsSent;
        // A time of the strict records has no negative, and no end short of a double.
        if (field.startsWith("average")) return n.value < 0 ? Fails : AsSent;
        if (n.value >= 0 && n.value <= 2147483647.0) return AsSent;
        const QByteArray screen(c.screen);
        const bool strict = screen == "challenge hub" || screen == "math performance";
        if (strict) return Fails;
        // A lenient time below zero is no time spent.
        if (field.startsWith("time")) return n.value < 0 ? Zero : AsSent;
        return field == "rank" || field == "takers" || field == "best rank" ? None : Zero;
    };
    for (const Case &c : cases) {
        for (const Sent &n : sent) {
            SCOPED_TRACE(std::string(c.screen) + " / " + c.field + " = " + n.number);
            const QJsonObject o = object(QString::fromLatin1(c.json).arg(QLatin1String(n.number)));
            const Outcome want = expected(c, n);
            if (want == Fails) {
                EXPECT_THROW(c.read(o), json::JsonTypeError);
                continue;
            }
            Figure got;
            ASSERT_NO_THROW(got = c.read(o));
            switch (want) {
            case None: EXPECT_EQ(got, std::nullopt); break;
            case Zero: EXPECT_EQ(got, 0.0); break;
            case Hundred: EXPECT_EQ(got, 100.0); break;
            case AsSent: EXPECT_EQ(got, n.value); break;
            case Fails: break;
            }
        }
    }
}

} // namespace service_numbers_test
