/*
 * Turns the JSON replies about an attempt's answers, one question's statistics and the attempt
 * count into plain records. Each fromJson fills a fresh record field by field and returns it by
 * value, with the helpers in attempt_records_detail deciding how a missing or wrongly typed member
 * is treated. The solution list is read top down, from reply to sections to answer rows, and then
 * its id lists are joined across sections. A JsonTypeError thrown at any depth is not caught here,
 * so the caller gets either a whole record or none.
 */
#include "response/test_series/attempt_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace attempt_records_detail {

// The fallback stands in only for an absent member. A present one is converted whatever its kind,
// so this read makes no kind check of its own.
QString textFormOr(const QJsonObject &o, const QString &key, const QString &fallback)
{
    const QJsonValue v = o.value(key);
    return json::isAbsent(v) ? fallback : json::textForm(v);
}

// An absent list reads as empty, so callers can loop without a check; a present value of another
// kind throws.
QJsonArray listOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return {};
    if (!v.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    return v.toArray();
}

// The key serves only the error text. Nothing is skipped: a null entry in a list throws like any
// other non-object.
QJsonObject objectOf(const QJsonValue &v, const QString &key)
{
    if (!v.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
    return v.toObject();
}

// Order and duplicates are kept as sent.
QStringList idsOf(const QJsonObject &o, const QString &key)
{
    QStringList ids;
    for (const QJsonValue &id : listOf(o, key)) ids << json::textForm(id);
    return ids;
}

// The statistics' lenient number: a JSON number, or a text holding one
// (trimmed); a text that is no number fails the reply; anything else is none.
std::optional<double> lenientNumber(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isDouble()) return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double value = v.toString().trimmed().toDouble(&ok);
        if (!ok) throw json::JsonTypeError(QStringLiteral("'%1' should be a number").arg(key));
        return value;
    }
    // Reached for a missing member, null, a boolean, a list or an object.
    return std::nullopt;
}

// Appends each id and a comma; the caller drops the last comma.
void collect(QString &into, const QStringList &ids)
{
    for (const QString &id : ids) into += id + QLatin1Char(',');
}

} // namespace attempt_records_detail

namespace ard = attempt_records_detail;

GetQuestionAverageTimeResponse GetQuestionAverageTimeResponse::fromJson(const QJsonObject &json)
{
    GetQuestionAverageTimeResponse response;
    response.state = json::integer(json, QStringLiteral("state"));
    // The value is dropped; the read is there for its kind check.
    json::optText(json, QStringLiteral("message"));
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data"))) {
        QuestionAverageTimeData d;
        d.qid = json::optText(*data, QStringLiteral("qid"));
        d.avg = ard::lenientNumber(*data, QStringLiteral("avg"));
        d.avgTime = ard::lenientNumber(*data, QStringLiteral("avgTime"));
        d.isSaved = json::flag(*data, QStringLiteral("is_saved"));
        // Set whenever the object is there, even if it held no figures, so callers must still test
        // avg and avgTime.
        response.data = d;
    }
    return response;
}

AllUserSolution AllUserSolution::fromJson(const QJsonObject &json)
{
    AllUserSolution row;
    row.qId = ard::textFormOr(json, QStringLiteral("q_id"), QStringLiteral("0"));
    row.time = json::integer(json, QStringLiteral("q_time"));
    row.answer = ard::textFormOr(json, QStringLiteral("q_ans"), QString());
    row.questionSelection = json::text(json, QStringLiteral("question_selection"));
    row.isSkip = json::text(json, QStringLiteral("is_skip"));
    row.answerType = json::text(json, QStringLiteral("answer_type"));
    json::optText(json, QStringLiteral("topic_id"));
    json::optText(json, QStringLiteral("unique_id"));
    return row;
}

DataSolution DataSolution::fromJson(const QJsonObject &json)
{
    DataSolution section;
    section.sectionId = json::text(json, QStringLiteral("section_id"));
    section.sectionName = json::text(json, QStringLiteral("section_name"));
    // The order of the keys fixes the order of the rows: two in ansData and one in notAnsData give
    // indexes 0 and 1 answered, 2 not. The row itself does not record which list it came from.
    for (const QString &key : {QStringLiteral("ansData"), QStringLiteral("notAnsData")})
        for (const QJsonValue &row : ard::listOf(json, key))
            section.userSolutions << AllUserSolution::fromJson(ard::objectOf(row, key));
    section.correctIds = ard::idsOf(json, QStringLiteral("correct_ids"));
    section.incorrectIds = ard::idsOf(json, QStringLiteral("incorrect_ids"));
    section.partialCorrectIds = ard::idsOf(json, QStringLiteral("partial_correct_ids"));
    section.attempted = json::integer(json, QStringLiteral("attempted"));
    section.correctAnswers = json::integer(json, QStringLiteral("correct_answers"));
    section.wrongAnswers = json::integer(json, QStringLiteral("wrong_answers"));
    section.notVisited = json::integer(json, QStringLiteral("not_visited"));
    section.accuracy = ard::textFormOr(json, QStringLiteral("accuracy"), QStringLiteral("0"));
    // Read for their kinds, not kept.
    for (const char *key : {"total_positive_marks", "total_negative_marks", "marks_obtained", "marks", "total_time",
                            "all_questions"})
        json::optReal(json, QString::fromLatin1(key));
    return section;
}

GetTestUserSolutionListResponse GetTestUserSolutionListResponse::fromJson(const QJsonObject &json)
{
    GetTestUserSolutionListResponse response;
    response.state = json::integer(json, QStringLiteral("state"));
    // "message" wins over "msg", but both are read every time because value_or's argument is
    // evaluated before the call.
    response.message = json::optText(json, QStringLiteral("message"))
                           .value_or(json::optText(json, QStringLiteral("msg")).value_or(QString()));
    for (const QJsonValue &section : ard::listOf(json, QStringLiteral("data")))
        response.dataList << DataSolution::fromJson(ard::objectOf(section, QStringLiteral("data")));
    // Must follow the loop that fills dataList. Sections with ids 1, 2 and then 3 build "1,2,3,";
    // a section without ids adds nothing.
    for (const DataSolution &section : response.dataList) {
        ard::collect(response.correctIdsText, section.correctIds);
        ard::collect(response.incorrectIdsText, section.incorrectIds);
        ard::collect(response.partialIdsText, section.partialCorrectIds);
    }
    // Pointers let the loop edit the response's own fields. A non-empty text ends in the comma
    // collect added, so one character is cut: "1,2,3," becomes "1,2,3".
    for (QString *text : {&response.correctIdsText, &response.incorrectIdsText, &response.partialIdsText})
        if (!text->isEmpty()) text->chop(1);
    return response;
}

GetAttemptCountResponse GetAttemptCountResponse::fromJson(const QJsonObject &json)
{
    GetAttemptCountResponse response;
    // Read as an optional so that a missing state can be told from a state of 0; the other replies
    // here read it with json::integer instead.
    const std::optional<qint64> state = json::optInt(json, QStringLiteral("state"));
    if (!state) throw json::JsonTypeError(QStringLiteral("'state' is missing"));
    response.state = *state;
    response.message = json::text(json, QStringLiteral("message"));
    // A reply without a count must not read as none recorded: a lost reply
    // is judged by it.
    response.attemptedCount = json::integer(json, QStringLiteral("attempted_count"), -1);
    return response;
}
