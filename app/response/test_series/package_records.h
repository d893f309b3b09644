#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The package records of the tests catalogue and the practice hub, as the
// package and hub operations of the test-series view model read them.

struct SeriesAttemptCounts {
    qint64 all = 0;
    qint64 attempted = 0;
    qint64 notAttempted = 0;

    // None unless the value is an object whose three members are numbers.
    static std::optional<SeriesAttemptCounts> fromJson(const QJsonValue &value);
    bool operator==(const SeriesAttemptCounts &) const = default;
};

// A stage/kind section of a package ("mains"/"mocks" …).
struct PackageSection {
    QString stage;
    QString kind;
    qint64 count = 0;

    // None when stage or kind is missing or blank.
    static std::optional<PackageSection> fromJson(const QJsonObject &json);
    bool isSame(const std::optional<PackageSection> &other) const
    {
        return other && other->stage == stage && other->kind == kind;
    }
    bool operator==(const PackageSection &) const = default;
};

// A test-type tab of a package.
struct PackageTestType {
    QString value;
    QString label;

    // None for a blank value; a blank label falls back to the value.
    static std::optional<PackageTestType> fromJson(const QJsonObject &json);
    bool operator==(const PackageTestType &) const = default;
};

// The summary of one test type, or of the whole package.
struct PackageTypeInfo {
    qint64 total = 0;
    QStringList tags; // a set, in first-seen order
    std::optional<SeriesAttemptCounts> attemptCounts;
};

struct PackageTabs {
    QList<PackageSection> sections;
    QStringList tags;
    QList<PackageTestType> types;
};

struct PackageAnalyticsData {
    qint64 totalAttempted = 0;
    qint64 totalTests = 0;
    qint64 best = 0;
    qint64 accuracy = 0;
    // The next test to take, kept as the service sent it for the catalogue's own reader.
    std::optional<QJsonObject> nextSeries;

    static PackageAnalyticsData fromJson(const QJsonObject &json);
};

struct GetUserPackageAnalyticsResponse {
    std::optional<qint64> state;
    std::optional<PackageAnalyticsData> data;

    static GetUserPackageAnalyticsResponse fromJson(const QJsonObject &json);
};

// One row of the free or enrolled package lists; every field optional text.
struct FreePackageData {
    std::optional<QString> staticId;
    std::optional<QString> packageId;
    std::optional<QString> packageName;
    std::optional<QString> subtitle;

    static FreePackageData fromJson(const QJsonObject &json);
    bool operator==(const FreePackageData &) const = default;
};

struct GetFreePackagesResponse {
    std::optional<qint64> state;
    std::optional<QList<FreePackageData>> data;

    static GetFreePackagesResponse fromJson(const QJsonObject &json);
};
