// Numbers from the service that no integer field can hold, one table per
// family of records: each field either fails its record (the strict readers)
// or falls back to its default (the lenient ones); none wraps into a large
// negative or positive number.
#include "model/channel/chat_models.h"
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

} // namespace service_numbers_test
