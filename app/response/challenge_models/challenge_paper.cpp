/*
 * Reads a challenge paper from its JSON, from the envelope through sections to questions, and also
 * the challenge home data. Each level builds the one below, and an exception from a single
 * question drops the whole paper. Keys whose kind varies are taken in text form, while the others
 * are read by kind through the json helpers. The toString methods give short summaries, with
 * counts in place of nested lists.
 */
#include "response/challenge_models/challenge_paper.h"

#include "response/challenge_models/challenge_json.h"

#include <QJsonArray>

namespace {

using challenge_json::objectList;
using challenge_json::textFormOr;

QString textOr(const QJsonObject &json, const QString &key, const QString &fallback = {})
{
    return json::text(json, key, fallback);
}

// Keeps a missing value apart from an empty text, which textFormOr with its default fallback would
// merge.
std::optional<QString> optTextForm(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (json::isAbsent(value)) return std::nullopt;
    return json::textForm(value);
}

// True only for the boolean true and the text "true".
bool looseFlag(const QJsonObject &json, const QString &key)
{
    // The number 1 and the text "True" both give false, and so does a missing key. No kind makes
    // it throw.
    const QJsonValue value = json.value(key);
    return (value.isBool() && value.toBool()) || (value.isString() && value.toString() == QLatin1String("true"));
}

// For the toString output only; a value that is itself the text "null" looks the same there as a
// missing one.
QString optionalText(const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); }

} // namespace

// Takes the object by value because the older answer key is copied into it under the newer name;
// the caller's object stays unchanged. When both keys are present, "answer_type" wins.
AllQuestionChallenge AllQuestionChallenge::fromJson(QJsonObject json)
{
    // The older key of the answer type counts when the newer one is missing.
    if (!json::isAbsent(json.value(QStringLiteral("answerType"))) && json::isAbsent(json.value(QStringLiteral("answer_type"))))
        json.insert(QStringLiteral("answer_type"), json.value(QStringLiteral("answerType")));
    AllQuestionChallenge q;
    // The question id may come as a number or as text, so it is taken in text form, unlike the
    // section and topic ids below.
    q.qId = textFormOr(json, QStringLiteral("qid"));
    q.sectionId = textOr(json, QStringLiteral("sec_id"));
    q.topicId = textOr(json, QStringLiteral("topic_id"));
    q.mainCategory = textOr(json, QStringLiteral("mainCategory"));
    q.category = textOr(json, QStringLiteral("category"));
    q.tags = textOr(json, QStringLiteral("tags"));
    q.questionEn = textOr(json, QStringLiteral("question_en"));
    q.questionHi = textOr(json, QStringLiteral("question_hi"));
    const QJsonValue comprehension = json.value(QStringLiteral("comprehension"));
    // Any other kind, a plain text included, is passed over without an error and leaves both
    // passages empty.
    if (comprehension.isObject()) {
        q.comprehensiveEn = textFormOr(comprehension.toObject(), QStringLiteral("en"));
        q.comprehensiveHi = textFormOr(comprehension.toObject(), QStringLiteral("hi"));
    }
    // Marks stay text and none when missing, so code that calculates with them must parse them and
    // decide what a missing value means.
    q.marks = optTextForm(json, QStringLiteral("marks"));
    q.negativeMarks = optTextForm(json, QStringLiteral("negative_marks"));
    q.typingQuestion = textOr(json, QStringLiteral("typing_question"));
    q.quesType = textOr(json, QStringLiteral("quesType"));
    for (int i = 0; i < 4; ++i) {
        // Keys count from 1 and the arrays from 0: i = 0 reads "option_en_1" into optionsEn[0] and
        // "q1_en" into optionIdsEn[0]. Raising the loop's limit would run past the arrays of four.
        const QString n = QString::number(i + 1);
        q.optionsEn[i] = textOr(json, QStringLiteral("option_en_") + n);
        q.optionsHi[i] = textOr(json, QStringLiteral("option_hi_") + n);
        q.optionIdsEn[i] = textOr(json, QStringLiteral("q%1_en").arg(n));
        q.optionIdsHi[i] = textOr(json, QStringLiteral("q%1_hi").arg(n));
    }
    q.answerEn = textOr(json, QStringLiteral("answer_en"));
    q.answerHi = textOr(json, QStringLiteral("answer_hi"));
    q.solutionEn = textOr(json, QStringLiteral("solution_en"));
    q.solutionHi = textOr(json, QStringLiteral("solution_hi"));
    q.answerType = textOr(json, QStringLiteral("answer_type"));
    // Accepted but not kept; each must still be text when present.
    QStringList ignored{QStringLiteral("question_en_image"), QStringLiteral("question_hi_image"), QStringLiteral("q5_en"),
                        QStringLiteral("q5_hi"), QStringLiteral("video_link"), QStringLiteral("range_hi"),
                        QStringLiteral("range_en")};
    // Starts at 5 because options 1 to 4 were read above. The image keys below run from 1, since
    // none of those is kept.
    for (int i = 5; i <= 9; ++i) ignored << QStringLiteral("option_en_%1").arg(i) << QStringLiteral("option_hi_%1").arg(i);
    for (int i = 1; i <= 5; ++i) ignored << QStringLiteral("option_en_image%1").arg(i) << QStringLiteral("option_hi_image%1").arg(i);
    // The result is dropped on purpose; the call is made for its kind check, so removing it would
    // let a garbled question through.
    for (const QString &key : ignored) json::optText(json, key);
    return q;
}

QString AllQuestionChallenge::toString() const
{
    return QStringLiteral("AllQuestionChallenge{qId: %1, sectionId: %2, topicId: %3, answerType: %4, answerEn: %5}")
        .arg(qId, sectionId, topicId, answerType, answerEn);
}

GetTestSeriesQuestionListChallenge GetTestSeriesQuestionListChallenge::fromJson(const QJsonObject &json)
{
    GetTestSeriesQuestionListChallenge s;
    s.sectionId = textOr(json, QStringLiteral("section_id"));
    s.sectionName = textOr(json, QStringLiteral("section_name"));
    // Falls back to the text "0", not to an empty text, so a missing time still reads as a number.
    s.seriesTime = textFormOr(json, QStringLiteral("series_time"), QStringLiteral("0"));
    s.sectionTime = json::integer(json, QStringLiteral("section_time"));
    s.seriesName = textOr(json, QStringLiteral("series_name"));
    // Kept as sent, not turned into a flag: none means the key was missing, and code using it has
    // to interpret the text. The Gujarati and two-language keys are treated the same way, whereas
    // the Bengali one becomes a bool.
    s.skip = optTextForm(json, QStringLiteral("skipable"));
    // Questions keep the order received. An absent or null list gives a section without questions,
    // not an error.
    for (const QJsonValue &item : objectList(json, QStringLiteral("all_questions")))
        s.questionList << AllQuestionChallenge::fromJson(item.toObject());
    s.isGujrati = optTextForm(json, QStringLiteral("is_gujrati"));
    s.isBengali = looseFlag(json, QStringLiteral("is_bengali"));
    s.partialCorrect = looseFlag(json, QStringLiteral("partial_correct"));
    s.isJeeMains = looseFlag(json, QStringLiteral("is_jee_mains"));
    s.isTwoLanguage = optTextForm(json, QStringLiteral("is_bi_langual"));
    // isAttempted is not read from the answer, so a freshly read section has it false.
    return s;
}

QString GetTestSeriesQuestionListChallenge::toString() const
{
    return QStringLiteral("GetTestSeriesQuestionListChallenge{sectionId: %1, sectionName: %2, seriesTime: %3, "
                          "sectionTime: %4, seriesName: %5, skip: %6, questionList: %7 questions}")
        .arg(sectionId, sectionName, seriesTime, QString::number(sectionTime), seriesName, optionalText(skip),
             QString::number(questionList.size()));
}

GetTestSeriesQuestionListResponseChallenge GetTestSeriesQuestionListResponseChallenge::fromJson(const QJsonObject &json)
{
    GetTestSeriesQuestionListResponseChallenge r;
    r.state = json::integer(json, QStringLiteral("state"));
    r.msg = textOr(json, QStringLiteral("msg"));
    // An answer without data yields an empty paper rather than a failure, so callers must check
    // that dataList holds a section before using the first one.
    for (const QJsonValue &item : objectList(json, QStringLiteral("data")))
        r.dataList << GetTestSeriesQuestionListChallenge::fromJson(item.toObject());
    return r;
}

QString GetTestSeriesQuestionListResponseChallenge::toString() const
{
    return QStringLiteral("GetTestSeriesQuestionListResponseChallenge{state: %1, msg: %2, dataList: %3 sections}")
        .arg(QString::number(state), msg, QString::number(dataList.size()));
}

ChallengeData ChallengeData::fromJson(const QJsonObject &json)
{
    // Read for its kind only; ChallengeData has no field for it.
    json::optInt(json, QStringLiteral("stars"));
    // Each count is optional, so a missing rank can be told from a rank of 0. Designated
    // initialisers must stay in the order the fields are declared.
    return ChallengeData{.points = json::optCount(json, QStringLiteral("points")),
                         .pointsToNextRank = json::optCount(json, QStringLiteral("points_to_next_rank")),
                         .leaderboardRank = json::optCount(json, QStringLiteral("leaderboard_rank"))};
}

ChallengeScreenHomeDataResponse ChallengeScreenHomeDataResponse::fromJson(const QJsonObject &json)
{
    ChallengeScreenHomeDataResponse r;
    r.state = json::integer(json, QStringLiteral("state"));
    r.message = textOr(json, QStringLiteral("msg"));
    // Without a data object the record stays none, while state and message are still filled.
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data"))) r.data = ChallengeData::fromJson(*data);
    return r;
}
