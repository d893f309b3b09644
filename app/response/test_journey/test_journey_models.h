#pragma once

#include "core/router/route_arg_types.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The records of the test journeys: the journeys list, and the journey of one
// package or of one kind of practice. They are read leniently: a missing or
// odd value falls back to the empty text, 0, none or an empty list and never
// fails a load. Records compare by value over all their fields.

// The kind of an attempt; the order matters, the series keys follow it.
enum class JourneyTestType { mock, pyq, sectional, chapter };

namespace journey_types {
// "Full mock", "PYQ", "Sectional", "Chapter test".
QString label(JourneyTestType type);
// First match wins: the type key, then the format key, else chapter.
JourneyTestType fromKeys(const QString &typeKey, const std::optional<QString> &formatKey = std::nullopt);
} // namespace journey_types

// The texts of a practice journey's kind: the key the service knows the
// practice screen by, the name in the screen title and the start button of an
// empty journey.
namespace journey_kinds {
QString screen(JourneyScreenKind kind);
QString title(JourneyScreenKind kind);
QString startLabel(JourneyScreenKind kind);
} // namespace journey_kinds

enum class JourneyStatus { active, completed, justStarted };

// The topper's or the average student's result on the same test.
struct JourneyBenchmark {
    double score = 0;
    double accuracy = 0;
    std::optional<double> secPerQ;

    // None unless `value` is an object.
    static std::optional<JourneyBenchmark> maybe(const QJsonValue &value);
    bool operator==(const JourneyBenchmark &) const = default;
};

struct JourneySectionScore {
    QString name;
    double score = 0;
    double max = 0;
    int correct = 0;
    int wrong = 0;

    static JourneySectionScore fromJson(const QJsonObject &json);
    bool operator==(const JourneySectionScore &) const = default;
};

// One attempt.
struct SeriesJourneyTest {
    QString id;
    QString testId;
    QString name;
    JourneyTestType type = JourneyTestType::chapter;
    QString examId;
    std::optional<QString> poolId;
    QString packageName;
    std::optional<QString> subject;
    std::optional<QDateTime> takenAt; // local time
    double score = 0;
    double max = 0;
    int correct = 0;
    int wrong = 0;
    int skipped = 0;
    double timeCorrectSec = 0;
    double timeWrongSec = 0;
    double timeSkippedSec = 0;
    QList<JourneySectionScore> sections;
    std::optional<JourneyBenchmark> topper;
    std::optional<JourneyBenchmark> average;
    std::optional<double> percentile;

    static SeriesJourneyTest fromJson(const QJsonObject &json);
    bool operator==(const SeriesJourneyTest &) const = default;
};

struct JourneyTopicScore {
    QString examId;
    QString subject;
    QString topic;
    double score = 0;
    double max = 0;
    int correct = 0;
    int wrong = 0;

    static JourneyTopicScore fromJson(const QJsonObject &json);
    bool operator==(const JourneyTopicScore &) const = default;
};

struct JourneyExam {
    QString id;
    QString name;
    QString board; // the exam family, such as "SSC"

    static JourneyExam fromJson(const QJsonObject &json);
    bool operator==(const JourneyExam &) const = default;
};

// The attempts of one package, or of one kind of practice.
struct SeriesJourney {
    QString exam;
    QString name;
    QMap<JourneyTestType, int> totals;
    // One attempt per paper, earliest first.
    QList<SeriesJourneyTest> tests;
    QList<JourneyTopicScore> topics;
    QList<JourneyExam> exams;
    bool truncated = false;
    // The exam of every attempt dropped as a repeat of one paper.
    QStringList doubledExamIds;

    static SeriesJourney fromJson(const QJsonObject &json);
    int totalTests() const;
    // The band of candidates the mean percentile puts the student in: 1, 5,
    // 10, 25 or 50; none without percentiles or below the top half.
    static std::optional<int> topPercentOf(const QList<SeriesJourneyTest> &tests);
    bool operator==(const SeriesJourney &) const = default;
};

struct JourneyPackage {
    QString id;
    QString name;
    std::optional<QString> boardId;
    std::optional<QString> boardName;
    std::optional<QString> examId;
    std::optional<QString> examName;

    static JourneyPackage fromJson(const QJsonObject &json);
    bool operator==(const JourneyPackage &) const = default;
};

// One package journey on the journeys list.
struct JourneyCard {
    JourneyPackage package;
    JourneyStatus status = JourneyStatus::active;
    QList<double> scores;
    double maxScore = 0;
    std::optional<double> cutoff;
    qint64 testsDone = 0;
    qint64 testsTotal = 0;
    qint64 attempts = 0;
    double bestScore = 0;
    std::optional<qint64> bestRank;
    std::optional<qint64> cleared;
    std::optional<qint64> streak;

    static JourneyCard fromJson(const QJsonObject &json);
    bool operator==(const JourneyCard &) const = default;
};

struct TestJourneys {
    qint64 packages = 0;
    qint64 exams = 0;
    qint64 testsTaken = 0;
    qint64 attempts = 0;
    qint64 cleared = 0;
    std::optional<QDateTime> since;
    QList<JourneyCard> cards;

    static TestJourneys fromJson(const QJsonObject &json);
    bool operator==(const TestJourneys &) const = default;
};
