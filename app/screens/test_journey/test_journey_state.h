#pragma once

#include "response/test_journey/test_journey_models.h"
#include "response/test_result/test_result_records.h"

#include <QHashFunctions>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

enum class TestJourneyStatus { initial, loading, ready, error };
// The y value of the journey chart and of the hero figures.
enum class JourneyMetric { score, accuracy };
// The benchmarks a student compares with, in their fixed order.
enum class JourneyCompare { topper, average };
enum class JourneyGroup { full, sectional, chapter };
// The metric of the section and topic strength cards.
enum class JourneyStrengthMetric { marks, accuracy };

inline size_t qHash(JourneyCompare compare, size_t seed = 0) { return ::qHash(int(compare), seed); }

namespace journey_labels {
QString of(JourneyCompare compare); // "Topper", "Average"
QString of(JourneyGroup group);     // "Full length", "Sectional", "Chapter"
} // namespace journey_labels

// What the reader chose to see of a journey. Survives reloads; only the
// selection is dropped when the journey changed under it.
struct SeriesJourneyView {
    JourneyMetric metric = JourneyMetric::score;
    // Series keys hidden from the chart and the cards.
    QSet<QString> hidden;
    QSet<JourneyCompare> compare;
    // An index into the scoped tests, or in trend mode into the buckets.
    std::optional<int> selected;
    // None: every exam.
    std::optional<QSet<QString>> examIds;
    JourneyStrengthMetric sectionMetric = JourneyStrengthMetric::marks;
    JourneyStrengthMetric topicMetric = JourneyStrengthMetric::marks;
    // None lets the topic card choose.
    std::optional<QString> topicSubject;
    bool topicShowAll = false;

    // Topper, then average, each when switched on.
    QList<JourneyCompare> compareList() const;
    bool operator==(const SeriesJourneyView &) const = default;
};

struct TestJourneyState {
    TestJourneyStatus status = TestJourneyStatus::initial;
    // Only with `error`.
    QString errorMessage;
    std::optional<TestJourneys> journeys;
    std::optional<SeriesJourney> journey;
    SeriesJourneyView view;
    std::optional<MentorNote> note;
    // A board id picked on the journeys list; none: all boards.
    std::optional<QString> boardFilter;
    // Failed refreshes while data was on show; each rise is one message.
    int refreshFailures = 0;

    // The distinct boards of the list's cards, as (id, name), first seen first.
    QList<QPair<QString, QString>> boards() const;
    // The filter, when the list has two or more boards and one is it.
    std::optional<QString> activeBoardFilter() const;
    QList<JourneyCard> filteredCards() const;

    bool operator==(const TestJourneyState &other) const;
};
