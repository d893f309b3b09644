#pragma once

#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_performance_records.h"
#include "model/math_workout/response/math_settings_records.h"
#include "model/math_workout/response/math_workout_records.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ApiManager;

// Tells the screens that show progress that the revision below moved.
class MathProgressRevisionNotifier : public QObject {
    Q_OBJECT
signals:
    void changed(int revision);
};

// The speed-maths calls, on the math-workout host. That host never receives
// the main API's token (ApiManager's host calls drop it). No envelope is
// checked: each answer is read as its record, and a record that does not read
// fails the call. Failures take the shared client's text form.
class MathWorkoutRepository {
public:
    // The shared client, ApiManager::getInstance().
    MathWorkoutRepository();
    explicit MathWorkoutRepository(ApiManager &api);

    // POST "game/questions": the request as JSON text.
    QCoro::Task<QuestionAnswersModel> fetchGameQuestions(TestRequestModel request);
    // POST "game/arithmetic-memory/questions": the request as JSON text.
    QCoro::Task<QuestionAnswersModel> fetchArithmeticMemoryGameQuestions(TestRequestModel request);
    // POST "game/<user>/submit-answers". Raises mathProgressRevision() once the
    // service has answered, before the answer is read.
    QCoro::Task<SubmitAnswerModel> submitGameAnswers(TestRequestModel request, QList<SubmitAnswerRequestModel> answers);
    // POST "game-challenge/submit-answer": one battle's answers (`body` as the
    // battle wrote it). Raises mathProgressRevision() once the service has
    // answered. A reply that does not read, or whose state is not 200, fails
    // with the service's message or "Submission Failed".
    QCoro::Task<mathbattle::SubmitPVPResponse> submitBattleAnswers(QByteArray body);
    // GET "games/<user>/result-history/<topic>", page from 1, ten a page. The
    // topic is the first operation with " & " written "_", as the service
    // names its histories.
    QCoro::Task<SubmitAnswerResponseModel> fetchResultHistory(QStringList operations, int page);

    // GET "games/<user>/categories"; a null answer fails with "Empty response".
    QCoro::Task<GameCategoryResponseModel> fetchGamesTopic();
    // GET "game/<user>/game-settings".
    QCoro::Task<GameSettingsModel> fetchGameSettings();
    // POST "game/<user>/update-settings". Raises mathProgressRevision() once
    // the service has answered, before the answer is read.
    QCoro::Task<UpdateGameSettingsModel> updateSettings(QString difficulty, QString noOfQuestions, QStringList range);
    // GET "game/range-limits/<operation>" (the operation as the service names
    // it, one segment), query operations = the operation (null without one).
    QCoro::Task<DifficultyRangeResponse> fetchGameDifficultyLevelWise(std::optional<QString> operation);
    // GET "users/<user>/performance".
    QCoro::Task<PerformanceResponseModel> fetchPerformance();
    // GET "users/<user>/stats", one operations pair per operation.
    QCoro::Task<QList<GameStatsModel>> fetchGameStats(QStringList operations);

    static constexpr int historyPageSize = 10;

    // The process-wide count of answered submissions and settings updates;
    // screens that show progress reload when it differs from what they saw.
    static int mathProgressRevision();
    static void raiseMathProgressRevision();
    static MathProgressRevisionNotifier &mathProgressRevisionNotifier();

    // The path pieces, each id one encoded segment.
    static QString submitPath(const QString &userId);
    static QString historyPath(const QString &userId, const QString &topic);
    static QString rangeLimitsPath(const std::optional<QString> &operation);
    // The body of a submission, keys in the service's order.
    static QByteArray submitBody(const TestRequestModel &request, const QList<SubmitAnswerRequestModel> &answers);

private:
    QCoro::Task<QuestionAnswersModel> postForQuestions(QString path, TestRequestModel request);

    ApiManager *m_api;
};
