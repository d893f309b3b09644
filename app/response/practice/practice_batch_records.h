#pragma once

#include "core/router/route_arg_types.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A tag shown on a study-plan card.
struct PracticeBatchTag {
    QString text;
    QString textColor;

    // Throws json::JsonTypeError when either text is missing or not text.
    static PracticeBatchTag fromJson(const QJsonObject &json);
};

// One study plan or daily test series ("daily-mock") of the lists; held by
// reference, so the one mutable flag is seen everywhere the item is.
struct PracticeBatchListItem {
    QString type;
    QString practiceBatchId;
    QString image;
    QString practiceBatchName;
    QString practiceBatchShortDescription;
    QString practiceBatchDescription;
    QList<PracticeBatchTag> practiceBatchTags;
    QDateTime startDate;
    QDateTime endDate;
    qint64 pdfCount = 0;
    std::optional<QString> pdfUrl;
    mutable bool isExpanded = false;

    // Throws json::JsonTypeError for a missing required value (id, name,
    // dates), a value of the wrong kind or a date that is not ISO-8601.
    static PracticeBatchListItem fromJson(const QJsonObject &json);
};

// What one entry of a plan's day or of a daily test period is.
enum class BatchItemType { practice_batch_pdf, practice_batch_test, practice_batch_class, daily_mock_test, unk };

// How an entry opens: its video, its PDF, or its test with the student's
// attempts so far.
struct BatchItemMetadata {
    BatchItemType type = BatchItemType::unk;
    std::optional<QString> url;
    QString pdfId;
    bool allowDownload = false;
    std::optional<QString> seriesId;
    std::optional<QString> packageId;
    bool isPause = false;
    QString maxAttemptedLimit = QStringLiteral("0");
    QString attemptedCount = QStringLiteral("0");
    bool isLive = false;
    std::optional<QDateTime> resultsOpenAt;
    TestPattern pattern = TestPattern::old;

    bool isTest() const { return type == BatchItemType::practice_batch_test || type == BatchItemType::daily_mock_test; }

    // The service sends these flags as booleans, numbers or texts: true,
    // a number other than 0, "1" or "true" in any case; anything else is false.
    static bool lenientFlag(const QJsonValue &value);
    static BatchItemType typeFrom(const QJsonValue &value);
    static BatchItemMetadata fromJson(const QJsonObject &json);
};

// One class, PDF or test of a plan's day or of a daily test period.
struct PracticeBatchScheduleListItem {
    QString id;
    QString title;
    QString description;
    QString buttonText;
    QString subjectTag;
    QString image;
    bool isComplete = false;
    BatchItemMetadata metadata;
    std::optional<QDateTime> scheduledOn;
    std::optional<qint64> dayOfPlan;

    // Throws json::JsonTypeError for a missing or mistyped required value.
    static PracticeBatchScheduleListItem fromJson(const QJsonObject &json);
};

// One page of a daily test period.
struct DailyMockSchedulePage {
    bool hasMore = false;
    QList<PracticeBatchScheduleListItem> items;
    qint64 total = 0;

    // Elements of `data` that are not objects are skipped; an unreadable
    // object fails the page.
    static DailyMockSchedulePage fromJson(const QJsonObject &json);
};

// The envelope of the plan list and of a day's schedule: `state`, `msg` and
// the list under `data`, each element read by `read`.
struct PracticeBatchEnvelope {
    qint64 state = 0;
    QString msg;
    QJsonArray data;

    static PracticeBatchEnvelope fromJson(const QJsonObject &json);
};

// One ranked student of a study plan's or daily test series' leaderboard.
struct ProductLeaderboardEntry {
    qint64 rank = 0;
    std::optional<QString> userId;
    QString name;
    QString profilePic;
    std::optional<double> obtained;
    std::optional<double> totalMarks;
    std::optional<double> scorePct;
    std::optional<qint64> testsTaken;

    // Throws json::JsonTypeError for a value of the wrong kind.
    static ProductLeaderboardEntry fromJson(const QJsonObject &json);
};

// One page of a leaderboard, with the student's own row when the service
// knows it.
struct ProductLeaderboardData {
    QList<ProductLeaderboardEntry> entries;
    std::optional<ProductLeaderboardEntry> me;
    qint64 total = 0;
    bool hasMore = false;

    static ProductLeaderboardData fromJson(const QJsonObject &json);
};
