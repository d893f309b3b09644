// The math records as the service writes them: what reads, what fails the
// whole answer, and the request texts in the order the service reads them.
#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_performance_records.h"
#include "model/math_workout/response/math_workout_records.h"
#include "support/test_paths.h"
#include "utils/json/json_reader.h"

#include <QFile>
#include <QJsonArray>
#include <functional>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Writes the set as text because order matters here: a QJsonObject keeps its keys sorted and would
// lose the order of the options. The extra part goes in after the question list, so it has to
// bring its own leading comma.
QByteArray questionSet(const QByteArray &options, const QByteArray &extra = "")
{
    return R"({"questionInfo":[{"id":"q1","question_id":"x1","questionText":"7 + 5","questionAnswer":"12","options":)"
        + options + "}]" + extra + "}";
}

// A round that reads as it stands. It has no correct or wrong counts, which may be absent, and
// score and accuracy are text while the question counts are numbers. Each call makes a new object,
// so a case can change its own.
QJsonObject scored()
{
    return QJsonObject{{"user_id", "u"}, {"difficulty", "Easy"}, {"no_of_questions", "10"},
                       {"total_questions", 10}, {"attempted_questions", 8}, {"unanswered_questions", 2},
                       {"score", "70"}, {"accuracy", "87.5"},
                       {"test_request_model", QJsonObject{{"difficulty", "Easy"}, {"no_of_questions", "10"}}},
                       {"answers", QJsonArray{}}, {"submitted_at", "2026-12-17T10:15:00.000Z"}};
}

} // namespace

TEST(MathRecords, OptionsKeepTheServiceOrderAndNeverShowLabels)
{
    // Sorted labels would give 12, 15, 18; the text has c first, so 18 leads. Labels and options
    // are parallel lists: index 0 is c in one and 18 in the other.
    const QuestionAnswersModel set = QuestionAnswersModel::fromJsonText(questionSet(R"({"c":"18","a":"12","b":"15"})"));
    ASSERT_EQ(set.questionInfo.size(), 1);
    EXPECT_EQ(set.questionInfo[0].options(), (QStringList{"18", "12", "15"}));
    EXPECT_EQ(set.questionInfo[0].optionMap.labels, (QStringList{"c", "a", "b"}));
    // A label that needs escaping still finds its text.
    const QuestionAnswersModel escaped = QuestionAnswersModel::fromJsonText(
        questionSet(R"({"z\"1":"9","a\/b":"8"})"));
    // The labels read as z"1 and a/b, which differ from their spelling in the text, and sorting
    // them would have put 8 first.
    EXPECT_EQ(escaped.questionInfo[0].options(), (QStringList{"9", "8"}));
}

TEST(MathRecords, WhatFailsAWholeQuestionSet)
{
    // The first case shows that a plain set reads. After that, one bad part is enough to lose the
    // whole set: with a as the number 12, the good text in b does not save it.
    const struct {
        const char *name;
        QByteArray text;
        bool reads;
    } cases[] = {
        {"text options", questionSet(R"({"a":"12"})"), true},
        {"a numeric option", questionSet(R"({"a":12,"b":"15"})"), false},
        {"options missing", R"({"questionInfo":[{"id":"q","question_id":"x","questionText":"1","questionAnswer":"1"}]})", false},
        {"answer null", R"({"questionInfo":[{"id":"q","question_id":"x","questionText":"1","questionAnswer":null,"options":{}}]})", false},
        {"no questionInfo", R"({"totalCorrect":1})", false},
        {"a question that is no object", R"({"questionInfo":[3]})", false},
        {"not JSON", "{", false},
        {"a list, not an object", "[]", false},
    };
    for (const auto &c : cases) {
        bool read = true;
        // Only JsonTypeError counts as a refusal, also for text that is no JSON at all; another
        // exception would leave the loop and fail the test.
        try {
            QuestionAnswersModel::fromJsonText(c.text);
        } catch (const json::JsonTypeError &) {
            read = false;
        }
        EXPECT_EQ(read, c.reads) << c.name;
    }
}

TEST(MathRecords, CountsAreCutAndNullIsEmpty)
{
    // The extra members join the outer object: 3.7 loses its fraction and becomes 3, not 4, and a
    // null reads the same as totalTime, which is not there at all.
    const auto set = QuestionAnswersModel::fromJsonText(questionSet(R"({"a":"1"})", R"(,"totalCorrect":3.7,"totalIncorrect":null)"));
    EXPECT_EQ(set.totalCorrect, 3);
    EXPECT_FALSE(set.totalIncorrect.has_value());
    EXPECT_FALSE(set.totalTime.has_value());
}

TEST(MathRecords, AScoredRoundReadsOrFailsAsAWhole)
{
    const SubmitAnswerModel plain = SubmitAnswerModel::fromJson(scored());
    EXPECT_FALSE(plain.correctAnswers.has_value()) << "absent counts load";
    EXPECT_FALSE(plain.wrongAnswers.has_value());
    EXPECT_EQ(plain.submittedAt, QDateTime(QDate(2026, 12, 17), QTime(10, 15), Qt::UTC));
    // The writer gives back what it read.
    EXPECT_EQ(SubmitAnswerModel::fromJson(plain.toJson()).toJson(), plain.toJson());

    // A null value in this table means that the key is taken out, not that null is written.
    const struct {
        const char *name;
        const char *key;
        QJsonValue value;
    } faults[] = {
        {"a date that is no date", "submitted_at", "yesterday"},
        {"no date", "submitted_at", QJsonValue()},
        {"a numeric score", "score", 70},
        {"answers missing", "answers", QJsonValue()},
        {"an answer without its flags", "answers", QJsonArray{QJsonObject{{"index", 0}, {"question_id", "q"}, {"status", "x"}}}},
    };
    for (const auto &f : faults) {
        // The variable shares its name with the json namespace. In json::JsonTypeError the name
        // before :: is looked up among namespaces and types only, so both can be used here.
        QJsonObject json = scored();
        if (f.value.isNull()) json.remove(f.key);
        else json.insert(f.key, f.value);
        EXPECT_THROW(SubmitAnswerModel::fromJson(json), json::JsonTypeError) << f.name;
    }
}

TEST(MathRecords, RequestTextsKeepTheServiceOrder)
{
    // Fields left unset are left out of the text: plain has no userId, time or no_range key, and
    // full shows where they belong.
    TestRequestModel plain;
    plain.operation = {"Addition & Substraction"};
    plain.noOfQuestions = "10";
    plain.difficulty = "Easy";
    TestRequestModel full = plain;
    full.userId = "u-1";
    full.time = "2";
    full.numberRange = QStringList{"10", "99"};
    full.includeAnswers = false; // still sent as true: the client judges locally
    const struct {
        TestRequestModel request;
        QByteArray text;
    } cases[] = {
        {plain, R"({"operation":["Addition & Substraction"],"no_of_questions":"10","difficulty":"Easy","include_answers":true})"},
        {full, R"({"userId":"u-1","operation":["Addition & Substraction"],"no_of_questions":"10","difficulty":"Easy","time":"2","no_range":["10","99"],"include_answers":true})"},
    };
    // Bytes are compared, so a changed key order or added white space fails as well as a wrong
    // value.
    for (const auto &c : cases) EXPECT_EQ(c.request.toJson().toJson(), c.text);

    // Here an unset question text is written as null, unlike the request above, which drops its
    // unset keys.
    const SubmitAnswerRequestModel skipped{"q3", std::nullopt, "", "63", "0"};
    EXPECT_EQ(skipped.toJson().toJson(),
              R"({"question_id":"q3","question_text":null,"selected_answer":"","correct_answer":"63","time_taken":"0"})");
}

TEST(MathRecords, APerformanceReportReadsWholeOrNotAtAll)
{
    QFile file(test_paths::data("/service/maths/api/users/64f1c2a9e3b7d81f2a6c9e01/performance.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject sample = QJsonDocument::fromJson(file.readAll()).object();
    const PerformanceResponseModel report = PerformanceResponseModel::fromJson(sample);
    EXPECT_EQ(report.data.modePerformance.quizPercentage, 66) << "66.7 is cut to 66";
    EXPECT_EQ(report.data.performance.weekly.accuracyPercentage, 80.0);
    EXPECT_EQ(report.data.ranges.oneWeek.performanceOverTime.daily.size(), 2);
    EXPECT_EQ(report.data.ranges.oneWeek.fromDate.date(), QDate(2026, 12, 11));
    // Read, written and read again, the report gives the same JSON, so what the model writes it
    // can also read back in full.
    EXPECT_EQ(PerformanceResponseModel::fromJson(report.toJson()).toJson(), report.toJson());

    const struct {
        const char *name;
        std::function<void(QJsonObject &)> spoil;
    } faults[] = {
        {"no six months", [](QJsonObject &j) {
             // toObject() returns a copy, so an edit deep in the tree has to be stored back level
             // by level, ranges into data and data into j; without that the sample would stay
             // whole and nothing would throw.
             QJsonObject data = j["data"].toObject(), ranges = data["ranges"].toObject();
             ranges.remove("six_months"); data["ranges"] = ranges; j["data"] = data; }},
        {"a day that is no date", [](QJsonObject &j) {
             QJsonObject data = j["data"].toObject(), ranges = data["ranges"].toObject(), week = ranges["one_week"].toObject();
             week["from_date"] = "last week"; ranges["one_week"] = week; data["ranges"] = ranges; j["data"] = data; }},
        {"a count as text", [](QJsonObject &j) {
             QJsonObject data = j["data"].toObject(), mode = data["mode_performance"].toObject();
             mode["quiz_attempts"] = "12"; data["mode_performance"] = mode; j["data"] = data; }},
    };
    for (const auto &f : faults) {
        QJsonObject spoiled = sample;
        f.spoil(spoiled);
        EXPECT_THROW(PerformanceResponseModel::fromJson(spoiled), json::JsonTypeError) << f.name;
    }
}
