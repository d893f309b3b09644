/*
 * Holds plain value records, each built by its own static fromJson and nested as response, data
 * and items. A std::optional member keeps "not sent" apart from a real value such as 0, while a
 * plain member either has a fallback or is demanded by its reader.
 */
#pragma once

#include "response/test_series/test_question_models.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A course's tests grouped by topic, the student's progress in a course, and
// the replies to completion marks and enrolment.

struct SeriesSectionDetail {
    QString sectionId;
    QString sectionName;
    qint64 sectionTime = 0;
    double negativeMarks = 0;
    double positiveMarks = 0;
    qint64 totalQues = 0;
    static SeriesSectionDetail fromJson(const QJsonObject &json);
};

struct SeriesItem {
    QString id;
    QString name;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    // Both tags arrive here already translated by the reader, so a sent text "0" is seen as
    // "Misc".
    std::optional<QString> customTagOne;
    std::optional<QString> customTagTwo;
    QString seriesId = QStringLiteral("0");
    std::optional<QString> seriesName;
    std::optional<QString> mainTab;
    // A number and not a bool; none means that the key was missing or null.
    std::optional<qint64> isAttempted;
    bool isPause = false;
    qint64 attemptedCount = 0;
    // Kept as text while attemptedCount is a number, so comparing the two needs a conversion
    // first.
    QString maxAttemptedLimit = QStringLiteral("1");
    QString categoryId = QStringLiteral("0");
    QList<SeriesSectionDetail> sectionDetails;
    QString sectionName;
    TestPattern pattern = TestPattern::old;
    static SeriesItem fromJson(const QJsonObject &json);
};

struct TopicWiseSeriesList {
    QList<SeriesItem> series;
    QString name = QStringLiteral("All");
    static TopicWiseSeriesList fromJson(const QJsonObject &json);
};

struct SeriesListData {
    QList<TopicWiseSeriesList> topics; // required
    qint64 totalSeries = 0;
    static SeriesListData fromJson(const QJsonObject &json);
};

struct SeriesListResponse {
    std::optional<SeriesListData> data;
    qint64 state = 0;
    QString msg;
    static SeriesListResponse fromJson(const QJsonObject &json);
};

// Only the three optional members may be missing from the answer. The other four keys are
// required, so their initial values are seen only in a record built in code.
struct CourseBatchData {
    double watchTime = 0;
    qint64 progressPercentage = 0;
    std::optional<QString> progressText;
    std::optional<qint64> completed;
    std::optional<qint64> total;
    double batchRank = 0;
    QString level;
    static CourseBatchData fromJson(const QJsonObject &json);
    // The seven keys in order; absent values as null.
    QByteArray toJson() const;
};

struct CourseBatchStats {
    qint64 state = 0;
    QString msg;
    std::optional<CourseBatchData> data;
    static CourseBatchStats fromJson(const QJsonObject &json);
};

struct CourseEnrollment {
    bool isEnrolled = false;
    static CourseEnrollment fromJson(const QJsonObject &json);
};

struct CourseEnrollResponse {
    // Stays none when the key is missing, unlike the plain state of SeriesListResponse;
    // course_json::isSuccess takes none as no success.
    std::optional<qint64> state;
    std::optional<CourseEnrollment> data;
    std::optional<QString> message;
    static CourseEnrollResponse fromJson(const QJsonObject &json);
};

struct ManualCompleteData {
    bool manualCompleted = false;
    static ManualCompleteData fromJson(const QJsonObject &json);
};

struct ManualCompleteResponse {
    // Not optional: a reply without a data object throws, so a parsed response has a real
    // completion value.
    ManualCompleteData data;
    static ManualCompleteResponse fromJson(const QJsonObject &json);
};
