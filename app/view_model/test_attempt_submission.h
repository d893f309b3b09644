#pragma once

#include "utils/json/ordered_json.h"
#include "view_model/test_submission.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The submission of a finished attempt, shared by both test layouts.
//
// An attempt must reach the service exactly once and never be lost on the
// way. So the final body is written to the device before it is sent and is
// forgotten only once the service answered 201; the paused record on the
// service and the resume memo go at that point too, not before. When a body is
// still on the device (the reply was lost, the program was killed or quit
// after a failure), the service's attempt count tells whether the earlier send
// was recorded after all; only when it was not is the body sent again.
class TestAttemptSubmission {
public:
    // --- The body, built from the attempt as it stands
    static QList<OrderedJsonObject> answeredRows(const GetTestSeriesQuestionListMongoResponse &model);
    static QList<OrderedJsonObject> notAnsweredRows(const GetTestSeriesQuestionListMongoResponse &model);
    static QList<OrderedJsonObject> savedRows(const GetTestSeriesQuestionListMongoResponse &model);
    static QStringList sectionNames(const GetTestSeriesQuestionListMongoResponse &model);
    static int answeredCount(const GetTestSeriesQuestionListMongoResponse &model);
    // The first section's series time in seconds, and the sum of every
    // question's time (entered sections or not).
    static qint64 seriesSeconds(const GetTestSeriesQuestionListMongoResponse &model);
    static qint64 spentSeconds(const GetTestSeriesQuestionListMongoResponse &model);
    static std::optional<QString> zoneIdForSubmit(const std::optional<QString> &batchId,
                                                  const std::optional<QString> &courseId,
                                                  const std::optional<QString> &packageId, const QString &testId,
                                                  const QString &testType);
    static OrderedJsonObject body(const TestSubmitRequest &request, const QString &userId);

    // --- What is kept on the device until the service has the attempt
    struct Pending {
        QByteArray body;           // the JSON text as sent
        qint64 attemptsBefore = -1; // the service's attempt count before the first send; -1 unknown
        QString attemptToken;
    };
    static QString pendingKey(const TestSubmitRequest &request, const QString &userId);
    // What every kept body's key starts with; each key names its user.
    static QString pendingKeyPrefix();
    static std::optional<Pending> pending(const QString &key);
    static bool hasPending(const TestSubmitRequest &request);

    // The installed submission: "back_to_list" once the service holds the
    // attempt, "" when it does not (a toast said why; the body stays kept).
    static QCoro::Task<QString> submit(TestSubmitRequest request);
    // Sends the body kept from an earlier run, unless it was recorded then.
    static QCoro::Task<QString> submitPending(TestSubmitRequest request);

private:
    static QCoro::Task<QString> send(TestSubmitRequest request, bool rebuild);
};
