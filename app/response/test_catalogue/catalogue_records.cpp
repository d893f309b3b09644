/*
 * Turns decoded JSON objects into typed catalogue records for tests, package zones and instruction
 * texts. Each record's fromJson reads its own keys and hands nested values to the nested record's
 * fromJson, so a json::JsonTypeError from deep inside ends the whole parse and no half-filled
 * record gets out. Some keys are read only to have their kind checked. Zone fields are more
 * tolerant: they go through a shared helper that takes a value's text form and trims it. The
 * instruction record is read and written back through one shared key list, whose order both
 * directions rely on.
 */
#include "response/test_catalogue/catalogue_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace catalogue_records_detail {

QString kindError(const QString &key) { return QStringLiteral("%1 has a value of the wrong kind").arg(key); }

// An absent value gives none, but a blank one gives an engaged empty string: "  " becomes "", not
// none. Callers that keep the optional must therefore still test for empty.
std::optional<QString> textFormOrNone(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    return json::textForm(value).trimmed();
}

// Tolerant of the container, strict about its elements: "zones": "x" gives an empty list, while
// "zones": [1] throws and takes the enclosing record with it.
QList<PackageZone> zonesOf(const QJsonValue &value)
{
    QList<PackageZone> zones;
    if (!value.isArray()) return zones;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(kindError(QStringLiteral("zones")));
        zones << PackageZone::fromJson(item.toObject());
    }
    return zones;
}

// Keys the record accepts with their kinds and keeps nothing of.
void checkDeclared(const QJsonObject &json)
{
    // The results are dropped on purpose; the calls matter for the exception they raise on a wrong
    // kind.
    for (const QString &key : {QStringLiteral("customer_id"), QStringLiteral("pyqYear"), QStringLiteral("pyqShift"),
                               QStringLiteral("negative_marks")})
        json::optReal(json, key);
    for (const QString &key : {QStringLiteral("is_pyt"), QStringLiteral("is_bi_langual")}) json::optFlag(json, key);
    for (const QString &key : {QStringLiteral("pyqType"), QStringLiteral("pyqDate"), QStringLiteral("pyqStartTime")})
        json::optText(json, key);
}

} // namespace catalogue_records_detail

namespace crd = catalogue_records_detail;

// A bare string is taken as it stands, while an object's id is trimmed. An object with neither id
// key still gives a category, whose id is none.
std::optional<MongoCategory> MongoCategory::fromJsonValue(const QJsonValue &value)
{
    if (value.isString()) return MongoCategory{value.toString()};
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    json::optText(o, QStringLiteral("categoryName"));
    json::optText(o, QStringLiteral("mainCategoryName"));
    const QJsonValue id = json::firstPresent(o, {QStringLiteral("id"), QStringLiteral("_id")});
    return MongoCategory{crd::textFormOrNone(id)};
}

// The match is case-sensitive, so "New" gives old. A value that is not a string is treated as
// empty text and also ends as old.
TestPattern MongoSeriesModel::patternFrom(const QJsonValue &value)
{
    const QString text = value.isString() ? value.toString() : QString();
    if (text == QLatin1String("new")) return TestPattern::newPattern;
    if (text == QLatin1String("both")) return TestPattern::both;
    return TestPattern::old;
}

MongoSeriesModel MongoSeriesModel::fromJson(const QJsonObject &json)
{
    MongoSeriesModel m;
    m.id = json::optText(json, QStringLiteral("id"));
    // `_id` is consulted only when `id` gave nothing.
    if (!m.id) m.id = json::optText(json, QStringLiteral("_id"));
    m.seriesName = json::optText(json, QStringLiteral("series_name"));
    m.mainTab = json::optText(json, QStringLiteral("main_tab"));
    m.category = MongoCategory::fromJsonValue(json.value(QStringLiteral("category")));
    m.mainCategory = MongoCategory::fromJsonValue(json.value(QStringLiteral("mainCategory")));
    m.isFree = json::optFlag(json, QStringLiteral("isFree"));
    const QJsonValue pattern = json.value(QStringLiteral("pattern"));
    // Must run before patternFrom, which would quietly turn a number into the old pattern instead
    // of rejecting the record.
    if (!json::isAbsent(pattern) && !pattern.isString()) throw json::JsonTypeError(crd::kindError(QStringLiteral("pattern")));
    m.pattern = patternFrom(pattern);
    // A missing mark becomes 0 and can't be told from a real 0, whereas score below stays
    // optional.
    m.marks = json::optReal(json, QStringLiteral("marks")).value_or(0.0);
    m.seriesTime = json::optInt(json, QStringLiteral("series_time"));
    m.totalQuestion = json::optInt(json, QStringLiteral("totalQuestion"));
    m.isAttempted = json::optInt(json, QStringLiteral("is_attempted"));
    m.attemptedCount = json::optInt(json, QStringLiteral("attempted_count"));
    // Left as none when missing; mayAttemptAgain then assumes a limit of 1, so a count of 0 allows
    // an attempt and a count of 1 allows one only while the test is paused.
    m.maxAttemptedLimit = json::optInt(json, QStringLiteral("max_attempted_limit"));
    m.isPause = json::optInt(json, QStringLiteral("is_pause"));
    m.score = json::optReal(json, QStringLiteral("score"));
    m.customTag = json::optText(json, QStringLiteral("customTag")).value_or(QString());
    if (const std::optional<QString> live = json::optText(json, QStringLiteral("live_from_date"))) {
        const QDateTime when = QDateTime::fromString(*live, Qt::ISODateWithMs);
        // QDateTime reports a failed parse through isValid and doesn't throw, so the failure is
        // turned into the error type the other fields use.
        if (!when.isValid()) throw json::JsonTypeError(QStringLiteral("live_from_date is not a date-time"));
        m.liveFromDate = when;
    }
    crd::checkDeclared(json);
    return m;
}

PackageZone PackageZone::fromJson(const QJsonObject &json)
{
    PackageZone zone;
    zone.zoneId = crd::textFormOrNone(json.value(QStringLiteral("zoneId"))).value_or(QString());
    zone.zoneName = crd::textFormOrNone(json.value(QStringLiteral("zoneName"))).value_or(QString());
    // Going through text lets a number and a numeric string both work: " 45.5 " gives 45.5. A
    // blank string is present but not numeric, so it throws; only an absent cutoff stays none.
    if (const std::optional<QString> cutoff = crd::textFormOrNone(json.value(QStringLiteral("cutoff")))) {
        bool ok = false;
        const double value = cutoff->toDouble(&ok);
        if (!ok) throw json::JsonTypeError(QStringLiteral("cutoff is not a number"));
        zone.cutoff = value;
    }
    return zone;
}

PackageZonesData PackageZonesData::fromJson(const QJsonObject &json)
{
    PackageZonesData data;
    data.zones = crd::zonesOf(json.value(QStringLiteral("zones")));
    // Not checked against the zones just read, so it may name a zone that is not in the list;
    // zoneById then gives none.
    data.userZoneId = crd::textFormOrNone(json.value(QStringLiteral("userZoneId")));
    return data;
}

std::optional<PackageZone> PackageZonesData::zoneById(const std::optional<QString> &id) const
{
    // A zone sent without an id is stored with an empty zoneId, so an empty search id has to be
    // refused here or it would match that zone.
    if (!id || id->isEmpty()) return std::nullopt;
    // With duplicate ids the first zone in list order wins.
    for (const PackageZone &zone : zones)
        if (zone.zoneId == *id) return zone;
    return std::nullopt;
}

MyPackageZone MyPackageZone::fromJson(const QJsonObject &json)
{
    MyPackageZone row;
    row.packageId = crd::textFormOrNone(json.value(QStringLiteral("packageId"))).value_or(QString());
    row.packageName = crd::textFormOrNone(json.value(QStringLiteral("packageName"))).value_or(QString());
    // Stays optional, unlike the package id, so a package for which no zone was sent can be told
    // apart.
    row.zoneId = crd::textFormOrNone(json.value(QStringLiteral("zoneId")));
    row.zones = crd::zonesOf(json.value(QStringLiteral("zones")));
    return row;
}

namespace catalogue_records_detail {
// The position of a key is its link to a field: fromJson and toVariantMap each keep a pointer
// array in this same order. A new text needs an entry at the same index in all three lists, and
// both loop bounds raised.
const QStringList &instructionKeys()
{
    static const QStringList keys{QStringLiteral("generalInstructionEnglish"),   QStringLiteral("generalInstructionHindi"),
                                  QStringLiteral("testInstructionEnglish"),      QStringLiteral("testInstructionHindi"),
                                  QStringLiteral("newGeneralInstructionEnglish"), QStringLiteral("newGeneralInstructionHindi"),
                                  QStringLiteral("newTestInstructionEnglish"),   QStringLiteral("newTestInstructionHindi")};
    return keys;
}
} // namespace catalogue_records_detail

GeneralInstructionsData GeneralInstructionsData::fromJson(const QJsonObject &json)
{
    GeneralInstructionsData d;
    std::optional<QString> *fields[] = {&d.generalInstructionEnglish,    &d.generalInstructionHindi,
                                        &d.testInstructionEnglish,       &d.testInstructionHindi,
                                        &d.newGeneralInstructionEnglish, &d.newGeneralInstructionHindi,
                                        &d.newTestInstructionEnglish,    &d.newTestInstructionHindi};
    // Writes through the pointers into d; index 2, for example, reads "testInstructionEnglish"
    // into d.testInstructionEnglish.
    for (int i = 0; i < 8; ++i) *fields[i] = json::optText(json, crd::instructionKeys().at(i));
    return d;
}

QVariantMap GeneralInstructionsData::toVariantMap() const
{
    const std::optional<QString> *fields[] = {&generalInstructionEnglish,    &generalInstructionHindi,
                                              &testInstructionEnglish,       &testInstructionHindi,
                                              &newGeneralInstructionEnglish, &newGeneralInstructionHindi,
                                              &newTestInstructionEnglish,    &newTestInstructionHindi};
    QVariantMap map;
    // Texts that are none get no entry at all, so a reader of the map sees a missing key and not
    // an empty text. The first star follows the pointer, the second opens the optional.
    for (int i = 0; i < 8; ++i)
        if (*fields[i]) map.insert(crd::instructionKeys().at(i), **fields[i]);
    return map;
}

GetGeneralInstructionsResponse GetGeneralInstructionsResponse::fromJson(const QJsonObject &json)
{
    // Checked for kind only: the value of state does not decide whether data is kept.
    json::optReal(json, QStringLiteral("state"));
    json::optText(json, QStringLiteral("msg"));
    GetGeneralInstructionsResponse response;
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data")))
        response.data = GeneralInstructionsData::fromJson(*data);
    return response;
}
