#pragma once

#include "response/test_journey/test_journey_models.h"
#include "screens/test_journey/test_journey_state.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class TestJourneyCubit;

// What the journey screens show beyond the raw records, computed on the
// client. Everything here is pure.

struct JourneyBucket {
    QString label; // "Mar" or "Wk 2"
    QList<SeriesJourneyTest> tests;
};

struct JourneyExamGroup {
    QString name; // the board, or "Other exams"
    QList<QPair<JourneyExam, int>> exams; // with their number of attempts
};

struct JourneyStrengthValue {
    double marks = 0;    // score as a percentage of the maximum
    double accuracy = 0; // a percentage
    bool operator==(const JourneyStrengthValue &) const = default;
};

struct JourneyStrength {
    QString name;
    JourneyStrengthValue you;
    std::optional<JourneyStrengthValue> topper;
    std::optional<JourneyStrengthValue> average;
    bool operator==(const JourneyStrength &) const = default;
};

using JourneyTopicMap = QList<QPair<QString, QList<JourneyStrength>>>;

// correct / (correct + wrong) as a percentage; 0 without answers.
double journeyAccuracy(const SeriesJourneyTest &test);
double journeyValueOf(const SeriesJourneyTest &test, JourneyMetric metric);
// The benchmark's figure; none when the attempt has no such benchmark.
std::optional<double> journeyValueFor(const SeriesJourneyTest &test, JourneyMetric metric, JourneyCompare compare);

// Trimmed, inner white space as one space, lower case.
QString journeyNameKey(const QString &name);
// Distinct keys: full mocks, PYQs, sectional then chapter series by subject.
QStringList journeyOrderSeries(const QStringList &keys);
QList<JourneyExamGroup> journeyExamGroups(const QList<JourneyExam> &exams, const QList<SeriesJourneyTest> &tests);
// Weeks from the first attempt, or calendar months when the attempts span more
// than 112 days. `now` stands in for the date when no attempt has one.
QList<JourneyBucket> journeyBuckets(const QList<SeriesJourneyTest> &tests, const QDateTime &now);
QList<JourneyStrength> journeySectionStrength(const QList<SeriesJourneyTest> &tests);
JourneyTopicMap journeyTopicStrength(const QList<JourneyTopicScore> &topics);
double journeyMean(const QList<double> &values);
// The attempt's (or its benchmark's) figure as a percentage.
std::optional<double> journeyPct(const SeriesJourneyTest &test, JourneyMetric metric,
                                 std::optional<JourneyCompare> compare = std::nullopt);
std::optional<double> journeyBenchMean(const QList<SeriesJourneyTest> &tests, JourneyCompare compare,
                                       const std::function<std::optional<double>(const JourneyBenchmark &)> &pick);
QString journeyNum(double value, int digits = 2);
// Indian digit grouping: 12,34,567.
QString journeyInt(qint64 value);
// "1h 2m", "4m 20s", "4m", "20s".
QString journeyTime(double seconds);
// The tests have more than one maximum: charts plot percentages.
bool journeyMixedMax(const QList<SeriesJourneyTest> &tests);
// The caption of the exam picker.
QString journeyExamLabel(const std::optional<QSet<QString>> &picked, const QList<JourneyExamGroup> &groups);
// Full mocks and PYQs; every test when there is none.
QList<SeriesJourneyTest> journeyHeadlineBase(const QList<SeriesJourneyTest> &tests);

// One journey under one set of view options, as its charts and cards read it.
// Values are worked out on first use and kept for the life of the scope.
class JourneyScope {
public:
    JourneyScope(TestJourneyCubit *cubit, SeriesJourney journey, SeriesJourneyView view, bool trend = false,
                 QDateTime now = QDateTime::currentDateTime());

    const SeriesJourney &journey() const { return m_journey; }
    const SeriesJourneyView &view() const { return m_view; }
    TestJourneyCubit *cubit() const { return m_cubit; }
    bool trend() const { return m_trend; }
    // The journey's tests of the picked exams, in journey order.
    const QList<SeriesJourneyTest> &tests() const { return m_tests; }
    const QStringList &seriesKeys() const { return m_seriesKeys; }

    const QList<SeriesJourneyTest> &visibleTests() const;
    const QList<JourneyBucket> &buckets() const;
    const QList<SeriesJourneyTest> &cardTests() const;
    const QList<JourneyStrength> &sectionStrength() const;
    const JourneyTopicMap &topicStrength() const;
    std::optional<int> topPercent() const;
    const QList<JourneyExamGroup> &examGroups() const;

    QList<JourneyCompare> compareList() const { return m_view.compareList(); }
    int doubled() const;
    std::optional<QString> selectionLabel() const;
    QStringList keysOf(JourneyGroup group) const;

private:
    TestJourneyCubit *m_cubit;
    SeriesJourney m_journey;
    SeriesJourneyView m_view;
    bool m_trend;
    QDateTime m_now;
    QList<SeriesJourneyTest> m_tests;
    QStringList m_seriesKeys;

    mutable std::optional<QList<SeriesJourneyTest>> m_visibleTests;
    mutable std::optional<QList<JourneyBucket>> m_buckets;
    mutable std::optional<QList<SeriesJourneyTest>> m_cardTests;
    mutable std::optional<QList<JourneyStrength>> m_sectionStrength;
    mutable std::optional<JourneyTopicMap> m_topicStrength;
    mutable std::optional<std::optional<int>> m_topPercent;
    mutable std::optional<QList<JourneyExamGroup>> m_examGroups;
};

// One line of a strength card: a bar that may be marked weak, or, when a
// comparison has a value, the student's bar against the benchmarks' bars.
struct JourneyStrengthLine {
    QString label;
    double value = 0;
    bool weak = false;
    // Empty: a plain bar row.
    QList<QPair<JourneyCompare, double>> others;
    bool compared = false;
    bool operator==(const JourneyStrengthLine &) const = default;
};
// The rows of a strength card in their order. Without `weakBelow` only the
// weakest of two or more rows is marked (the last of equal lowest values).
QList<JourneyStrengthLine> journeyStrengthRows(const QList<JourneyStrength> &rows, JourneyStrengthMetric metric,
                                               const QList<JourneyCompare> &compares,
                                               std::optional<double> weakBelow = std::nullopt);
// The difference pill of compare bars against exactly one benchmark:
// "=", or "+"/"−" and the formatted size; none with another count.
struct JourneyDifference {
    QString text;
    bool good = true;
};
std::optional<JourneyDifference> journeyDifference(double you, const QList<QPair<JourneyCompare, double>> &others,
                                                   bool lowerIsBetter,
                                                   const std::function<QString(double)> &format);
