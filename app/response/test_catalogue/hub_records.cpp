/*
 * Parses the replies behind the tests hub: package lists, main categories, featured series, the
 * leaderboard and the practice summary. Two policies run side by side. The package list and the
 * summary figures are strict, so one value of the wrong kind throws json::JsonTypeError and loses
 * the whole reply. Categories, featured series, leaderboard rows and the last paused test are
 * lenient: they fall back to defaults, or return none when a field they can't do without is
 * missing. List parsers call the record parser for each element, and the policy decides whether a
 * bad element is skipped or fatal.
 */
#include "response/test_catalogue/hub_records.h"

#include "utils/json/json_reader.h"

#include <QDateTime>
#include <QJsonArray>

namespace hub_records_detail {

// Absent values pass; a present one must match the type exactly. With String required, a missing
// "color" is fine and "color": 5 throws.
void requireKind(const QJsonObject &json, const QString &key, QJsonValue::Type type)
{
    const QJsonValue value = json.value(key);
    if (!json::isAbsent(value) && value.type() != type)
        throw json::JsonTypeError(QStringLiteral("'%1' has the wrong kind").arg(key));
}

} // namespace hub_records_detail

namespace hrd = hub_records_detail;

TestSeriesModel TestSeriesModel::fromJson(const QJsonObject &json)
{
    TestSeriesModel model;
    const QJsonValue id = json::firstPresent(json, {QStringLiteral("id"), QStringLiteral("_id")});
    // Only a present id of another kind is refused. With no id at all, toString below yields an
    // empty string and the package is still built.
    if (!json::isAbsent(id) && !id.isString()) throw json::JsonTypeError(QStringLiteral("'id' should be text"));
    model.id = id.toString();
    model.packageName = json::text(json, QStringLiteral("packageName"));
    model.packageImage = json::text(json, QStringLiteral("packageImage"));
    model.isBuy = json::optInt(json, QStringLiteral("is_buy"));
    QJsonValue category = json::firstPresent(json, {QStringLiteral("mainCategoryId"), QStringLiteral("main_cat_id")});
    // The category may come as a bare id or as an embedded object, and {"_id": "c1"} is reduced to
    // "c1" here. Only `_id` is looked up inside the object.
    if (category.isObject()) category = category.toObject().value(QStringLiteral("_id"));
    model.mainCategoryId = json::lenientText(category);
    model.testCount = json::integer(json, QStringLiteral("testCount"));
    model.freeCount = json::integer(json, QStringLiteral("freeCount"));
    const QJsonValue languages = json.value(QStringLiteral("languages"));
    // Looser than the fields around it: a value that is not a list leaves languages empty, and a
    // code that yields no text is skipped without failing the package.
    if (languages.isArray()) {
        for (const QJsonValue &code : languages.toArray())
            if (const std::optional<QString> text = json::lenientText(code)) model.languages << *text;
    }
    model.isTempPkg = json::flag(json, QStringLiteral("isTempPkg"));
    model.customTag = json::lenientText(json.value(QStringLiteral("customTag")));
    // Read for their kinds only: a reply that gets them wrong is unreadable.
    hrd::requireKind(json, QStringLiteral("category"), QJsonValue::String);
    hrd::requireKind(json, QStringLiteral("color"), QJsonValue::String);
    // JSON has a single number type in Qt, so Double accepts 40 as well as 40.5.
    hrd::requireKind(json, QStringLiteral("attemptPercentage"), QJsonValue::Double);
    const QJsonValue description =
        json::firstPresent(json, {QStringLiteral("package_description"), QStringLiteral("description")});
    // The text itself is not stored; the check only makes a reply with a wrong kind fail like the
    // others.
    if (!json::isAbsent(description) && !description.isString())
        throw json::JsonTypeError(QStringLiteral("'package_description' should be text"));
    return model;
}

// Two passes over the input keep the order inside each group: with b and d bought, a, b, c, d
// becomes b, d, a, c. The input list is left untouched.
QList<TestSeriesModel> TestSeriesModel::boughtFirst(const QList<TestSeriesModel> &packages)
{
    QList<TestSeriesModel> ordered;
    for (const TestSeriesModel &package : packages)
        if (package.bought()) ordered << package;
    for (const TestSeriesModel &package : packages)
        if (!package.bought()) ordered << package;
    return ordered;
}

// Codes are matched without regard to case, and an unknown one is shown in capitals: "EN", "hi",
// "ta" gives "English + हिंदी + TA". Repeated codes are not merged.
std::optional<QString> testSeriesLanguagesLabel(const QStringList &codes)
{
    if (codes.isEmpty()) return std::nullopt;
    QStringList names;
    for (const QString &code : codes) {
        const QString lower = code.toLower();
        if (lower == QLatin1String("en")) names << QStringLiteral("English");
        else if (lower == QLatin1String("hi")) names << QString::fromUtf8("हिंदी");
        else names << code.toUpper();
    }
    return names.join(QStringLiteral(" + "));
}

GetTestSeriesListResponse GetTestSeriesListResponse::fromJson(const QJsonObject &json)
{
    GetTestSeriesListResponse response;
    // Stored without being judged, so a list may come with any state and the caller has to look at
    // it.
    response.state = json::integer(json, QStringLiteral("state"));
    const QJsonValue msg = json::firstPresent(json, {QStringLiteral("msg"), QStringLiteral("message")});
    if (!json::isAbsent(msg) && !msg.isString()) throw json::JsonTypeError(QStringLiteral("'msg' should be text"));
    response.msg = msg.toString();
    const QJsonValue data = json.value(QStringLiteral("data"));
    // A reply without data is valid: it returns an empty list and keeps the state and message read
    // above.
    if (json::isAbsent(data)) return response;
    if (!data.isArray()) throw json::JsonTypeError(QStringLiteral("'data' should be a list"));
    for (const QJsonValue &item : data.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("a package is not an object"));
        // A throw from a single package passes straight through, so the packages already collected
        // are lost too.
        response.dataList << TestSeriesModel::fromJson(item.toObject());
    }
    return response;
}

std::optional<TestSeriesMainCategory> TestSeriesMainCategory::fromJson(const QJsonObject &json)
{
    TestSeriesMainCategory category;
    category.id = json::lenientText(json.value(QStringLiteral("main_cat_id"))).value_or(QString());
    category.name = json::lenientText(json.value(QStringLiteral("main_category"))).value_or(QString());
    // Both fields are needed, so the record is dropped before the optional ones are read.
    if (category.id.isEmpty() || category.name.isEmpty()) return std::nullopt;
    const QJsonValue count = json.value(QStringLiteral("packageCount"));
    // Only a JSON number counts; a count sent as the text "12" becomes 0, as does a missing one.
    category.packageCount = count.isDouble() ? json::truncatedInteger(count.toDouble()).value_or(0) : 0;
    category.logo = json::lenientText(json.value(QStringLiteral("logo")));
    return category;
}

std::optional<ZvTopSeries> ZvTopSeries::fromJson(const QJsonObject &json)
{
    ZvTopSeries series;
    QJsonValue id = json.value(QStringLiteral("_id"));
    // The fallback depends on `_id` being absent, not on its being usable: if `_id` is present but
    // gives no text, `id` is not tried and the record is dropped below.
    if (json::isAbsent(id)) id = json.value(QStringLiteral("id"));
    series.id = json::lenientText(id).value_or(QString());
    series.packageName = json::lenientText(json.value(QStringLiteral("packageName"))).value_or(QString());
    if (series.id.isEmpty() || series.packageName.isEmpty()) return std::nullopt;
    series.packageImage = json::lenientText(json.value(QStringLiteral("packageImage")));
    series.color = json::lenientText(json.value(QStringLiteral("color")));
    const QJsonValue features = json.value(QStringLiteral("features"));
    if (features.isArray()) {
        for (const QJsonValue &feature : features.toArray())
            if (const std::optional<QString> text = json::lenientText(feature)) series.features << *text;
    }
    series.teacherPhoto = json::lenientText(json.value(QStringLiteral("teacherPhoto")));
    // Comparing with a JSON true makes the test exact: 1, "true" and a missing key all give false.
    // forYourExam below follows the same rule.
    series.isFree = json.value(QStringLiteral("isFree")) == QJsonValue(true);
    const QJsonValue banner = json.value(QStringLiteral("banner"));
    // Without a banner object the tag stays none and forYourExam stays false.
    if (banner.isObject()) {
        series.bannerTag = json::lenientText(banner.toObject().value(QStringLiteral("tag")));
        series.forYourExam = banner.toObject().value(QStringLiteral("forYourExam")) == QJsonValue(true);
    }
    return series;
}

// Accepts both {"data": [...]} and {"data": {"items": [...]}}. Elements that are not objects, or
// that fromJson turns down, are left out, so the result can be shorter than the reply's list.
QList<ZvTopSeries> ZvTopSeries::listFromReply(const QJsonObject &reply)
{
    QJsonValue data = reply.value(QStringLiteral("data"));
    if (data.isObject()) data = data.toObject().value(QStringLiteral("items"));
    QList<ZvTopSeries> list;
    if (!data.isArray()) return list;
    for (const QJsonValue &item : data.toArray()) {
        if (!item.isObject()) continue;
        if (std::optional<ZvTopSeries> series = fromJson(item.toObject())) list << *series;
    }
    return list;
}

// Always returns a row, filling gaps with defaults: an empty object gives rank 0, the name
// "Student", score 0 and the unit "pts".
ZvTestsLeaderboardRow ZvTestsLeaderboardRow::fromJson(const QJsonObject &json)
{
    ZvTestsLeaderboardRow row;
    row.rank = json::roundedInteger(json.value(QStringLiteral("rank"))).value_or(0);
    row.name = json::lenientText(json.value(QStringLiteral("name"))).value_or(QStringLiteral("Student"));
    const QJsonValue avatar = json.value(QStringLiteral("avatarUrl"));
    // An empty address is left as none, so an engaged avatarUrl is never empty.
    if (!json::isAbsent(avatar) && !json::textForm(avatar).isEmpty()) row.avatarUrl = json::textForm(avatar);
    const QJsonValue score = json.value(QStringLiteral("score"));
    // A score sent as text is not converted; "98" counts as 0.
    row.score = score.isDouble() ? score.toDouble() : 0;
    const QJsonValue unit = json.value(QStringLiteral("scoreUnit"));
    // Only an absent unit gets the default; one that is present but empty is not replaced by
    // "pts".
    row.scoreUnit = json::isAbsent(unit) ? QStringLiteral("pts") : json::textForm(unit);
    row.testsTaken = json::roundedInteger(json.value(QStringLiteral("testsTaken")));
    row.accuracyPct = json::roundedInteger(json.value(QStringLiteral("accuracyPct")));
    return row;
}

ZvTestsLeaderboard ZvTestsLeaderboard::fromJson(const QJsonObject &json)
{
    ZvTestsLeaderboard board;
    const QJsonValue entries = json.value(QStringLiteral("entries"));
    if (entries.isArray()) {
        for (const QJsonValue &item : entries.toArray())
            if (item.isObject()) board.entries << ZvTestsLeaderboardRow::fromJson(item.toObject());
    }
    const QJsonValue me = json.value(QStringLiteral("me"));
    // Read independently of the entries, so a board with an empty list but a `me` row still
    // reports content through hasContent.
    if (me.isObject()) board.me = ZvTestsLeaderboardRow::fromJson(me.toObject());
    return board;
}

// Takes a raw value so the caller can pass a key that may be missing: undefined, null or a list
// all give none.
std::optional<LastPausedTest> LastPausedTest::fromJson(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject json = value.toObject();
    const std::optional<QString> seriesId = json::lenientText(json.value(QStringLiteral("seriesId")));
    const std::optional<QString> testType = json::lenientText(json.value(QStringLiteral("testType")));
    if (!seriesId || !testType) return std::nullopt;
    LastPausedTest test;
    test.seriesId = *seriesId;
    test.testType = *testType;
    test.seriesName = json::lenientText(json.value(QStringLiteral("seriesName"))).value_or(QStringLiteral("Test"));
    const QJsonValue pattern = json.value(QStringLiteral("pattern"));
    // The fallback differs from MongoSeriesModel::patternFrom: a missing or unknown pattern gives
    // both here, but old there.
    test.pattern = pattern == QJsonValue(QStringLiteral("old"))   ? TestPattern::old
                   : pattern == QJsonValue(QStringLiteral("new")) ? TestPattern::newPattern
                                                                  : TestPattern::both;
    test.packageId = json::lenientText(json.value(QStringLiteral("packageId")));
    test.packageName = json::lenientText(json.value(QStringLiteral("packageName")));
    test.answered = json::lenientInt(json.value(QStringLiteral("answered"))).value_or(0);
    test.totalQuestions = json::lenientInt(json.value(QStringLiteral("totalQuestions"))).value_or(0);
    // Stays optional, unlike the two counts above, so no time left (0) remains distinct from a
    // time that was not sent.
    test.timeLeftSeconds = json::lenientInt(json.value(QStringLiteral("timeLeftSeconds")));
    return test;
}

PracticeSummaryData PracticeSummaryData::fromJson(const QJsonObject &json)
{
    PracticeSummaryData data;
    // Read for its kind only; the value is not kept.
    json::optText(json, QStringLiteral("userId"));
    data.overallPercentile = json::optReal(json, QStringLiteral("overallPercentile"));
    data.userPerformance = json::optText(json, QStringLiteral("userPerformance"));
    data.totalUserCount = json::optInt(json, QStringLiteral("totalUserCount"));
    data.userRankBasedOnPercentile = json::optInt(json, QStringLiteral("userRankBasedOnPercentile"));
    data.attempts = json::optInt(json, QStringLiteral("attempts"));
    data.totalTest = json::optInt(json, QStringLiteral("totalTest"));
    data.questionSolved = json::optInt(json, QStringLiteral("questionSolved"));
    data.totalQuestions = json::optInt(json, QStringLiteral("totalQuestions"));
    data.timeSpent = json::optInt(json, QStringLiteral("timeSpent"));
    data.totalTime = json::optInt(json, QStringLiteral("totalTime"));
    data.averageAccuracy = json::optReal(json, QStringLiteral("averageAccuracy"));
    // The one tolerant part of this record: a lastPaused that is missing or incomplete leaves the
    // field none and the figures above intact.
    data.lastPaused = LastPausedTest::fromJson(json.value(QStringLiteral("lastPaused")));
    return data;
}

// None covers an empty reply, missing data and a state other than 200, while a wrong kind throws,
// so callers have to handle both outcomes.
std::optional<PracticeSummaryData> PracticeSummaryData::fromReply(const QJsonObject &reply)
{
    if (reply.isEmpty()) return std::nullopt;
    const std::optional<qint64> state = json::optInt(reply, QStringLiteral("state"));
    json::optText(reply, QStringLiteral("msg"));
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    if (!data) return std::nullopt;
    // Parsed before the state is judged, so malformed data throws even when the state is, say,
    // 500; swapping the two steps would turn that error into none.
    PracticeSummaryData summary = fromJson(*data);
    // An optional with no value compares unequal to 200, so a reply without a state gives none as
    // well.
    if (state != 200) return std::nullopt;
    return summary;
}
