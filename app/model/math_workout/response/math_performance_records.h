/*
 * Declares the tree of records for the math performance report, from the response envelope down to
 * single daily rows. Each record reads itself with a static fromJson and writes itself with
 * toJson, delegating to the records it holds by value. The readers fill the fields by position, so
 * adding, removing or reordering a field means changing the matching fromJson in the same step.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The performance report of the math games. Every key is required; whole
// fields take any number cut toward zero, real fields any number, dates an
// ISO-8601 date or date-time. Anything else fails the whole report. These
// Topic and Summary records are the math games' own.
namespace math_performance {

// Used for the current day and, in Performance, for the week as well.
struct Today {
    qint64 attemptedQuestions = 0;
    double accuracyPercentage = 0;
    double avgTimeSeconds = 0;
    static Today fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Performance {
    Today today;
    Today weekly;
    static Performance fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct ModePerformance {
    qint64 quizAttempts = 0;
    qint64 oneVOneBattleAttempts = 0;
    // Whole percent with the fraction dropped on reading, unlike the double percentages of the
    // other records.
    qint64 quizPercentage = 0;
    qint64 oneVOneBattlePercentage = 0;
    static ModePerformance fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The five counts have the same type and are filled by position, so swapping two of them here
// would compile and silently exchange their values. No sum is checked, such as correct, wrong and
// skipped against the total.
struct Summary {
    qint64 totalQuestions = 0;
    qint64 attemptedQuestions = 0;
    qint64 correctAnswers = 0;
    qint64 wrongAnswers = 0;
    qint64 skippedAnswers = 0;
    double accuracyPercentage = 0;
    double avgTimeSeconds = 0;
    static Summary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Topic {
    QString module;
    QString label;
    // Nested only in C++; in JSON the figures stand directly in the topic's object.
    Summary counts; // the same seven figures as a period's summary
    // Comes from the key "percentage" and is separate from counts.accuracyPercentage.
    double percentage = 0;
    static Topic fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TopicWisePercentage {
    QString module;
    QString label;
    double percentage = 0;
    static TopicWisePercentage fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Both lists carry module and label, but nothing ties their entries together; match them by those
// texts and not by index.
struct ModuleWiseStats {
    QList<Topic> topics;
    QList<TopicWisePercentage> topicWisePercentage;
    qint64 oneVOneBattlePercentage = 0;
    static ModuleWiseStats fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Daily {
    // Written back with milliseconds, even if it was read from a bare date.
    QDateTime date;
    qint64 attemptedQuestions = 0;
    double accuracyPercentage = 0;
    double avgTimeSeconds = 0;
    qint64 totalDurationPracticedSeconds = 0;
    static Daily fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct AccuracyOverTime {
    QDateTime date;
    double accuracyPercentage = 0;
    static AccuracyOverTime fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct QuestionsAttemptedPerDay {
    QDateTime date;
    qint64 attemptedQuestions = 0;
    static QuestionsAttemptedPerDay fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TotalDurationPracticedPerDay {
    QDateTime date;
    qint64 totalDurationPracticedSeconds = 0;
    static TotalDurationPracticedPerDay fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct AvgTimeTakenPerQuestionInModule {
    QString module;
    QString label;
    double avgTimeSeconds = 0;
    static AvgTimeTakenPerQuestionInModule fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Each list may be empty, but its key must be present.
struct PerformanceOverTime {
    QList<Daily> daily;
    QList<AccuracyOverTime> accuracyOverTime;
    QList<QuestionsAttemptedPerDay> questionsAttemptedPerDay;
    QList<TotalDurationPracticedPerDay> totalDurationPracticedPerDay;
    QList<AvgTimeTakenPerQuestionInModule> avgTimeTakenPerQuestionInModule;
    static PerformanceOverTime fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct RangeModel {
    QDateTime fromDate;
    QDateTime toDate;
    Summary summary;
    ModuleWiseStats moduleWiseStats;
    PerformanceOverTime performanceOverTime;
    static RangeModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Each period is a full RangeModel with its own summary, topics and lists; nothing is shared
// between them.
struct Ranges {
    RangeModel oneWeek;
    RangeModel oneMonth;
    RangeModel sixMonths;
    RangeModel oneYear;
    static Ranges fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct PerformanceDataModel {
    Performance performance;
    ModePerformance modePerformance;
    Ranges ranges;
    static PerformanceDataModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

} // namespace math_performance

// The envelope stays outside the namespace, while its payload lives inside. The zero and empty
// defaults are those of an object built without fromJson.
struct PerformanceResponseModel {
    qint64 state = 0;
    QString message;
    math_performance::PerformanceDataModel data;
    static PerformanceResponseModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
