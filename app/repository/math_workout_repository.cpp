#include "repository/math_workout_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonDocument>

namespace {
int g_mathProgressRevision = 0;

QString mathUser() { return MyDevice::userId().value_or(QString()); }

QJsonObject mathAnswerObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw json::JsonTypeError(QStringLiteral("FormatException: ") + error.errorString());
    if (!document.isObject()) throw json::JsonTypeError(QStringLiteral("the answer is not a JSON object"));
    return document.object();
}
} // namespace

MathWorkoutRepository::MathWorkoutRepository() : MathWorkoutRepository(ApiManager::getInstance()) {}
MathWorkoutRepository::MathWorkoutRepository(ApiManager &api) : m_api(&api) {}

int MathWorkoutRepository::mathProgressRevision() { return g_mathProgressRevision; }
void MathWorkoutRepository::raiseMathProgressRevision() { ++g_mathProgressRevision; }

QString MathWorkoutRepository::submitPath(const QString &userId)
{
    return QStringLiteral("game/") + ApiMethods::segment(userId) + QStringLiteral("/submit-answers");
}

QString MathWorkoutRepository::historyPath(const QString &userId, const QString &topic)
{
    QString name = topic;
    name.replace(QStringLiteral(" & "), QStringLiteral("_"));
    return QStringLiteral("games/") + ApiMethods::segment(userId) + QStringLiteral("/result-history/")
        + ApiMethods::segment(name);
}

QByteArray MathWorkoutRepository::submitBody(const TestRequestModel &request,
                                             const QList<SubmitAnswerRequestModel> &answers)
{
    QList<OrderedJsonObject> rows;
    rows.reserve(answers.size());
    for (const SubmitAnswerRequestModel &answer : answers) rows.append(answer.toJson());
    OrderedJsonObject body;
    body.insert(QStringLiteral("test_request_model"), request.toJson());
    body.insert(QStringLiteral("answers"), rows);
    return body.toJson();
}

QCoro::Task<QuestionAnswersModel> MathWorkoutRepository::postForQuestions(QString path, TestRequestModel request)
{
    const QByteArray text = co_await m_api->hostPostText(ApiHost::mathWorkout, path, request.toJson().toJson());
    co_return QuestionAnswersModel::fromJsonText(text);
}

QCoro::Task<QuestionAnswersModel> MathWorkoutRepository::fetchGameQuestions(TestRequestModel request)
{
    return postForQuestions(QStringLiteral("game/questions"), std::move(request));
}

QCoro::Task<QuestionAnswersModel> MathWorkoutRepository::fetchArithmeticMemoryGameQuestions(TestRequestModel request)
{
    return postForQuestions(QStringLiteral("game/arithmetic-memory/questions"), std::move(request));
}

QCoro::Task<SubmitAnswerModel> MathWorkoutRepository::submitGameAnswers(TestRequestModel request,
                                                                        QList<SubmitAnswerRequestModel> answers)
{
    // A dropped connection must not hand the service the same round twice.
    const QByteArray text = co_await m_api->hostPostText(ApiHost::mathWorkout, submitPath(mathUser()),
                                                         submitBody(request, answers), ReadOptions{.noResend = true});
    raiseMathProgressRevision();
    co_return SubmitAnswerModel::fromJson(mathAnswerObject(text));
}

QCoro::Task<SubmitAnswerResponseModel> MathWorkoutRepository::fetchResultHistory(QStringList operations, int page)
{
    GetOptions options;
    options.queryParams = {{QStringLiteral("page"), page}, {QStringLiteral("limit"), historyPageSize}};
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, historyPath(mathUser(), operations.value(0)), options);
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the history page is not a JSON object"));
    co_return SubmitAnswerResponseModel::fromJson(answer.toObject());
}
