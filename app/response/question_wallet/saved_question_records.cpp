/*
 * Reads the replies that list a student's saved and reported questions into flat lists of
 * SavedQuestionInfo. Both list readers take the state first, check the message keys, and then walk
 * "data", handing each question to SavedQuestionInfo::fromJson. The saved list may group questions
 * by section, and then the section's id and name are passed along with each of its questions. An
 * entry of the wrong kind throws json::JsonTypeError, and no partial list is returned.
 */
#include "response/question_wallet/saved_question_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace {

QString textOf(const QJsonObject &o, const QString &key) { return json::text(o, key); }

// A reply without a state reads as 0.
int stateOf(const QJsonObject &json)
{
    const std::optional<qint64> state = json::optWholeInt(json, QStringLiteral("state"));
    return state ? int(*state) : 0;
}

// The texts themselves are not kept; reading them makes a message of the wrong kind fail the
// reply.
void checkMessage(const QJsonObject &json, std::initializer_list<QString> keys)
{
    for (const QString &key : keys) json::optText(json, key);
}

// A reply comes as plain text or as an object: "Fixed" and {"message": "Fixed"} both give "Fixed".
// Any other kind gives the empty text instead of an error.
QString replyText(const QJsonValue &reply)
{
    if (reply.isString()) return reply.toString();
    if (reply.isObject()) {
        const QJsonValue message = reply.toObject().value(QStringLiteral("message"));
        return json::isAbsent(message) ? QString() : json::textForm(message);
    }
    return {};
}

// "all" in any case stands for no particular subject and becomes none. The whole text must match,
// so "All topics" stays.
std::optional<QString> notAll(std::optional<QString> subject)
{
    if (subject && subject->compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) return std::nullopt;
    return subject;
}

// An absent value is passed on as the empty text and any other in its text form, so lenientDate is
// handed a string in either case.
std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    return json::lenientDate(json::isAbsent(value) ? QJsonValue(QString()) : QJsonValue(json::textForm(value)));
}

} // namespace

SavedQuestionInfo SavedQuestionInfo::fromJson(const QJsonObject &json, const std::optional<QString> &sectionId,
                                              const std::optional<QString> &sectionName)
{
    SavedQuestionInfo q;
    q.qid = textOf(json, QStringLiteral("qid"));
    q.comprehensiveEn = textOf(json, QStringLiteral("comprehensive_en"));
    q.comprehensiveHi = textOf(json, QStringLiteral("comprehensive_hi"));
    q.questionEn = textOf(json, QStringLiteral("question_en"));
    q.questionHi = textOf(json, QStringLiteral("question_hi"));
    for (int i = 0; i < 5; ++i) {
        // The keys count from 1 and the arrays from 0: option_en_3 lands in optionEn[2]. Whoever
        // uses answerNumber, which gives 1 to 5, must take one off before indexing.
        q.optionEn[i] = textOf(json, QStringLiteral("option_en_%1").arg(i + 1));
        q.optionHi[i] = textOf(json, QStringLiteral("option_hi_%1").arg(i + 1));
    }
    q.answerEn = textOf(json, QStringLiteral("answer_en"));
    q.solutionEn = textOf(json, QStringLiteral("solution_en"));
    q.solutionHi = textOf(json, QStringLiteral("solution_hi"));
    // Read for their kind only: the wallet shows none of them.
    for (const char *key : {"description_en", "description_hi", "answer_hi"}) textOf(json, QString::fromLatin1(key));
    q.comment = textOf(json, QStringLiteral("comment"));
    q.reason = textOf(json, QStringLiteral("reason"));
    // A missing flag becomes 0, which isResolved reads as open when there is no status.
    q.resolved = json::optWholeInt(json, QStringLiteral("resolved")).value_or(0);
    q.reply = replyText(json.value(QStringLiteral("reply")));
    const QJsonValue secId = json.value(QStringLiteral("sec_id"));
    // The question's own section id wins; the id of the enclosing section only fills the gap.
    if (!json::isAbsent(secId)) q.secId = textOf(json, QStringLiteral("sec_id"));
    else q.secId = sectionId.value_or(QString());
    q.topicId = textOf(json, QStringLiteral("topic_id"));
    // Here the section's name comes first, and the question's own subject is read only when that
    // gives nothing. notAll runs after the choice, so a section named "All" leaves the subject
    // unset.
    std::optional<QString> subject = sectionName ? json::lenientText(QJsonValue(*sectionName)) : std::nullopt;
    if (!subject) subject = json::lenientText(json.value(QStringLiteral("subject")));
    q.subject = notAll(subject);
    q.sourceTitle = json::lenientText(json.value(QStringLiteral("sourceTitle")));
    q.seriesId = json::lenientText(json.value(QStringLiteral("seriesId")));
    q.savedAt = dateOf(json.value(QStringLiteral("savedAt")));
    const QJsonValue reportedAt = json.value(QStringLiteral("reportedAt"));
    // added_at stands in only when reportedAt is absent, not when its date cannot be read.
    q.reportedAt = dateOf(json::isAbsent(reportedAt) ? json.value(QStringLiteral("added_at")) : reportedAt);
    // Lower case is needed because isResolved compares with "review" exactly; "Review" must still
    // count as open.
    if (std::optional<QString> status = json::lenientText(json.value(QStringLiteral("status"))))
        q.status = status->toLower();
    return q;
}

GetUserSavedQuestionsListResponse GetUserSavedQuestionsListResponse::fromJson(const QJsonObject &json)
{
    GetUserSavedQuestionsListResponse response;
    response.state = stateOf(json);
    checkMessage(json, {QStringLiteral("msg"), QStringLiteral("message")});
    const QJsonValue data = json.value(QStringLiteral("data"));
    // A reply without data is not an error: it gives its state and an empty list.
    if (json::isAbsent(data)) return response;
    if (!data.isArray()) throw json::JsonTypeError(QStringLiteral("saved questions: \"data\" must be a list"));
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject()) throw json::JsonTypeError(QStringLiteral("saved questions: an entry must be an object"));
        const QJsonObject entry = element.toObject();
        const QJsonValue saved = entry.value(QStringLiteral("saved_ques"));
        // Without "saved_ques" the entry is itself a question; with it, the entry is a section
        // that holds questions. Both forms may stand in one reply: a section of two followed by a
        // bare question gives three, in that order.
        if (json::isAbsent(saved)) {
            response.questions.append(SavedQuestionInfo::fromJson(entry));
            continue;
        }
        if (!saved.isArray())
            throw json::JsonTypeError(QStringLiteral("saved questions: \"saved_ques\" must be a list"));
        // Read once for each section and shared by all its questions.
        const std::optional<QString> sectionId = json::optText(entry, QStringLiteral("section_id"));
        const std::optional<QString> sectionName = json::optText(entry, QStringLiteral("section_name"));
        for (const QJsonValue &question : saved.toArray()) {
            if (!question.isObject())
                throw json::JsonTypeError(QStringLiteral("saved questions: a question must be an object"));
            response.questions.append(SavedQuestionInfo::fromJson(question.toObject(), sectionId, sectionName));
        }
    }
    return response;
}

ReportedQuestionsResponse ReportedQuestionsResponse::fromJson(const QJsonObject &json)
{
    ReportedQuestionsResponse response;
    response.state = stateOf(json);
    checkMessage(json, {QStringLiteral("msg")});
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (json::isAbsent(data)) return response;
    if (!data.isArray()) throw json::JsonTypeError(QStringLiteral("reported questions: \"data\" must be a list"));
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            throw json::JsonTypeError(QStringLiteral("reported questions: an entry must be an object"));
        // No section is passed, so secId and subject can come only from the question itself.
        response.data.append(SavedQuestionInfo::fromJson(element.toObject()));
    }
    return response;
}
