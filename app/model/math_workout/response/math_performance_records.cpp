/*
 * Reads the nested performance report from JSON and writes it back under the same keys.
 * PerformanceResponseModel::fromJson starts at the top and each record builds its children through
 * object() and list(), down to the small readers that fetch single figures, texts and dates.
 * Nothing here catches an exception, so one bad value in the deepest list rejects the whole
 * report. Records are filled by position from braced lists, which ties the order of the reads to
 * the order of the fields in the header.
 */
#include "model/math_workout/response/math_performance_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <cmath>

namespace math_performance {
namespace {

// Marked noreturn because the readers below dereference their optional right after calling it.
[[noreturn]] void missing(const QString &key) { throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key)); }

// Every figure here is a count, a time or a share: none has a negative.
qint64 whole(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> v = json::optCount(o, key);
    if (!v) missing(key);
    return *v;
}

double real(const QJsonObject &o, const QString &key)
{
    const std::optional<double> v = json::optNonNegative(o, key);
    if (!v) missing(key);
    return *v;
}

double share(const QJsonObject &o, const QString &key)
{
    const std::optional<double> v = json::optPercent(o, key);
    if (!v) missing(key);
    return *v;
}

// Drops the fraction instead of rounding, so a share of 66.7 becomes 66. The value passes the
// checks of share() first.
qint64 wholeShare(const QJsonObject &o, const QString &key) { return qint64(std::trunc(share(o, key))); }

// Absent and non-text values are both reported as required; a text that neither format can parse
// gets its own message.
QDateTime dateOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString()) missing(key);
    // A date alone is the start of that day in local time.
    QDateTime parsed = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    // The second attempt runs only when the format with milliseconds did not match.
    if (!parsed.isValid()) parsed = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!parsed.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not a date").arg(key));
    return parsed;
}

QJsonObject object(const QJsonObject &o, const QString &key) { return course_json::requiredObject(o, key); }

// Reads a required array of objects into records, keeping their order. An empty array is valid and
// gives an empty list; a missing one throws.
template<typename T>
QList<T> list(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> array = course_json::optArray(o, key);
    if (!array) missing(key);
    QList<T> items;
    for (const QJsonValue &v : *array) {
        // The "[]" added to the key tells in the error that an element was wrong and not the array
        // itself.
        if (!v.isObject()) course_json::fail(key + QStringLiteral("[]"), QStringLiteral("an object"), v);
        items << T::fromJson(v.toObject());
    }
    return items;
}

// Counterpart of list(): works for any record with a toJson() that gives an object, and keeps the
// order.
template<typename T>
QJsonArray written(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items) array << item.toJson();
    return array;
}

// Milliseconds are always written, so text that came in as a bare date goes out longer: 2024-03-05
// becomes 2024-03-05T00:00:00.000.
QString dateText(const QDateTime &when) { return when.toString(Qt::ISODateWithMs); }

} // namespace

// Elements of a braced list are evaluated left to right, so the first bad key in field order is
// the one reported. The same holds for the other readers here.
Today Today::fromJson(const QJsonObject &j)
{
    return {whole(j, "attempted_questions"), share(j, "accuracy_percentage"), real(j, "avg_time_seconds")};
}
QJsonObject Today::toJson() const
{
    return {{"attempted_questions", attemptedQuestions}, {"accuracy_percentage", accuracyPercentage}, {"avg_time_seconds", avgTimeSeconds}};
}

// Both periods share the Today record, so "weekly" must carry the same three keys as "today".
Performance Performance::fromJson(const QJsonObject &j)
{
    return {Today::fromJson(object(j, "today")), Today::fromJson(object(j, "weekly"))};
}
QJsonObject Performance::toJson() const { return {{"today", today.toJson()}, {"weekly", weekly.toJson()}}; }

// The two percentages are cut to whole numbers on reading, so toJson() cannot give back a fraction
// that the input had.
ModePerformance ModePerformance::fromJson(const QJsonObject &j)
{
    return {whole(j, "quiz_attempts"), whole(j, "one_v_one_battle_attempts"), wholeShare(j, "quiz_percentage"),
            wholeShare(j, "one_v_one_battle_percentage")};
}
QJsonObject ModePerformance::toJson() const
{
    return {{"quiz_attempts", quizAttempts}, {"one_v_one_battle_attempts", oneVOneBattleAttempts},
            {"quiz_percentage", quizPercentage}, {"one_v_one_battle_percentage", oneVOneBattlePercentage}};
}

Summary Summary::fromJson(const QJsonObject &j)
{
    return {whole(j, "total_questions"), whole(j, "attempted_questions"), whole(j, "correct_answers"),
            whole(j, "wrong_answers"), whole(j, "skipped_answers"), share(j, "accuracy_percentage"),
            real(j, "avg_time_seconds")};
}
QJsonObject Summary::toJson() const
{
    return {{"total_questions", totalQuestions}, {"attempted_questions", attemptedQuestions},
            {"correct_answers", correctAnswers}, {"wrong_answers", wrongAnswers}, {"skipped_answers", skippedAnswers},
            {"accuracy_percentage", accuracyPercentage}, {"avg_time_seconds", avgTimeSeconds}};
}

// The counts lie beside module and label in the same object, which is why Summary::fromJson gets j
// itself and not a nested object. A topic therefore needs all seven summary keys as well as its
// own three.
Topic Topic::fromJson(const QJsonObject &j)
{
    return {course_json::requiredText(j, "module"), course_json::requiredText(j, "label"), Summary::fromJson(j),
            share(j, "percentage")};
}
QJsonObject Topic::toJson() const
{
    QJsonObject json{{"module", module}, {"label", label}};
    const QJsonObject figures = counts.toJson();
    // Merges the figures into the topic's own object to restore the flat layout that fromJson()
    // expects. insert() replaces an existing key, so a Summary key named module or label would
    // overwrite the topic's.
    for (auto it = figures.begin(); it != figures.end(); ++it) json.insert(it.key(), it.value());
    json.insert("percentage", percentage);
    return json;
}

TopicWisePercentage TopicWisePercentage::fromJson(const QJsonObject &j)
{
    return {course_json::requiredText(j, "module"), course_json::requiredText(j, "label"), share(j, "percentage")};
}
QJsonObject TopicWisePercentage::toJson() const { return {{"module", module}, {"label", label}, {"percentage", percentage}}; }

// The battle share is required here as well as in the mode performance; the two are read
// separately and not compared.
ModuleWiseStats ModuleWiseStats::fromJson(const QJsonObject &j)
{
    return {list<Topic>(j, "topics"), list<TopicWisePercentage>(j, "topic_wise_percentage"),
            wholeShare(j, "one_v_one_battle_percentage")};
}
QJsonObject ModuleWiseStats::toJson() const
{
    return {{"topics", written(topics)}, {"topic_wise_percentage", written(topicWisePercentage)},
            {"one_v_one_battle_percentage", oneVOneBattlePercentage}};
}

// One day's row must have all five keys, so a day without practice needs explicit zeros.
Daily Daily::fromJson(const QJsonObject &j)
{
    return {dateOf(j, "date"), whole(j, "attempted_questions"), share(j, "accuracy_percentage"), real(j, "avg_time_seconds"),
            whole(j, "total_duration_practiced_seconds")};
}
QJsonObject Daily::toJson() const
{
    return {{"date", dateText(date)}, {"attempted_questions", attemptedQuestions}, {"accuracy_percentage", accuracyPercentage},
            {"avg_time_seconds", avgTimeSeconds}, {"total_duration_practiced_seconds", totalDurationPracticedSeconds}};
}

AccuracyOverTime AccuracyOverTime::fromJson(const QJsonObject &j) { return {dateOf(j, "date"), share(j, "accuracy_percentage")}; }
QJsonObject AccuracyOverTime::toJson() const { return {{"date", dateText(date)}, {"accuracy_percentage", accuracyPercentage}}; }

QuestionsAttemptedPerDay QuestionsAttemptedPerDay::fromJson(const QJsonObject &j)
{
    return {dateOf(j, "date"), whole(j, "attempted_questions")};
}
QJsonObject QuestionsAttemptedPerDay::toJson() const { return {{"date", dateText(date)}, {"attempted_questions", attemptedQuestions}}; }

TotalDurationPracticedPerDay TotalDurationPracticedPerDay::fromJson(const QJsonObject &j)
{
    return {dateOf(j, "date"), whole(j, "total_duration_practiced_seconds")};
}
QJsonObject TotalDurationPracticedPerDay::toJson() const
{
    return {{"date", dateText(date)}, {"total_duration_practiced_seconds", totalDurationPracticedSeconds}};
}

AvgTimeTakenPerQuestionInModule AvgTimeTakenPerQuestionInModule::fromJson(const QJsonObject &j)
{
    return {course_json::requiredText(j, "module"), course_json::requiredText(j, "label"), real(j, "avg_time_seconds")};
}
QJsonObject AvgTimeTakenPerQuestionInModule::toJson() const
{
    return {{"module", module}, {"label", label}, {"avg_time_seconds", avgTimeSeconds}};
}

// The five lists are read independently: their lengths and dates are not matched, so an index in
// one says nothing about another.
PerformanceOverTime PerformanceOverTime::fromJson(const QJsonObject &j)
{
    return {list<Daily>(j, "daily"), list<AccuracyOverTime>(j, "accuracy_over_time"),
            list<QuestionsAttemptedPerDay>(j, "questions_attempted_per_day"),
            list<TotalDurationPracticedPerDay>(j, "total_duration_practiced_per_day"),
            list<AvgTimeTakenPerQuestionInModule>(j, "avg_time_taken_per_question_in_module")};
}
QJsonObject PerformanceOverTime::toJson() const
{
    return {{"daily", written(daily)}, {"accuracy_over_time", written(accuracyOverTime)},
            {"questions_attempted_per_day", written(questionsAttemptedPerDay)},
            {"total_duration_practiced_per_day", written(totalDurationPracticedPerDay)},
            {"avg_time_taken_per_question_in_module", written(avgTimeTakenPerQuestionInModule)}};
}

// The dates are taken as given; their order is not checked, nor whether the daily rows fall
// between them.
RangeModel RangeModel::fromJson(const QJsonObject &j)
{
    return {dateOf(j, "from_date"), dateOf(j, "to_date"), Summary::fromJson(object(j, "summary")),
            ModuleWiseStats::fromJson(object(j, "module_wise_stats")),
            PerformanceOverTime::fromJson(object(j, "performance_over_time"))};
}
QJsonObject RangeModel::toJson() const
{
    return {{"from_date", dateText(fromDate)}, {"to_date", dateText(toDate)}, {"summary", summary.toJson()},
            {"module_wise_stats", moduleWiseStats.toJson()}, {"performance_over_time", performanceOverTime.toJson()}};
}

// All four periods are required. They have the same type, so a swap of two reads would compile and
// put figures under the wrong period.
Ranges Ranges::fromJson(const QJsonObject &j)
{
    return {RangeModel::fromJson(object(j, "one_week")), RangeModel::fromJson(object(j, "one_month")),
            RangeModel::fromJson(object(j, "six_months")), RangeModel::fromJson(object(j, "one_year"))};
}
QJsonObject Ranges::toJson() const
{
    return {{"one_week", oneWeek.toJson()}, {"one_month", oneMonth.toJson()}, {"six_months", sixMonths.toJson()},
            {"one_year", oneYear.toJson()}};
}

PerformanceDataModel PerformanceDataModel::fromJson(const QJsonObject &j)
{
    return {Performance::fromJson(object(j, "performance")), ModePerformance::fromJson(object(j, "mode_performance")),
            Ranges::fromJson(object(j, "ranges"))};
}
QJsonObject PerformanceDataModel::toJson() const
{
    return {{"performance", performance.toJson()}, {"mode_performance", modePerformance.toJson()}, {"ranges", ranges.toJson()}};
}

} // namespace math_performance

// whole() and object() sit in an unnamed namespace inside math_performance, so they can be reached
// by qualified name, but only within this source file.
PerformanceResponseModel PerformanceResponseModel::fromJson(const QJsonObject &j)
{
    // state is only read, not judged: whatever its value, a complete data object is still
    // required.
    return {math_performance::whole(j, "state"), course_json::requiredText(j, "message"),
            math_performance::PerformanceDataModel::fromJson(math_performance::object(j, "data"))};
}

QJsonObject PerformanceResponseModel::toJson() const
{
    return {{"state", state}, {"message", message}, {"data", data.toJson()}};
}
