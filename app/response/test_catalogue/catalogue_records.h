#pragma once

#include "core/router/route_arg_types.h"
#include "response/test_series/package_records.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A category reference of a test: an object with `id`/`_id`, or a bare id.
struct MongoCategory {
    std::optional<QString> id;

    // None for null, numbers, lists and flags.
    static std::optional<MongoCategory> fromJsonValue(const QJsonValue &value);
};

// One test of a package, as the package test list delivers it.
struct MongoSeriesModel {
    std::optional<QString> id;
    std::optional<QString> seriesName;
    std::optional<QString> mainTab;
    std::optional<MongoCategory> category;
    std::optional<MongoCategory> mainCategory;
    std::optional<bool> isFree;
    TestPattern pattern = TestPattern::old;
    double marks = 0;
    std::optional<qint64> seriesTime;
    std::optional<qint64> totalQuestion;
    std::optional<qint64> isAttempted;
    std::optional<qint64> attemptedCount;
    std::optional<qint64> maxAttemptedLimit;
    std::optional<qint64> isPause;
    std::optional<double> score;
    QString customTag;
    std::optional<QDateTime> liveFromDate;

    // Throws json::JsonTypeError for a value of the wrong kind or a
    // `live_from_date` that is not an ISO-8601 date-time.
    static MongoSeriesModel fromJson(const QJsonObject &json);
    // "old", "new", "both" exactly; anything else is the classic layout.
    static TestPattern patternFrom(const QJsonValue &value);

    // Values the rows decide by.
    bool attempted() const { return isAttempted.value_or(0) >= 1; }
    bool paused() const { return isPause.value_or(0) == 1; }
    bool mayAttemptAgain() const { return paused() || attemptedCount.value_or(0) < maxAttemptedLimit.value_or(1); }
    QString testId() const { return id.value_or(QString()); }
    std::optional<QString> categoryId() const { return mainCategory ? mainCategory->id : std::nullopt; }
    qint64 questions() const { return totalQuestion.value_or(0); }
    qint64 minutes() const { return seriesTime.value_or(0); }
};

// One page of a package's tests.
struct SeriesListPage {
    std::optional<SeriesAttemptCounts> attemptCounts;
    std::optional<bool> hasMore;
    QList<MongoSeriesModel> series;
};

// The zones an item offers.
struct PackageZone {
    QString zoneId;
    QString zoneName;
    std::optional<double> cutoff;

    // Throws json::JsonTypeError for a cut-off that is not a number.
    static PackageZone fromJson(const QJsonObject &json);
    bool operator==(const PackageZone &other) const { return zoneId == other.zoneId; }
};

struct PackageZonesData {
    QList<PackageZone> zones;
    std::optional<QString> userZoneId;

    static PackageZonesData fromJson(const QJsonObject &json);
    bool isZoneEnabled() const { return !zones.isEmpty(); }
    std::optional<PackageZone> zoneById(const std::optional<QString> &id) const;
};

// One package with the user's zone, as the profile's zone list has it.
struct MyPackageZone {
    QString packageId;
    QString packageName;
    std::optional<QString> zoneId;
    QList<PackageZone> zones;

    static MyPackageZone fromJson(const QJsonObject &json);
};

// The instructions of a test, HTML texts for both layouts.
struct GeneralInstructionsData {
    std::optional<QString> generalInstructionEnglish;
    std::optional<QString> generalInstructionHindi;
    std::optional<QString> testInstructionEnglish;
    std::optional<QString> testInstructionHindi;
    std::optional<QString> newGeneralInstructionEnglish;
    std::optional<QString> newGeneralInstructionHindi;
    std::optional<QString> newTestInstructionEnglish;
    std::optional<QString> newTestInstructionHindi;

    // Throws json::JsonTypeError when a key holds anything but text.
    static GeneralInstructionsData fromJson(const QJsonObject &json);
    // The record under its keys, as the classic test screen takes it.
    QVariantMap toVariantMap() const;
};

struct GetGeneralInstructionsResponse {
    std::optional<GeneralInstructionsData> data;
    // Strict: `state` a number, `msg` a text, `data` an object, or absent.
    static GetGeneralInstructionsResponse fromJson(const QJsonObject &json);
};
