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
// way. So what is sent is written to the device first, with the service's
// attempt count read just before; when a send's fate is unknown (the reply was
// lost, the program was killed or quit after a failure) a later count above
// that one says it was recorded after all, and only when it was not does the
// attempt go again, rebuilt from its latest copy. Nothing is ever sent without
// a count to judge it by. Once recorded, the attempt stays on the device marked
// as submitted until the service confirmed the deletion of its paused record,
// so a killed program never resumes or sends it again. One send runs at a time
// per attempt, whichever button started it.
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
        QByteArray body;           // the JSON text last sent
        qint64 attemptsBefore = -1; // the service's attempt count before the first send; -1 unknown
        QString attemptToken;
        // The service recorded it: never sent again, and not resumed while
        // its paused record may still be on file (until `settled`).
        bool submitted = false;
        bool settled = false;
    };
    static QString pendingKey(const TestSubmitRequest &request, const QString &userId);
    // What every kept body's key starts with; each key names its user.
    static QString pendingKeyPrefix();
    static std::optional<Pending> pending(const QString &key);
    // A finished attempt the service may not hold yet (not one it recorded).
    static bool hasPending(const TestSubmitRequest &request);
    // The service recorded this test's last attempt, and its paused record may
    // still be on file: it must not be resumed.
    static bool isSubmitted(const TestSubmitRequest &request);
    // Tries again to delete the paused record of a recorded attempt; once the
    // service confirmed it, only the fact that it was recorded stays.
    static QCoro::Task<> settleSubmitted(TestSubmitRequest request);
    // The service now holds a pause of a later attempt: a recorded one is
    // done with.
    static void pauseSaved(const TestSubmitRequest &request);
    // Ends when no deletion of this test's paused record is on its way: a
    // pause must not be saved before one lands, or it would delete the pause.
    static QCoro::Task<> pausedRecordDeletions(TestSubmitRequest request);
    // What the student is told when the service holds the attempt as it was
    // before later changes.
    static QString earlierVersionRecorded();
    // Forgets the sends and deletions in flight (tests: a send left hanging by one test's
    // service must not hold the next test's).
    static void resetForTest();

    // The installed submission: "back_to_list" once the service holds the
    // attempt, "" when it does not (a toast said why; the body stays kept).
    static QCoro::Task<QString> submit(TestSubmitRequest request);
    // Sends the attempt kept from an earlier run, unless it was recorded then:
    // rebuilt from the request when `onScreen` (the screen resumed that
    // attempt from its latest copy), else the body sent before.
    static QCoro::Task<QString> submitPending(TestSubmitRequest request, bool onScreen);

private:
    static QCoro::Task<QString> send(TestSubmitRequest request, bool rebuild, bool onlyKept);
    static QCoro::Task<QString> sendOnce(TestSubmitRequest request, bool rebuild, bool onlyKept);
};
