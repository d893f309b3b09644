/*
 * Talks to the math-workout host: fetches questions, settings, topics and statistics, and submits
 * answers. Paths are built from the signed-in user's id, and replies are checked for their JSON
 * shape before a record reads them. Question and submission calls send finished JSON text and
 * parse raw reply text, while the others work with JSON values. Submissions and settings updates
 * also raise a process-wide revision and emit a signal, which tells progress screens that their
 * figures are out of date.
 */
#include "repository/math_workout_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace {
// Shared by all repository instances, so a submission through one is noticed by screens using
// another. It is a plain int without a lock, so reads and raises belong on one thread.
int g_mathProgressRevision = 0;

// Read anew for each request, so a change of user takes effect with the next call. Signed out
// gives the empty text.
QString mathUser() { return MyDevice::userId().value_or(QString()); }

QJsonObject mathAnswerObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Broken JSON and valid JSON of another kind, such as an array, both fail as JsonTypeError;
    // only the parse error carries the parser's own text.
    if (error.error != QJsonParseError::NoError)
        throw json::JsonTypeError(QStringLiteral("FormatException: ") + error.errorString());
    if (!document.isObject()) throw json::JsonTypeError(QStringLiteral("the answer is not a JSON object"));
    return document.object();
}
} // namespace

MathWorkoutRepository::MathWorkoutRepository() : MathWorkoutRepository(ApiManager::getInstance()) {}
// The client is borrowed, not owned, and must outlive this repository.
MathWorkoutRepository::MathWorkoutRepository(ApiManager &api) : m_api(&api) {}

int MathWorkoutRepository::mathProgressRevision() { return g_mathProgressRevision; }
void MathWorkoutRepository::raiseMathProgressRevision()
{
    // Counted up before the signal, so a directly connected slot that calls mathProgressRevision()
    // already sees the new number.
    ++g_mathProgressRevision;
    emit mathProgressRevisionNotifier().changed(g_mathProgressRevision);
}

MathProgressRevisionNotifier &MathWorkoutRepository::mathProgressRevisionNotifier()
{
    // Created on first use and kept until the process ends, so connections do not depend on the
    // life of a repository.
    static MathProgressRevisionNotifier notifier;
    return notifier;
}

QString MathWorkoutRepository::submitPath(const QString &userId)
{
    // The prefix here is "game/", while the history and category paths use "games/"; the two are
    // not interchangeable.
    return QStringLiteral("game/") + ApiMethods::segment(userId) + QStringLiteral("/submit-answers");
}

QString MathWorkoutRepository::historyPath(const QString &userId, const QString &topic)
{
    QString name = topic;
    // Must come before the encoding, which would turn the spaces and the ampersand into escapes
    // that no longer match. "Addition & Subtraction" becomes "Addition_Subtraction".
    name.replace(QStringLiteral(" & "), QStringLiteral("_"));
    return QStringLiteral("games/") + ApiMethods::segment(userId) + QStringLiteral("/result-history/")
        + ApiMethods::segment(name);
}

QString MathWorkoutRepository::rangeLimitsPath(const std::optional<QString> &operation)
{
    // Without an operation the path ends in its slash: "game/range-limits/".
    return QStringLiteral("game/range-limits/") + (operation ? ApiMethods::segment(*operation) : QString());
}

QByteArray MathWorkoutRepository::submitBody(const TestRequestModel &request,
                                             const QList<SubmitAnswerRequestModel> &answers)
{
    QList<OrderedJsonObject> rows;
    rows.reserve(answers.size());
    for (const SubmitAnswerRequestModel &answer : answers) rows.append(answer.toJson());
    // An ordered object is needed because QJsonObject sorts its keys and would put "answers"
    // before "test_request_model".
    OrderedJsonObject body;
    body.insert(QStringLiteral("test_request_model"), request.toJson());
    body.insert(QStringLiteral("answers"), rows);
    return body.toJson();
}

QCoro::Task<QuestionAnswersModel> MathWorkoutRepository::postForQuestions(QString path, TestRequestModel request)
{
    // The first toJson() builds the ordered object, the second writes it out as bytes.
    const QByteArray text = co_await m_api->hostPostTextRaw(ApiHost::mathWorkout, path, request.toJson().toJson());
    co_return QuestionAnswersModel::fromJsonText(text);
}

QCoro::Task<QuestionAnswersModel> MathWorkoutRepository::fetchGameQuestions(TestRequestModel request)
{
    // Not a coroutine itself: it hands on the task of postForQuestions, which takes path and
    // request by value and so keeps them alive while it waits.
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
    const QByteArray text = co_await m_api->hostPostTextRaw(ApiHost::mathWorkout, submitPath(mathUser()),
                                                         submitBody(request, answers), ReadOptions{.noResend = true});
    // Comes before the parse because the service may have counted the round even if its reply
    // cannot be read; the screens should reload in that case too. When the call itself throws,
    // this line is not reached and the revision stays.
    raiseMathProgressRevision();
    co_return SubmitAnswerModel::fromJson(mathAnswerObject(text));
}

QCoro::Task<mathbattle::SubmitPVPResponse> MathWorkoutRepository::submitBattleAnswers(QByteArray body)
{
    // A dropped connection must not hand the service the same answers twice.
    const QByteArray text = co_await m_api->hostPostTextRaw(
        ApiHost::mathWorkout, QStringLiteral("game-challenge/submit-answer"), body, ReadOptions{.noResend = true});
    raiseMathProgressRevision();
    // Checked before parsing, so that an empty or null reply fails with "Submission Failed" and
    // not with a JSON type error.
    if (text.trimmed().isEmpty() || text.trimmed() == "null") throw std::runtime_error("Submission Failed");
    const mathbattle::SubmitPVPResponse reply = mathbattle::SubmitPVPResponse::fromJson(mathAnswerObject(text));
    // The service says in `state` whether it kept the answers.
    if (reply.state != 200)
        throw std::runtime_error((reply.message.isEmpty() ? QStringLiteral("Submission Failed") : reply.message).toStdString());
    co_return reply;
}

QCoro::Task<SubmitAnswerResponseModel> MathWorkoutRepository::fetchResultHistory(QStringList operations, int page)
{
    GetOptions options;
    // The page is passed on as given, so page 3 with the limit of 10 asks for the third block of
    // ten results.
    options.queryParams = {{QStringLiteral("page"), page}, {QStringLiteral("limit"), historyPageSize}};
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, historyPath(mathUser(), operations.value(0)), options);
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the history page is not a JSON object"));
    co_return SubmitAnswerResponseModel::fromJson(answer.toObject());
}

namespace {
QJsonObject mathObjectOf(const QJsonValue &answer, const char *what)
{
    // Null and the empty text count as no answer and get their own message. Other shapes fail with
    // a type error that names the reply through `what`, such as "the topic list is not a JSON
    // object".
    if (answer.isNull() || (answer.isString() && answer.toString().isEmpty()))
        throw std::runtime_error("Empty response");
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the %1 is not a JSON object").arg(QLatin1String(what)));
    return answer.toObject();
}
} // namespace

QCoro::Task<GameCategoryResponseModel> MathWorkoutRepository::fetchGamesTopic()
{
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, QStringLiteral("games/") + ApiMethods::segment(mathUser()) + QStringLiteral("/categories"));
    co_return GameCategoryResponseModel::fromJson(mathObjectOf(answer, "topic list"));
}

QCoro::Task<GameSettingsModel> MathWorkoutRepository::fetchGameSettings()
{
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, QStringLiteral("game/") + ApiMethods::segment(mathUser()) + QStringLiteral("/game-settings"));
    // Checked directly and not through mathObjectOf, so a null answer here is a type error, not
    // "Empty response".
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the settings are not a JSON object"));
    co_return GameSettingsModel::fromJson(answer.toObject());
}

QCoro::Task<UpdateGameSettingsModel> MathWorkoutRepository::updateSettings(QString difficulty, QString noOfQuestions,
                                                                           QStringList range)
{
    // The question count travels as text and the range as an array of strings, just as the caller
    // passes them; nothing is converted or checked here.
    const QJsonObject body{{"difficulty", difficulty}, {"no_of_questions", noOfQuestions},
                           {"selected_no_range", QJsonArray::fromStringList(range)}};
    const QJsonValue answer = co_await m_api->hostPost(
        ApiHost::mathWorkout, QStringLiteral("game/") + ApiMethods::segment(mathUser()) + QStringLiteral("/update-settings"),
        body);
    // As with submissions, raised before the shape check, so an unreadable reply still makes
    // progress screens reload.
    raiseMathProgressRevision();
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the settings answer is not a JSON object"));
    co_return UpdateGameSettingsModel::fromJson(answer.toObject());
}

QCoro::Task<DifficultyRangeResponse> MathWorkoutRepository::fetchGameDifficultyLevelWise(std::optional<QString> operation)
{
    GetOptions options;
    // The operation goes out twice, in the path and in the query. Without one, the key stays in
    // the query with an invalid QVariant as its value.
    options.queryParams = {{QStringLiteral("operations"), operation ? QVariant(*operation) : QVariant()}};
    const QJsonValue answer = co_await m_api->hostGet(ApiHost::mathWorkout, rangeLimitsPath(operation), options);
    co_return DifficultyRangeResponse::fromJson(mathObjectOf(answer, "range limits"));
}

QCoro::Task<QList<GameStatsModel>> MathWorkoutRepository::fetchGameStats(QStringList operations)
{
    GetOptions options;
    options.queryParams = {{QStringLiteral("operations"), operations}};
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, QStringLiteral("users/") + ApiMethods::segment(mathUser()) + QStringLiteral("/stats"), options);
    if (!answer.isArray()) throw json::JsonTypeError(QStringLiteral("the stats are not a JSON array"));
    QList<GameStatsModel> stats;
    for (const QJsonValue &entry : answer.toArray()) {
        // One bad entry fails the whole call, so the caller never gets a partial list that looks
        // complete. An empty array is valid and gives an empty list.
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("a stats entry is not a JSON object"));
        stats << GameStatsModel::fromJson(entry.toObject());
    }
    co_return stats;
}

QCoro::Task<PerformanceResponseModel> MathWorkoutRepository::fetchPerformance()
{
    const QJsonValue answer = co_await m_api->hostGet(
        ApiHost::mathWorkout, QStringLiteral("users/") + ApiMethods::segment(mathUser()) + QStringLiteral("/performance"));
    // Stops a null or a list before fromJson, so the failure names the performance report.
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the performance report is not a JSON object"));
    co_return PerformanceResponseModel::fromJson(answer.toObject());
}

#include "moc_math_workout_repository.cpp"
