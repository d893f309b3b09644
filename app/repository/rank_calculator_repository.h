#pragma once

#include "response/rank/rank_records.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <optional>

// The exam-score endpoints: the offered exams and their forms, the
// evaluation of a response-sheet link, the standings and statistics of an
// evaluated sheet, top tens, a topper's sections and the score card. Every
// call keeps the service's status on failure (ApiStatusException); bodies are
// sent with their keys in the order the service reads them. No state.
class RankCalculatorRepository {
public:
    virtual ~RankCalculatorRepository() = default;

    virtual QCoro::Task<QList<RankExam>> exams();
    virtual QCoro::Task<RankExamForm> examForm(RankExam exam);
    virtual QCoro::Task<RankEvaluation> evaluate(RankCategory category, RankExam exam,
                                                 std::optional<RankOption> horizontal,
                                                 std::optional<RankOption> language, std::optional<RankOption> trade,
                                                 QString link, std::optional<RankOption> zone);
    // The exam rank is required; every other part is left out when it fails.
    virtual QCoro::Task<RankResult> loadResult(RankSaved saved, bool hasZone);
    virtual QCoro::Task<QList<RankTopperRow>> topTen(RankSaved saved, RankGroup group);
    virtual QCoro::Task<QList<RankTopperSection>> topperSections(QString examId, QString topperId);
    // The PDF's bytes, decoded from the `data:` address the service answers.
    virtual QCoro::Task<QByteArray> scoreCard(RankCategory category, RankStanding overall, RankSaved saved,
                                              std::optional<RankOption> zone, std::optional<RankStanding> zoneStanding);

    // The body of the score card request, keys in the service's order.
    static QByteArray scoreCardBody(RankCategory category, const RankStanding &overall, const RankSaved &saved,
                                    const std::optional<RankOption> &zone,
                                    const std::optional<RankStanding> &zoneStanding);
    static QByteArray evaluateBody(RankCategory category, const std::optional<RankOption> &horizontal,
                                   const std::optional<RankOption> &language, const std::optional<RankOption> &trade,
                                   const QString &link, const std::optional<RankOption> &zone);
};
