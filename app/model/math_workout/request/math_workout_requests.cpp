/*
 * Writes the two outgoing records of a maths round as JSON whose keys keep their insertion order,
 * and renders the test request as text for diagnostics. The two writers treat absent values
 * differently: the test request leaves the key out, while the answer row keeps it with a null.
 */
#include "model/math_workout/request/math_workout_requests.h"

#include <QJsonArray>

namespace {
// A default QJsonValue is null, so the key is still written when the text is absent.
QJsonValue requestTextOrNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }
QString shownOrNull(const std::optional<QString> &text) { return text ? *text : QStringLiteral("null"); }
} // namespace

// The insert order is the order sent, so a new key's position matters. gameMode is not written; it
// shows up only in toString().
OrderedJsonObject TestRequestModel::toJson() const
{
    OrderedJsonObject json;
    if (userId) json.insert(QStringLiteral("userId"), *userId);
    json.insert(QStringLiteral("operation"), QJsonArray::fromStringList(operation));
    json.insert(QStringLiteral("no_of_questions"), noOfQuestions);
    json.insert(QStringLiteral("difficulty"), difficulty);
    if (time) json.insert(QStringLiteral("time"), *time);
    if (numberRange) json.insert(QStringLiteral("no_range"), QJsonArray::fromStringList(*numberRange));
    // Every request of this client wants the answers, to judge them locally.
    json.insert(QStringLiteral("include_answers"), true);
    return json;
}

QString TestRequestModel::toString() const
{
    const auto list = [](const QStringList &items) { return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']'); };
    return QStringLiteral("TestRequestModel{userId: ") + shownOrNull(userId) + QStringLiteral(", operation: ")
        + list(operation) + QStringLiteral(", noOfQuestions: ") + noOfQuestions + QStringLiteral(", gameMode: ")
        + shownOrNull(gameMode) + QStringLiteral(", difficulty: ") + difficulty + QStringLiteral(", time: ") + shownOrNull(time)
        + QStringLiteral(", numberRange: ") + (numberRange ? list(*numberRange) : QStringLiteral("null"))
        + QStringLiteral(", exponent: null, multiplicationTable: null, includeAnswers: ")
        + (includeAnswers ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('}');
}

// questionText and timeTaken may be null; the other three are always strings, and an empty
// selectedAnswer is sent as an empty string.
OrderedJsonObject SubmitAnswerRequestModel::toJson() const
{
    OrderedJsonObject json;
    json.insert(QStringLiteral("question_id"), questionId);
    json.insert(QStringLiteral("question_text"), requestTextOrNull(questionText));
    json.insert(QStringLiteral("selected_answer"), selectedAnswer);
    json.insert(QStringLiteral("correct_answer"), correctAnswer);
    json.insert(QStringLiteral("time_taken"), requestTextOrNull(timeTaken));
    return json;
}
