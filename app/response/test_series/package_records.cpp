/*
 * Turns the JSON of package lists, analytics and attempt counts into plain value records. Bad
 * input meets two policies: the readers for counts, sections and test types return none, so a
 * caller can drop a single entry, while the free-package list throws json::JsonTypeError when the
 * list or one of its rows has the wrong kind. The two response readers take state and message
 * first, then hand the inner object or each row to that record's own reader. The readers are
 * static and share no state, so they may be called in any order.
 */
#include "response/test_series/package_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace package_records_detail {

// The text form of a member, trimmed; null and absent give "".
QString trimmedTextOf(const QJsonObject &o, const QString &key)
{
    // Trimming comes after the text form is taken, so a member holding just blanks comes out empty
    // and fails the isEmpty checks of the callers.
    const QJsonValue v = o.value(key);
    return json::isAbsent(v) ? QString() : json::textForm(v).trimmed();
}

} // namespace package_records_detail

std::optional<SeriesAttemptCounts> SeriesAttemptCounts::fromJson(const QJsonValue &value)
{
    // An undefined or null value also ends here, so a caller may pass the result of a lookup
    // without testing it first.
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue all = o.value(QStringLiteral("all"));
    const QJsonValue attempted = o.value(QStringLiteral("attempted"));
    const QJsonValue notAttempted = o.value(QStringLiteral("not_attempted"));
    // isDouble holds for whole and fractional JSON numbers but not for quoted ones: "12" makes the
    // whole record none instead of counting as 12 or 0.
    if (!all.isDouble() || !attempted.isDouble() || !notAttempted.isDouble()) return std::nullopt;
    // A count outside 64 bits is no count, like one of another kind.
    const std::optional<qint64> allCount = json::truncatedInteger(all.toDouble());
    const std::optional<qint64> attemptedCount = json::truncatedInteger(attempted.toDouble());
    const std::optional<qint64> notAttemptedCount = json::truncatedInteger(notAttempted.toDouble());
    if (!allCount || !attemptedCount || !notAttemptedCount) return std::nullopt;
    // The values follow the member order of the struct; all three are qint64, so a swap would
    // compile unnoticed.
    return SeriesAttemptCounts{*allCount, *attemptedCount, *notAttemptedCount};
}

std::optional<PackageSection> PackageSection::fromJson(const QJsonObject &json)
{
    PackageSection section;
    section.stage = package_records_detail::trimmedTextOf(json, QStringLiteral("stage"));
    section.kind = package_records_detail::trimmedTextOf(json, QStringLiteral("kind"));
    // Stage and kind are the pair that isSame compares, so a section lacking either is rejected
    // before its count is read.
    if (section.stage.isEmpty() || section.kind.isEmpty()) return std::nullopt;
    section.count = json::integer(json, QStringLiteral("count"));
    return section;
}

std::optional<PackageTestType> PackageTestType::fromJson(const QJsonObject &json)
{
    PackageTestType type;
    type.value = package_records_detail::trimmedTextOf(json, QStringLiteral("value"));
    if (type.value.isEmpty()) return std::nullopt;
    type.label = package_records_detail::trimmedTextOf(json, QStringLiteral("label"));
    // {"value": "mock"} gives "mock" as both value and label.
    if (type.label.isEmpty()) type.label = type.value;
    return type;
}

PackageAnalyticsData PackageAnalyticsData::fromJson(const QJsonObject &json)
{
    PackageAnalyticsData data;
    data.totalAttempted = json::integer(json, QStringLiteral("total_attempted"));
    data.totalTests = json::integer(json, QStringLiteral("total_tests"));
    data.best = json::integer(json, QStringLiteral("best"));
    data.accuracy = json::integer(json, QStringLiteral("accuracy"));
    data.nextSeries = json::optObject(json, QStringLiteral("next_series"));
    return data;
}

GetUserPackageAnalyticsResponse GetUserPackageAnalyticsResponse::fromJson(const QJsonObject &json)
{
    GetUserPackageAnalyticsResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    json::optText(json, QStringLiteral("message")); // read for its kind, not kept
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data")))
        response.data = PackageAnalyticsData::fromJson(*data);
    return response;
}

FreePackageData FreePackageData::fromJson(const QJsonObject &json)
{
    FreePackageData row;
    row.staticId = json::optText(json, QStringLiteral("static_id"));
    row.packageId = json::optText(json, QStringLiteral("packageId"));
    row.packageName = json::optText(json, QStringLiteral("packageName"));
    row.subtitle = json::optText(json, QStringLiteral("subtitle"));
    return row;
}

GetFreePackagesResponse GetFreePackagesResponse::fromJson(const QJsonObject &json)
{
    GetFreePackagesResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    json::optText(json, QStringLiteral("message"));
    const QJsonValue data = json.value(QStringLiteral("data"));
    // An absent or null list leaves response.data empty, whereas [] gives a list without rows, so
    // the two stay distinguishable.
    if (!json::isAbsent(data)) {
        if (!data.isArray()) throw json::JsonTypeError(QStringLiteral("'data' should be a list"));
        QList<FreePackageData> rows;
        for (const QJsonValue &row : data.toArray()) {
            if (!row.isObject()) throw json::JsonTypeError(QStringLiteral("'data' should hold objects"));
            rows << FreePackageData::fromJson(row.toObject());
        }
        response.data = rows;
    }
    return response;
}
