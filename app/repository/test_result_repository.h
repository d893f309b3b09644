#pragma once

#include "response/test_result/test_result_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The service's result and analysis reads of one attempt, and the attempt
// PDF job. Ids go into paths as single segments. Plain reads fail with the
// client's text failure; the cohort, mentor-note and PDF-request calls keep
// the HTTP status (ApiStatusException). A malformed record fails with
// json::JsonTypeError. Nothing is cached.
class TestResultRepository {
public:
    static TestResultRepository &getInstance();

    // None for an empty reply or a state other than 200.
    QCoro::Task<std::optional<GetUserTestDetailsResponse>> getUserTestDetails(QString seriesId);
    QCoro::Task<std::optional<GetTestUserResultListResponse>> getTestUserResult(int attempt, QString seriesId,
                                                                                QString userId);
    QCoro::Task<std::optional<GetTestUserRankDataResponse>> getTestUserRankData(int attempt, QString seriesId,
                                                                               QString userId);
    QCoro::Task<std::optional<GetTestUserRankDataResponse>> getTestUserRankDataByZone(int attempt, QString seriesId,
                                                                                     QString userId, QString zoneId);
    QCoro::Task<std::optional<GetTestTopperListResponse>> getTestTopperList(int page, QString seriesId);
    QCoro::Task<std::optional<GetTestTopperListResponse>> getTestTopperListByZone(int page, QString seriesId,
                                                                                 QString zoneId);
    QCoro::Task<std::optional<GetTestUserStrengthsWeaknessesResponse>>
    getTestUserStrengthsWeaknesses(int attempt, QString seriesId, QString userId);
    // Read from `data` when it is an object; none otherwise.
    QCoro::Task<std::optional<CohortStats>> getCohortStats(int attempt, QString seriesId,
                                                           std::optional<QString> zoneId);
    // A result without a note, not pending, when `data` is not an object.
    QCoro::Task<MentorNoteResult> getAttemptMentorNote(int attempt, QString seriesId);
    QCoro::Task<RankingZones> getPackageZones(QString packageId);

    // --- The attempt PDF job
    // A reply whose `state` is an integer other than 200 fails with that
    // status and the reply's message.
    QCoro::Task<std::optional<UserPdfResult>> getAttemptPdfState(QString seriesId);
    QCoro::Task<UserPdfResult> requestAttemptPdf(std::optional<int> attempt,
                                                 std::optional<QList<PdfQuestionGroup>> groups, QString languageCode,
                                                 bool regenerate, QString seriesId);
    QCoro::Task<std::optional<QString>> getAttemptPdfQueueMessage();

    // The topper page query: {page, limit 20}.
    static QVariantMap _toppersPage(int page);
    // The PDF request body as sent (members in their order).
    static QByteArray attemptPdfBody(std::optional<int> attempt, const std::optional<QList<PdfQuestionGroup>> &groups,
                                     const QString &languageCode, bool regenerate, const QString &seriesId);

private:
    TestResultRepository() = default;
};
