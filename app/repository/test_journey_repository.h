#pragma once

#include "response/test_journey/test_journey_models.h"
#include "response/test_result/test_result_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

class ApiManager;

// The test journeys' one client of the service. Each journey page makes its
// own; the last result of every journey is kept for the process, so a page
// opened again shows it at once while it fetches a fresh one. A successful
// fetch overwrites its entry, a failed one leaves it.
//
// The kept journeys belong to the signed-in student: sign-out empties them,
// and a fetch still in flight at sign-out no longer writes its entry.
//
// Failures are ApiStatusException (the HTTP status, or the envelope's
// `state` and `msg` when `data` is not an object); an envelope whose `state`
// is not an integer fails with json::JsonTypeError.
class TestJourneyRepository {
public:
    explicit TestJourneyRepository(ApiManager &api);

    QCoro::Task<TestJourneys> getJourneys();
    QCoro::Task<SeriesJourney> getSeriesJourney(QString packageId);
    // With a board (even the empty one) the request names it.
    QCoro::Task<SeriesJourney> getPracticeJourney(JourneyScreenKind kind, std::optional<QString> board);
    QCoro::Task<MentorNoteResult> getJourneysNote();

    static std::optional<TestJourneys> lastJourneys();
    static std::optional<SeriesJourney> cachedJourney(const QString &packageId);
    static std::optional<SeriesJourney> cachedPracticeJourney(JourneyScreenKind kind,
                                                              const std::optional<QString> &board);
    // An absent board and the empty board share one entry.
    static QString practiceKey(JourneyScreenKind kind, const std::optional<QString> &board);

private:
    QCoro::Task<QJsonObject> get(QString path);

    ApiManager &m_api;
};
