/*
 * Turns the JSON of a progress report into nested records, from ProgressReportResponse down to the
 * single course, score and session. Each fromJson reads its own keys and hands nested blocks to
 * record or list, which call the fromJson of the wanted type. Keys that no record keeps are still
 * read, so that a value of the wrong kind there fails too. Nothing here catches
 * json::JsonTypeError, so one bad value deep in a block ends the whole read.
 */
#include "response/progress_report/progress_report_records.h"

#include "utils/json/json_reader.h"

namespace {

std::optional<QString> text(const QJsonObject &o, const char *key) { return json::optText(o, QLatin1String(key)); }
std::optional<qint64> integer(const QJsonObject &o, const char *key) { return json::optInt(o, QLatin1String(key)); }
std::optional<double> number(const QJsonObject &o, const char *key) { return json::optReal(o, QLatin1String(key)); }
std::optional<bool> flag(const QJsonObject &o, const char *key) { return json::optFlag(o, QLatin1String(key)); }
// Reads a nested block with the fromJson of T. A missing block gives none, while an empty object
// gives a record whose members are all unset, so the two stay apart.
template <class T>
std::optional<T> record(const QJsonObject &o, const char *key)
{
    if (const std::optional<QJsonObject> block = json::optObject(o, QLatin1String(key))) return T::fromJson(*block);
    return std::nullopt;
}
// Passes T::fromJson on as the reader of the elements, so T needs a static fromJson that takes a
// QJsonObject.
template <class T>
std::optional<QList<T>> list(const QJsonObject &o, const char *key)
{
    return json::optObjectList(o, QLatin1String(key), &T::fromJson);
}
// Keys the report carries but no screen shows: read for their kind only.
void checkNumbers(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    // The result is dropped; the call is made for the JsonTypeError it raises on a wrong kind.
    for (const char *key : keys) number(o, key);
}
void checkTexts(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) text(o, key);
}
// The shape of "summary" and "quizzes": checked, nothing kept.
struct TestSummaryCheck {
    // Has the same form as the real records so that record can run it on a nested block.
    static TestSummaryCheck fromJson(const QJsonObject &o)
    {
        checkNumbers(o, {"attempts", "totalScore", "totalMarks", "correct", "incorrect", "skipped", "unattempted"});
        return {};
    }
};

} // namespace

ProgressSession ProgressSession::fromJson(const QJsonObject &json)
{
    checkTexts(json, {"device_type", "device_info", "login_time", "last_activity"});
    // The records are filled by position, here and below: the values must follow the order in
    // which the struct declares its members. Two neighbours of one type, such as correct and
    // incorrect, would swap without a compile error.
    return {flag(json, "login_status")};
}

QString ProgressUser::displayName() const
{
    // With only one of the names the joining space ends up at an edge, where trimmed removes it:
    // "Asha" and no last name give "Asha ", then "Asha".
    return (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

ProgressUser ProgressUser::fromJson(const QJsonObject &json)
{
    checkTexts(json, {"id"});
    // The mobile number is read as a double, which holds whole numbers exactly up to 2^53, far
    // above ten digits.
    return {text(json, "first_name"), text(json, "last_name"), text(json, "email"), number(json, "mobile"),
            text(json, "last_logged_in"), record<ProgressSession>(json, "latest_session")};
}

ProgressOverview ProgressOverview::fromJson(const QJsonObject &json)
{
    checkNumbers(json, {"correct", "incorrect", "skipped", "unattempted"});
    return {record<ProgressUser>(json, "user"),         integer(json, "videoWatched"),
            integer(json, "uniqueVideosWatched"),       number(json, "watchDurationSeconds"),
            number(json, "averageWatchSeconds"),        integer(json, "testAttempted"),
            integer(json, "quizAttempted")};
}

ProgressCourseItem ProgressCourseItem::fromJson(const QJsonObject &json)
{
    checkTexts(json, {"id"});
    checkNumbers(json, {"watchDurationSeconds", "averageWatchSeconds"});
    return {text(json, "title"),       text(json, "banner"),       flag(json, "isLive"),
            flag(json, "isRecorded"),  flag(json, "isFree"),       integer(json, "videoWatched"),
            integer(json, "uniqueVideosWatched"), text(json, "lastWatchedAt")};
}

ProgressCourses ProgressCourses::fromJson(const QJsonObject &json)
{
    // The count is kept as sent and is not compared with the length of the list.
    return {integer(json, "enrolledCount"), list<ProgressCourseItem>(json, "enrolled")};
}

ProgressScoreOverview ProgressScoreOverview::fromJson(const QJsonObject &json)
{
    checkNumbers(json, {"totalQuestions", "attempted", "skipped", "averageScore"});
    // unattempted comes after the time spent, apart from the other question counts, because the
    // struct declares it there.
    return {integer(json, "attempts"),        integer(json, "correct"),    integer(json, "incorrect"),
            number(json, "totalScore"),       number(json, "totalMarks"),  number(json, "bestScore"),
            number(json, "timeSpentSeconds"), integer(json, "unattempted"), number(json, "averageAccuracy")};
}

ProgressQuestionTracker ProgressQuestionTracker::fromJson(const QJsonObject &json)
{
    checkNumbers(json, {"skipped"});
    return {integer(json, "totalAnswered"), integer(json, "correct"), integer(json, "incorrect"),
            number(json, "totalQuestionTimeSeconds")};
}

ProgressTrackerStat ProgressTrackerStat::fromJson(const QJsonObject &json)
{
    return {text(json, "type"), integer(json, "attempts"), integer(json, "questionsAttempted"),
            integer(json, "totalQuestions"), number(json, "timeSpentSeconds")};
}

ProgressTypeStat ProgressTypeStat::fromJson(const QJsonObject &json)
{
    checkTexts(json, {"category"});
    checkNumbers(json, {"totalQuestions", "attempted", "correct", "incorrect", "skipped", "unattempted"});
    return {text(json, "type"), integer(json, "attempts"), number(json, "totalScore"), number(json, "totalMarks"),
            number(json, "averageAccuracy")};
}

ProgressTests ProgressTests::fromJson(const QJsonObject &json)
{
    // Both results are dropped on purpose: the calls only check the kinds inside the blocks, and a
    // missing block passes.
    record<TestSummaryCheck>(json, "summary");
    record<TestSummaryCheck>(json, "quizzes");
    return {record<ProgressScoreOverview>(json, "scoreOverview"), list<ProgressTypeStat>(json, "byType"),
            list<ProgressTrackerStat>(json, "attemptsByTracker"),
            record<ProgressQuestionTracker>(json, "questionTracker")};
}

ProgressReportData ProgressReportData::fromJson(const QJsonObject &json)
{
    return {record<ProgressOverview>(json, "overview"), record<ProgressTests>(json, "tests"),
            record<ProgressCourses>(json, "courses")};
}

ProgressReportResponse ProgressReportResponse::fromJson(const QJsonObject &json)
{
    // A missing state becomes 0 and a missing message the empty text, but missing data stays none,
    // so a reply without a report differs from one with an empty report.
    return {integer(json, "state").value_or(0), text(json, "msg").value_or(QString()),
            record<ProgressReportData>(json, "data")};
}
