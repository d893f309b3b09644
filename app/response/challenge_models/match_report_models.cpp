/*
 * Turns the JSON answers about a finished challenge into plain records: the match report, the
 * topic analysis and the section report. Each response reads its state and msg first and then
 * hands the `data` part down to the fromJson of the nested records. Fields of a match and its
 * players go mostly through forgiving readers that fall back to empty text or 0, while topics and
 * sections use the typed readers of the json namespace. A JsonTypeError thrown at any depth is not
 * caught here, so it ends the whole parse and no half-filled record reaches the caller.
 */
#include "response/challenge_models/match_report_models.h"

#include "response/challenge_models/challenge_json.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace {

// Absent or null gives the empty text, anything else its text form.
QString lenient(const QJsonObject &json, const QString &key) { return challenge_json::textFormOr(json, key); }

// Despite the name, a missing number is accepted: when optReal yields no value the result is 0.
double requiredNumberOr0(const QJsonObject &json, const QString &key)
{
    return json::optReal(json, key).value_or(0);
}

std::optional<QJsonObject> objectOrNone(const QJsonObject &json, const QString &key)
{
    return json::optObject(json, key);
}

// An absent list becomes an empty one, but a present value must be an array of strings. One odd
// element is enough to fail: ["a", 5] throws at the 5 and the "a" already collected is lost with
// it.
QStringList textList(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (json::isAbsent(value)) return {};
    if (!value.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should hold texts").arg(key));
        out << item.toString();
    }
    return out;
}

// Fills the shared base part in place, so a derived response can pass itself and add its own data
// afterwards.
void readEnvelope(BaseResponseModel &into, const QJsonObject &json)
{
    into.state = json::integer(json, QStringLiteral("state"));
    // The result is dropped on purpose: the call matters only for the check the reader makes. The
    // text that is kept comes from "msg".
    json::optText(json, QStringLiteral("message"));
    into.msg = json::optText(json, QStringLiteral("msg"));
}

} // namespace

// Works on the text form, so a number and a string holding digits take the same path. An absent
// value is read as "0", and each failure also ends in 0, so callers can't tell a real zero from
// unreadable input.
qint64 reportInt(const QJsonValue &value)
{
    static const QRegularExpression plain(QStringLiteral("^[-+]?[0-9]+$"));
    const QString text = json::isAbsent(value) ? QStringLiteral("0") : json::textForm(value);
    // The real number 12.0 reads as "12" in its text form here, but the
    // service's floats are not whole counts: only an integer JSON form counts.
    if (value.isDouble() && value.toDouble() != std::trunc(value.toDouble())) return 0;
    // The pattern covers the whole text, so "12 pts", " 12" and "1e3" all give 0, while "-4" and
    // "+7" pass on to the conversion.
    if (!plain.match(text).hasMatch()) return 0;
    // Digits alone do not guarantee a fit: "9223372036854775808" is one above the qint64 maximum,
    // so ok turns false and the result is 0.
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? number : 0;
}

// A JSON number is returned unchanged. A string is trimmed first, so " 85.5 " gives 85.5, while
// "85%" gives 0, as does any other JSON kind.
double reportDouble(const QJsonValue &value)
{
    if (value.isDouble()) return value.toDouble();
    if (!value.isString()) return 0;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

// The comparison is exact, including case: "Qualify" falls through to disqualify, and so does a
// value that is not a string, because it is read as empty text.
ChallengeStatus challengeStatusFromJson(const QJsonValue &value)
{
    const QString text = value.isString() ? value.toString() : QString();
    if (text == QLatin1String("qualify")) return ChallengeStatus::qualify;
    if (text == QLatin1String("did_not_finish")) return ChallengeStatus::did_not_finish;
    return ChallengeStatus::disqualify;
}

QString toString(ChallengeStatus status)
{
    // There is no default label, so a compiler with switch warnings on can point out a newly added
    // enumerator. disqualify breaks out to the final return, which gives the function a result on
    // every path.
    switch (status) {
    case ChallengeStatus::qualify: return QStringLiteral("ChallengeStatus.qualify");
    case ChallengeStatus::did_not_finish: return QStringLiteral("ChallengeStatus.did_not_finish");
    case ChallengeStatus::disqualify: break;
    }
    return QStringLiteral("ChallengeStatus.disqualify");
}

// Mixes three kinds of number reading: counts go through reportInt, accuracy through reportDouble,
// and total_obtained and total_time through optReal. Moving a field from one reader to another
// changes which inputs become 0.
MatchUserData MatchUserData::fromJson(const QJsonObject &json)
{
    MatchUserData u;
    // "user_id" wins when both spellings are present; "userId" is looked at only when the first is
    // absent. With neither, the id stays empty.
    const QJsonValue id = json::isAbsent(json.value(QStringLiteral("user_id"))) ? json.value(QStringLiteral("userId"))
                                                                                : json.value(QStringLiteral("user_id"));
    u.userId = json::isAbsent(id) ? QString() : json::textForm(id);
    const QJsonValue name = json.value(QStringLiteral("first_name"));
    // "Player" stands in only for an absent name. A name that was sent goes through textForm
    // instead.
    u.firstName = json::isAbsent(name) ? QStringLiteral("Player") : json::textForm(name);
    u.profilePic = lenient(json, QStringLiteral("profile_pic"));
    u.customerId = lenient(json, QStringLiteral("customer_id"));
    u.totalMarks = reportInt(json.value(QStringLiteral("total_marks")));
    u.totalObtained = requiredNumberOr0(json, QStringLiteral("total_obtained"));
    u.totalAttempted = reportInt(json.value(QStringLiteral("total_attempted")));
    u.totalQuestions = reportInt(json.value(QStringLiteral("total_questions")));
    u.totalTime = requiredNumberOr0(json, QStringLiteral("total_time"));
    u.timeSpentStr = lenient(json, QStringLiteral("time_spent_str"));
    u.accuracy = reportDouble(json.value(QStringLiteral("accuracy")));
    u.challengeStatus = challengeStatusFromJson(json.value(QStringLiteral("challenge_status")));
    return u;
}

// Eleven values are filled in two steps: the first arg call takes the nine lowest placeholders and
// leaves %10 and %11 for the second. challengeStatus is not part of this text.
QString MatchUserData::toString() const
{
    return QStringLiteral("MatchUserData{userId: %1, firstName: %2, profilePic: %3, customerId: %4, totalMarks: %5, "
                          "totalObtained: %6, totalAttempted: %7, totalQuestions: %8, totalTime: %9, "
                          "timeSpentStr: %10, accuracy: %11}")
        .arg(userId, firstName, profilePic, customerId, QString::number(totalMarks), QString::number(totalObtained),
             QString::number(totalAttempted), QString::number(totalQuestions), QString::number(totalTime))
        .arg(timeSpentStr, QString::number(accuracy));
}

MatchReportModel MatchReportModel::fromJson(const QJsonObject &json)
{
    MatchReportModel m;
    m.id = lenient(json, QStringLiteral("_id"));
    m.seriesId = lenient(json, QStringLiteral("seriesId"));
    m.user1 = lenient(json, QStringLiteral("user_1"));
    m.user2 = lenient(json, QStringLiteral("user_2"));
    m.roomId = lenient(json, QStringLiteral("roomId"));
    m.status = lenient(json, QStringLiteral("status"));
    m.winnerId = lenient(json, QStringLiteral("winner_id"));
    // A player object that is absent leaves the optional empty, which keeps "no data for this
    // player" apart from a player whose figures are all 0.
    if (const auto one = objectOrNone(json, QStringLiteral("user_1_data"))) m.user1Data = MatchUserData::fromJson(*one);
    if (const auto two = objectOrNone(json, QStringLiteral("user_2_data"))) m.user2Data = MatchUserData::fromJson(*two);
    return m;
}

// All nine texts go in through a single arg call, which replaces in one pass. A "%1" inside a
// player's text is therefore not mistaken for a placeholder, as it could be with chained calls.
QString MatchReportModel::toString() const
{
    return QStringLiteral("MatchReportModel{id: %1, seriesId: %2, user1: %3, user2: %4, roomId: %5, status: %6, "
                          "winnerId: %7, user1Data: %8, user2Data: %9}")
        .arg(id, seriesId, user1, user2, roomId, status, winnerId,
             user1Data ? user1Data->toString() : QStringLiteral("null"),
             user2Data ? user2Data->toString() : QStringLiteral("null"));
}

// Without a `data` object the response still parses and `data` stays empty, so callers must test
// it before use.
MatchReportResponse MatchReportResponse::fromJson(const QJsonObject &json)
{
    MatchReportResponse r;
    readEnvelope(r, json);
    if (const auto data = objectOrNone(json, QStringLiteral("data"))) r.data = MatchReportModel::fromJson(*data);
    return r;
}

// The initialisers name their fields and must stay in the order of the declaration. The id lists
// use the keys "correctIds" and "incorrectIds" here, unlike the "correct_ids" and "incorrect_ids"
// of a section.
TopicAnalysisItem TopicAnalysisItem::fromJson(const QJsonObject &json)
{
    return TopicAnalysisItem{.topicId = json::text(json, QStringLiteral("topic_id")),
                             .topicName = json::text(json, QStringLiteral("topic_name"), QStringLiteral("Unknown Topic")),
                             .percentage = json::optReal(json, QStringLiteral("percentage")).value_or(0),
                             .correctAnswers = json::integer(json, QStringLiteral("correct_answers")),
                             .wrongAnswers = json::integer(json, QStringLiteral("wrong_answers")),
                             .correctIds = textList(json, QStringLiteral("correctIds")),
                             .incorrectIds = textList(json, QStringLiteral("incorrectIds"))};
}

TopicAnalysisData TopicAnalysisData::fromJson(const QJsonObject &json)
{
    // "_id" is read but has no field to go to; only the reader's check has an effect.
    json::optText(json, QStringLiteral("_id"));
    TopicAnalysisData d;
    // The three groups keep the service's own sorting into strong, average and weak; percentage is
    // not used to regroup a topic.
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("strong"))) d.strong << TopicAnalysisItem::fromJson(v.toObject());
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("average"))) d.average << TopicAnalysisItem::fromJson(v.toObject());
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("weak"))) d.weak << TopicAnalysisItem::fromJson(v.toObject());
    return d;
}

TopicAnalysisResponse TopicAnalysisResponse::fromJson(const QJsonObject &json)
{
    TopicAnalysisResponse r;
    readEnvelope(r, json);
    if (const auto data = objectOrNone(json, QStringLiteral("data"))) r.data = TopicAnalysisData::fromJson(*data);
    return r;
}

namespace challenge_report {

// qAns stays text rather than becoming a number, so "0" and an empty answer are still distinct in
// the record.
AnswerData AnswerData::fromJson(const QJsonObject &json)
{
    return AnswerData{.qId = json::text(json, QStringLiteral("q_id")),
                      .qAns = json::text(json, QStringLiteral("q_ans")),
                      .qTime = json::integer(json, QStringLiteral("q_time")),
                      .secId = json::text(json, QStringLiteral("sec_id")),
                      .topicId = json::text(json, QStringLiteral("topic_id")),
                      .answerType = json::text(json, QStringLiteral("answer_type")),
                      .uniqueId = json::text(json, QStringLiteral("unique_id"))};
}

QString AnswerData::toString() const
{
    return QStringLiteral("AnswerData{qId: %1, qAns: %2, qTime: %3, secId: %4, topicId: %5, answerType: %6, uniqueId: %7}")
        .arg(qId, qAns, QString::number(qTime), secId, topicId, answerType, uniqueId);
}

SectionReportItem SectionReportItem::fromJson(const QJsonObject &json)
{
    SectionReportItem s;
    s.sectionId = json::text(json, QStringLiteral("section_id"));
    s.sectionName = json::text(json, QStringLiteral("section_name"));
    s.attempted = json::integer(json, QStringLiteral("attempted"));
    s.totalPositiveMarks = json::optReal(json, QStringLiteral("total_positive_marks")).value_or(0);
    s.totalNegativeMarks = json::optReal(json, QStringLiteral("total_negative_marks")).value_or(0);
    s.marksObtained = json::optReal(json, QStringLiteral("marks_obtained")).value_or(0);
    s.marks = json::integer(json, QStringLiteral("marks"));
    s.correctAnswers = json::integer(json, QStringLiteral("correct_answers"));
    s.wrongAnswers = json::integer(json, QStringLiteral("wrong_answers"));
    s.correctIds = textList(json, QStringLiteral("correct_ids"));
    s.incorrectIds = textList(json, QStringLiteral("incorrect_ids"));
    s.notVisited = json::integer(json, QStringLiteral("not_visited"));
    // Accuracy is text here, with "0.00" as its fallback, whereas a player's accuracy in the match
    // report is a double.
    s.accuracy = json::text(json, QStringLiteral("accuracy"), QStringLiteral("0.00"));
    s.totalTime = json::integer(json, QStringLiteral("total_time"));
    // Both lists share one record type; which list an entry sits in is the only thing that marks
    // it as ansData or notAnsData.
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("ansData"))) s.ansData << AnswerData::fromJson(v.toObject());
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("notAnsData"))) s.notAnsData << AnswerData::fromJson(v.toObject());
    s.allQuestions = json::integer(json, QStringLiteral("all_questions"));
    return s;
}

// Prints the two lists as sizes only: three and two entries show as "ansData: 3, notAnsData: 2".
QString SectionReportItem::toString() const
{
    return QStringLiteral("SectionReportItem{sectionId: %1, sectionName: %2, attempted: %3, ansData: %4, notAnsData: %5}")
        .arg(sectionId, sectionName, QString::number(attempted), QString::number(ansData.size()),
             QString::number(notAnsData.size()));
}

// Does not use readEnvelope: here an absent state is an error, checked before anything else is
// read.
SectionReportResponse SectionReportResponse::fromJson(const QJsonObject &json)
{
    if (json::isAbsent(json.value(QStringLiteral("state")))) throw json::JsonTypeError(QStringLiteral("'state' is required"));
    SectionReportResponse r;
    r.state = json::integer(json, QStringLiteral("state"));
    r.msg = json::optText(json, QStringLiteral("msg"));
    for (const QJsonValue &v : challenge_json::objectList(json, QStringLiteral("data"))) r.dataList << SectionReportItem::fromJson(v.toObject());
    return r;
}

// An absent msg prints as "null", while an empty msg prints as nothing.
QString SectionReportResponse::toString() const
{
    return QStringLiteral("SectionReportResponse{state: %1, msg: %2, dataList: %3 sections}")
        .arg(QString::number(state), msg.value_or(QStringLiteral("null")), QString::number(dataList.size()));
}

} // namespace challenge_report
