/*
 * Turns the JSON of speed-maths rounds into value records and writes them back as JSON. Readers
 * nest: a history page reads its rounds, a round its answers, a question set its questions. Each
 * fills a local record and returns it at the end, so a throw at any depth leaves the caller
 * without a half-filled one. QJsonObject sorts its keys, so the order of a question's options
 * travels beside the parsed object, as a hash from JSON path to label list taken from the raw
 * text.
 */
#include "model/math_workout/response/math_workout_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

using course_json::fail;
using course_json::requiredText;

// The test is on the optional, not on the number, so a real 0 passes and an absent count is never
// passed off as 0.
qint64 mathRequiredInt(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// An empty array passes, since only a missing one throws; a round with no answers or a page with
// no rounds can therefore still be read.
QJsonArray mathRequiredArray(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> value = course_json::optArray(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// Every value of an options object must be text.
void checkMathOptionTexts(const QString &key, const QJsonObject &options)
{
    // Readers call this before they rely on the texts, because QJsonValue::toString() turns a
    // number such as 12 into an empty string without any error. The message names the option, for
    // example "options.b".
    for (auto it = options.begin(); it != options.end(); ++it)
        if (!it.value().isString()) fail(key + QLatin1Char('.') + it.key(), QStringLiteral("a text"), it.value());
}

// One element that is not an object fails the whole list instead of being skipped, so item i of
// the result is always element i of the array. `read` gets that index too: the question set needs
// it to find the option order, the other callers ignore it.
template<typename T, typename Read>
QList<T> mathObjects(const QJsonArray &array, const QString &key, Read read)
{
    QList<T> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) fail(key + QStringLiteral("[]"), QStringLiteral("an object"), array.at(i));
        items.append(read(array.at(i).toObject(), i));
    }
    return items;
}

// An absent value is written as JSON null, so its key stays in the object. A present false or 0 is
// written as itself, because the optional is tested and not its content.
QJsonValue mathOrNull(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue mathOrNull(const std::optional<qint64> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue mathOrNull(const std::optional<bool> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

// Works for any record with a toJson(). Order is kept, and an empty list becomes an empty array,
// not null, which the required-array reader accepts again.
template<typename T>
QJsonArray mathWritten(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items) array.append(item.toJson());
    return array;
}

} // namespace

// For options {"b": "7", "a": "9"} and the key order b, a, the texts come out as 7, 9. Without a
// key order the sorted labels a, b give 9, 7, and the numbers the player sees would move with
// them.
QuestionInfoModel QuestionInfoModel::fromJson(const QJsonObject &json, const QStringList &keyOrder)
{
    QuestionInfoModel q;
    q.id = requiredText(json, QStringLiteral("id"));
    q.questionId = requiredText(json, QStringLiteral("question_id"));
    q.questionText = requiredText(json, QStringLiteral("questionText"));
    q.questionAnswer = requiredText(json, QStringLiteral("questionAnswer"));
    const QJsonObject options = course_json::requiredObject(json, QStringLiteral("options"));
    checkMathOptionTexts(QStringLiteral("options"), options);
    // The default empty order differs in size from any options object with entries, so it ends at
    // the sorted keys. An order a, c for options a, b is dropped too, because c is not found.
    QStringList labels = keyOrder;
    // The order is only trusted when it names exactly the object's labels.
    if (labels.size() != options.size() || !std::all_of(labels.begin(), labels.end(), [&](const QString &label) {
            return options.contains(label);
        }))
        labels = options.keys();
    // Label and text are appended together, so position i means the same option in both lists;
    // toJson() relies on this.
    for (const QString &label : labels) {
        q.optionMap.labels.append(label);
        q.optionMap.texts.append(options.value(label).toString());
    }
    q.userAnswer = course_json::optText(json, QStringLiteral("userAnswer"));
    q.isCorrect = course_json::optFlag(json, QStringLiteral("isCorrect"));
    q.attempts = json::optInt(json, QStringLiteral("attempts"));
    q.timeTaken = json::optInt(json, QStringLiteral("timeTaken"));
    return q;
}

// The received option order is not preserved here: inserting b then a into a QJsonObject still
// yields a, b. A caller that needs the order must keep the record or the raw text. Both lists must
// have equal length, since the loop counts labels and indexes texts.
QJsonObject QuestionInfoModel::toJson() const
{
    QJsonObject options;
    for (qsizetype i = 0; i < optionMap.labels.size(); ++i) options.insert(optionMap.labels.at(i), optionMap.texts.at(i));
    return {{"id", id}, {"question_id", questionId}, {"questionText", questionText},
            {"questionAnswer", questionAnswer}, {"options", options}, {"userAnswer", mathOrNull(userAnswer)},
            {"isCorrect", mathOrNull(isCorrect)}, {"attempts", mathOrNull(attempts)}, {"timeTaken", mathOrNull(timeTaken)}};
}

// Indexes in the paths start at 0, so the third question looks up "/questionInfo/2/options". A
// path that is not in the hash gives an empty list, and that question then falls back to sorted
// labels.
QuestionAnswersModel QuestionAnswersModel::fromJson(const QJsonObject &json, const QHash<QString, QStringList> &keyOrders)
{
    QuestionAnswersModel set;
    set.questionInfo = mathObjects<QuestionInfoModel>(
        mathRequiredArray(json, QStringLiteral("questionInfo")), QStringLiteral("questionInfo"),
        [&](const QJsonObject &question, qsizetype index) {
            return QuestionInfoModel::fromJson(
                question, keyOrders.value(QStringLiteral("/questionInfo/%1/options").arg(index)));
        });
    set.totalCorrect = json::optInt(json, QStringLiteral("totalCorrect"));
    set.totalIncorrect = json::optInt(json, QStringLiteral("totalIncorrect"));
    set.totalTime = json::optInt(json, QStringLiteral("totalTime"));
    return set;
}

// The same bytes are used twice: Qt's parser supplies the values, json::keyOrders the label order
// that the parsed object has lost.
QuestionAnswersModel QuestionAnswersModel::fromJsonText(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // This has to precede the object test: a failed parse yields a null document, which is not an
    // object either, and the parser's own message would be lost.
    if (error.error != QJsonParseError::NoError)
        throw json::JsonTypeError(QStringLiteral("FormatException: ") + error.errorString());
    if (!document.isObject()) throw json::JsonTypeError(QStringLiteral("the question set is not a JSON object"));
    return fromJson(document.object(), json::keyOrders(text));
}

QJsonObject QuestionAnswersModel::toJson() const
{
    return {{"questionInfo", mathWritten(questionInfo)}, {"totalCorrect", mathOrNull(totalCorrect)},
            {"totalIncorrect", mathOrNull(totalIncorrect)}, {"totalTime", mathOrNull(totalTime)}};
}

TestRequestMiniModel TestRequestMiniModel::fromJson(const QJsonObject &json)
{
    // The values fill the members by position. Both are QString, so swapping them, here or in the
    // struct, would still compile.
    return {requiredText(json, QStringLiteral("difficulty")), requiredText(json, QStringLiteral("no_of_questions"))};
}

QJsonObject TestRequestMiniModel::toJson() const
{
    return {{"difficulty", difficulty}, {"no_of_questions", noOfQuestions}};
}

AnswerModel AnswerModel::fromJson(const QJsonObject &json)
{
    AnswerModel a;
    a.index = mathRequiredInt(json, QStringLiteral("index"));
    a.questionId = requiredText(json, QStringLiteral("question_id"));
    a.questionText = course_json::optText(json, QStringLiteral("question_text"));
    // Kept as a plain QJsonObject, so unlike a question's options these have no received order,
    // only Qt's sorted one.
    a.options = course_json::optObject(json, QStringLiteral("options"));
    if (a.options) checkMathOptionTexts(QStringLiteral("options"), *a.options);
    a.selectedAnswer = course_json::optText(json, QStringLiteral("selected_answer"));
    a.correctAnswer = course_json::optText(json, QStringLiteral("correct_answer"));
    a.isCorrect = course_json::requiredFlag(json, QStringLiteral("is_correct"));
    a.status = requiredText(json, QStringLiteral("status"));
    a.timeTaken = course_json::optText(json, QStringLiteral("time_taken"));
    a.isSkip = course_json::requiredFlag(json, QStringLiteral("isSkip"));
    return a;
}

QJsonObject AnswerModel::toJson() const
{
    return {{"index", index}, {"question_id", questionId}, {"question_text", mathOrNull(questionText)},
            {"options", options ? QJsonValue(*options) : QJsonValue()}, {"selected_answer", mathOrNull(selectedAnswer)},
            {"correct_answer", mathOrNull(correctAnswer)}, {"is_correct", isCorrect}, {"status", status},
            {"time_taken", mathOrNull(timeTaken)}, {"isSkip", isSkip}};
}

// The right and wrong counts may be absent while the other counts must be there. The counts are
// taken as sent and not compared with each other or with the length of `answers`.
SubmitAnswerModel SubmitAnswerModel::fromJson(const QJsonObject &json)
{
    SubmitAnswerModel r;
    r.userId = requiredText(json, QStringLiteral("user_id"));
    r.difficulty = requiredText(json, QStringLiteral("difficulty"));
    r.noOfQuestions = requiredText(json, QStringLiteral("no_of_questions"));
    r.totalQuestions = mathRequiredInt(json, QStringLiteral("total_questions"));
    r.attemptedQuestions = mathRequiredInt(json, QStringLiteral("attempted_questions"));
    r.correctAnswers = json::optInt(json, QStringLiteral("correct_answers"));
    r.wrongAnswers = json::optInt(json, QStringLiteral("wrong_answers"));
    r.unansweredQuestions = mathRequiredInt(json, QStringLiteral("unanswered_questions"));
    r.score = requiredText(json, QStringLiteral("score"));
    r.accuracy = requiredText(json, QStringLiteral("accuracy"));
    r.testRequestModel = TestRequestMiniModel::fromJson(course_json::requiredObject(json, QStringLiteral("test_request_model")));
    r.answers = mathObjects<AnswerModel>(mathRequiredArray(json, QStringLiteral("answers")), QStringLiteral("answers"),
                                     [](const QJsonObject &answer, qsizetype) { return AnswerModel::fromJson(answer); });
    const std::optional<QDateTime> submitted = course_json::optDateTime(json, QStringLiteral("submitted_at"));
    // Without this throw the record would carry a default QDateTime, which is invalid and prints
    // as an empty string.
    if (!submitted) throw json::JsonTypeError(QStringLiteral("'submitted_at' is required"));
    r.submittedAt = *submitted;
    r.totalTimeTaken = course_json::optText(json, QStringLiteral("total_time_taken"));
    return r;
}

// The time is written with milliseconds, which plain Qt::ISODate would cut off. Nested records
// write themselves, and absent optional values appear as null.
QJsonObject SubmitAnswerModel::toJson() const
{
    return {{"user_id", userId}, {"difficulty", difficulty}, {"no_of_questions", noOfQuestions},
            {"total_questions", totalQuestions}, {"attempted_questions", attemptedQuestions},
            {"correct_answers", mathOrNull(correctAnswers)}, {"wrong_answers", mathOrNull(wrongAnswers)},
            {"unanswered_questions", unansweredQuestions}, {"score", score}, {"accuracy", accuracy},
            {"test_request_model", testRequestModel.toJson()}, {"answers", mathWritten(answers)},
            {"submitted_at", submittedAt.toString(Qt::ISODateWithMs)}, {"total_time_taken", mathOrNull(totalTimeTaken)}};
}

Pagination Pagination::fromJson(const QJsonObject &json)
{
    // Filled by position, with four integers in a row: a changed member order would compile and
    // mix up page, limit and total. Braces evaluate left to right, so the error names the first
    // missing key.
    return {mathRequiredInt(json, QStringLiteral("page")), mathRequiredInt(json, QStringLiteral("limit")),
            mathRequiredInt(json, QStringLiteral("total")), mathRequiredInt(json, QStringLiteral("totalPages")),
            course_json::requiredFlag(json, QStringLiteral("hasNext")),
            course_json::requiredFlag(json, QStringLiteral("hasPrev"))};
}

QJsonObject Pagination::toJson() const
{
    return {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", totalPages},
            {"hasNext", hasNext}, {"hasPrev", hasPrev}};
}

// One unreadable round fails the whole page, so `data` never holds fewer rounds than were sent.
// `state` is stored without being judged; that is left to the caller.
SubmitAnswerResponseModel SubmitAnswerResponseModel::fromJson(const QJsonObject &json)
{
    SubmitAnswerResponseModel page;
    page.state = mathRequiredInt(json, QStringLiteral("state"));
    page.message = requiredText(json, QStringLiteral("message"));
    page.data = mathObjects<SubmitAnswerModel>(mathRequiredArray(json, QStringLiteral("data")), QStringLiteral("data"),
                                           [](const QJsonObject &entry, qsizetype) { return SubmitAnswerModel::fromJson(entry); });
    page.pagination = Pagination::fromJson(course_json::requiredObject(json, QStringLiteral("pagination")));
    return page;
}

QJsonObject SubmitAnswerResponseModel::toJson() const
{
    return {{"state", state}, {"message", message}, {"data", mathWritten(data)}, {"pagination", pagination.toJson()}};
}
