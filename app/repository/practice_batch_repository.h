#pragma once

#include "network/cancel_token.h"
#include "response/course_content/class_records.h"
#include "response/practice/practice_batch_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The study plans and daily test series of the service: the two lists, a
// plan's day, a daily test period's page, and a plan PDF's short-lived link.
//
// An answer that says "nothing here" (state 200, an empty list) is an empty
// list; any other state fails with the service's message, so a screen never
// shows a failure as "will be added soon".
class PracticeBatchRepository {
public:
    static PracticeBatchRepository &getInstance();

    // Daily test series are read this many to a page.
    static constexpr int dailyMockPageSize = 100;
    // A daily test period's tests come this many to a page.
    static constexpr int scheduleTabPageSize = 10;

    QCoro::Task<QList<PracticeBatchListItem>> getPracticeBatchList(int limit, QString userId,
                                                                   std::optional<CancelToken> token = std::nullopt);
    // Every page of the student's daily test series.
    QCoro::Task<QList<PracticeBatchListItem>> getDailyMockList(QString userId,
                                                               std::optional<CancelToken> token = std::nullopt);
    QCoro::Task<QList<PracticeBatchScheduleListItem>> getPracticeBatchSchedule(QString practiceBatchId, QDate day,
                                                                               QString userId,
                                                                               std::optional<CancelToken> token = std::nullopt);
    // `tab` is "upcoming", "today" or "previous"; pages count from 1.
    QCoro::Task<DailyMockSchedulePage> getDailyMockScheduleTab(QString dailyMockId, int page, QString tab,
                                                               QDateTime moment, QString userId,
                                                               std::optional<CancelToken> token = std::nullopt);
    // Fails with ApiStatusException: the service's message, or "PDF is not
    // available right now" when an answer without an address has none.
    QCoro::Task<PdfAccessData> getPdfAccessUrl(QString practiceBatchId, QString pdfId);

    // One page (from 1) of the leaderboard of a study plan or, with `dailyMock`,
    // of a daily test series; 20 students a page, ranked by score.
    QCoro::Task<ProductLeaderboardData> getProductLeaderboard(CancelToken token, int page, QString productId,
                                                              bool dailyMock, std::optional<QString> userId);
    static constexpr int leaderboardPageSize = 20;

    // A daily test entry with one date or none gets the other (or now, in
    // local time) in its place, as the list shows them.
    static QJsonObject withDates(QJsonObject entry, const QDateTime &now);

private:
    PracticeBatchRepository() = default;
};
