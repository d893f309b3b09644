#pragma once

#include "repository/test_journey_repository.h"
#include "screens/test_journey/test_journey_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <exception>
#include <functional>
#include <optional>

class Clock;

// The state holder of one journey page (the journeys list, the journey of a
// package or of one kind of practice). It shows the last result at once while
// a fresh one loads, turns failures into state (a failed refresh while data
// is on show only counts up `refreshFailures`), and keeps the reader's view
// options. Nothing is emitted once it is closed, and a state equal to the
// current one is not emitted again.
class TestJourneyCubit : public QObject {
    Q_OBJECT
public:
    static constexpr int noteRetryMs = 6000;

    TestJourneyCubit(TestJourneyRepository repository, Clock &clock, QObject *parent = nullptr);

    const TestJourneyState &state() const { return m_state; }
    bool isClosed() const { return m_closed; }
    void close() { m_closed = true; }

    // Loads the list, then the mentor's note.
    QCoro::Task<> loadJourneys();
    QCoro::Task<> loadJourney(QString packageId);
    QCoro::Task<> loadPracticeJourney(JourneyScreenKind kind, std::optional<QString> board);

    // The failure text of a journey load: the service's or the client's own
    // words, else "Couldn't load your journey.".
    static QString messageOf(std::exception_ptr error);

    // View options.
    void setExams(std::optional<QSet<QString>> examIds);
    void selectTest(std::optional<int> index);
    void toggleCompare(JourneyCompare compare);
    void setMetric(JourneyMetric metric);
    // Hides every key of the group unless one is hidden already; then shows them all.
    void toggleGroup(const QStringList &keys);
    void toggleSeries(const QString &key);
    void setSectionMetric(JourneyStrengthMetric metric);
    void setTopicMetric(JourneyStrengthMetric metric);
    void setTopicSubject(const QString &subject);
    void toggleTopicShowAll();
    void setBoardFilter(std::optional<QString> boardId);

signals:
    void stateChanged();

private:
    using JourneyFetch = std::function<QCoro::Task<SeriesJourney>()>;
    QCoro::Task<> loadOne(QString label, std::optional<SeriesJourney> cached, JourneyFetch fetch);
    QCoro::Task<> loadNote();
    QCoro::Task<> retryNote();
    void emitState(TestJourneyState next);
    void editView(const std::function<void(SeriesJourneyView &)> &edit);

    TestJourneyRepository m_repository;
    Clock &m_clock;
    TestJourneyState m_state;
    bool m_closed = false;
};
