/*
 * Turns the service's JSON about AI tests, attempted tests and live tests into typed records, and
 * writes the attempted ones back to JSON. Records are built from the outside in: an answer hands
 * each list to the element type's own fromJson, so a section reads its chapters and a page its
 * rows. Two policies sit side by side. The AI-test readers put an empty text, zero or no value
 * where a key is missing, while the live-test reader throws json::JsonTypeError when a required
 * key is missing. No state is kept between calls.
 */
#include "response/practice/practice_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>


// Missing texts become empty strings here, so callers test for emptiness and not for a missing
// value.
AiTestCategory AiTestCategory::fromJson(const QJsonObject &json)
{
    AiTestCategory c;
    c.categoryId = json::optText(json, QStringLiteral("categoryId")).value_or(QString());
    c.categoryName = json::optText(json, QStringLiteral("categoryName")).value_or(QString());
    c.mainCategoryId = json::optText(json, QStringLiteral("mainCategoryId")).value_or(QString());
    c.mainCategoryName = json::optText(json, QStringLiteral("mainCategoryName")).value_or(QString());
    // Only the JSON value true disables the category; 1 or "true" leaves it enabled, unlike in
    // flagOrNull, which accepts both.
    c.isDisabled = json.value(QStringLiteral("isDisabled")) == QJsonValue(true);
    if (c.isDisabled) {
        c.disabledMessage = json::optText(json, QStringLiteral("disabledMessage")).value_or(QString()).trimmed();
        // A blank message counts as missing, so a disabled category has a text to show, while an
        // enabled one keeps the field empty.
        if (c.disabledMessage.isEmpty()) c.disabledMessage = defaultDisabledMessage;
    }
    c.json = json;
    return c;
}

// Replaces the two fields only: the copy's `json` still holds the map as it was read, so the two
// can differ afterwards.
AiTestCategory AiTestCategory::withMainCategory(const QString &id, const QString &name) const
{
    AiTestCategory copy = *this;
    copy.mainCategoryId = id;
    copy.mainCategoryName = name;
    return copy;
}

// The values are matched to the fields by position. Id and name are both texts, so swapping them
// here or in the struct would still compile.
AiTestChapter AiTestChapter::fromJson(const QJsonObject &json)
{
    return {course_json::text(json, QStringLiteral("chapterId")), course_json::text(json, QStringLiteral("chapterName")),
            json::optWholeInt(json, QStringLiteral("questionCount")).value_or(0)};
}

// The section's count is the number sent for it, not a sum over its chapters, so the two need not
// agree.
AiTestSection AiTestSection::fromJson(const QJsonObject &json)
{
    return {course_json::text(json, QStringLiteral("sectionId")), course_json::text(json, QStringLiteral("sectionName")),
            json::optWholeInt(json, QStringLiteral("questionCount")).value_or(0),
            course_json::list<AiTestChapter>(json, QStringLiteral("chapters"), &AiTestChapter::fromJson)};
}

AiTestSectionsResponse AiTestSectionsResponse::fromJson(const QJsonObject &data)
{
    AiTestSectionsResponse r;
    r.totalQuestions = json::optInt(data, QStringLiteral("totalQuestions"));
    // The fallback depends on the value being missing, not on its being zero: a totalQuestions of
    // 0 beside a testQuestionCount of 20 stays 0.
    if (!r.totalQuestions) r.totalQuestions = json::optInt(data, QStringLiteral("testQuestionCount"));
    // A separate key from the two above, and one that turns into 0 when missing, whereas the other
    // figures stay without a value.
    r.totalQuestionCount = json::optWholeInt(data, QStringLiteral("totalQuestionCount")).value_or(0);
    r.minutes = json::optInt(data, QStringLiteral("minutes"));
    r.positiveMarks = json::optReal(data, QStringLiteral("positiveMarks"));
    r.negativeMarks = json::optReal(data, QStringLiteral("negativeMarks"));
    r.sections = course_json::list<AiTestSection>(data, QStringLiteral("sections"), &AiTestSection::fromJson);
    return r;
}

namespace practice_records_detail {
// A text trimmed, a number written out, anything else empty.
QString beforeStartText(const QJsonValue &value)
{
    if (value.isString()) return value.toString().trimmed();
    if (value.isDouble()) return json::textForm(value);
    return {};
}

// None for a missing value and for anything but the JSON flags, numbers and
// the texts "1", "0", "true" and "false" (any case, untrimmed).
std::optional<bool> flagOrNull(const QJsonValue &value)
{
    if (value.isBool()) return value.toBool();
    // Any number but zero is true, so 2 and -1 both are; the text "2" matches neither list below
    // and gives none.
    if (value.isDouble()) return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("1") || text.toLower() == QLatin1String("true")) return true;
        if (text == QLatin1String("0") || text.toLower() == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

// A non-blank text trimmed; a non-empty list's texts joined with ", ".
std::optional<QString> textOrNull(const QJsonValue &value)
{
    if (value.isString()) {
        const QString trimmed = value.toString().trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    }
    if (value.isArray() && !value.toArray().isEmpty()) {
        QStringList texts;
        for (const QJsonValue &item : value.toArray())
            if (item.isString()) texts << item.toString();
        // Items that are no texts are passed over and the rest are joined untrimmed: ["a", 3, "b"]
        // gives "a, b". A list without a single text, such as [1, 2], gives an empty text and not
        // none, since only an empty list falls through to the end.
        return texts.join(QStringLiteral(", "));
    }
    return std::nullopt;
}
} // namespace practice_records_detail

std::optional<AiTestBeforeStart> AiTestBeforeStart::maybeFromJson(const QJsonValue &value)
{
    namespace prd = practice_records_detail;
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    AiTestBeforeStart b;
    // toArray() gives an empty array for a missing key or another kind, so the loop then simply
    // does not run.
    for (const QJsonValue &item : o.value(QStringLiteral("stats")).toArray()) {
        if (!item.isObject()) continue;
        const QString statValue = prd::beforeStartText(item.toObject().value(QStringLiteral("value")));
        // The value decides whether a stat is kept. One without a label stays with an empty label,
        // so {"value": " 20 "} becomes ("", "20"), while one without a value is dropped.
        if (!statValue.isEmpty()) b.stats.append({prd::beforeStartText(item.toObject().value(QStringLiteral("label"))), statValue});
    }
    for (const QJsonValue &item : o.value(QStringLiteral("instructions")).toArray()) {
        if (!item.isString() && !item.isDouble()) continue;
        const QString line = prd::beforeStartText(item);
        if (!line.isEmpty()) b.instructions << line;
    }
    b.subtitle = prd::beforeStartText(o.value(QStringLiteral("subtitle")));
    // An object with nothing to show counts as none, so a record that is present has at least one
    // stat, instruction or subtitle.
    if (b.subtitle.isEmpty() && b.stats.isEmpty() && b.instructions.isEmpty()) return std::nullopt;
    return b;
}

// The comparison is exact and typed: "Old", " old", a number and a missing key all give both.
TestPattern aiTestPatternFrom(const QJsonValue &value)
{
    if (value == QJsonValue(QStringLiteral("old"))) return TestPattern::old;
    if (value == QJsonValue(QStringLiteral("new"))) return TestPattern::newPattern;
    return TestPattern::both;
}

// The order of the keys is the order of preference, and a blank or non-text value moves on to the
// next key: {"packageId": " ", "package_id": " p7 "} gives "p7".
std::optional<QString> readPackageId(const QJsonObject &json)
{
    for (const QString &key : {QStringLiteral("packageId"), QStringLiteral("package_id")}) {
        const QJsonValue value = json.value(key);
        if (value.isString() && !value.toString().trimmed().isEmpty()) return value.toString().trimmed();
    }
    return std::nullopt;
}

GeneratedAiTestData GeneratedAiTestData::fromJson(const QJsonObject &data)
{
    GeneratedAiTestData d;
    // The argument of value_or is evaluated in either case, so series_id is read even when
    // seriesId has a value.
    d.seriesId = course_json::optText(data, QStringLiteral("seriesId"))
                     .value_or(course_json::text(data, QStringLiteral("series_id")));
    d.totalQuestions = json::optWholeInt(data, QStringLiteral("totalQuestions")).value_or(0);
    d.requestedQuestions = json::optWholeInt(data, QStringLiteral("requestedQuestions")).value_or(0);
    d.toppedUpQuestions = json::optWholeInt(data, QStringLiteral("toppedUpQuestions")).value_or(0);
    d.minutes = json::optInt(data, QStringLiteral("minutes"));
    // The text read here is not used; the pattern below comes from the raw JSON value, where an
    // unknown one becomes both.
    course_json::optText(data, QStringLiteral("pattern"));
    d.pattern = aiTestPatternFrom(data.value(QStringLiteral("pattern")));
    d.beforeStart = AiTestBeforeStart::maybeFromJson(data.value(QStringLiteral("beforeStart")));
    d.packageId = readPackageId(data);
    return d;
}

// Most fields stay optional, so that a value not sent can be told from a zero or an empty text and
// toJson can write it as null. The key names mix two spellings and must match the ones in toJson.
AttemptedTestData AttemptedTestData::fromJson(const QJsonObject &json)
{
    namespace prd = practice_records_detail;
    AttemptedTestData a;
    a.id = course_json::optText(json, QStringLiteral("id"));
    a.seriesId = course_json::optText(json, QStringLiteral("seriesId"));
    a.seriesName = course_json::optText(json, QStringLiteral("series_name"));
    a.seriesTime = json::optInt(json, QStringLiteral("series_time"));
    a.marks = json::optReal(json, QStringLiteral("marks"));
    a.questionCount = json::optInt(json, QStringLiteral("question_count"));
    a.totalMarks = json::optReal(json, QStringLiteral("total_marks"));
    a.score = json::optReal(json, QStringLiteral("score"));
    a.generationType = course_json::optText(json, QStringLiteral("generation_type"));
    // The scope may come as a text or as a list of texts. A list is flattened into one text, and
    // toJson writes that text, not the list.
    a.scope = prd::textOrNull(json.value(QStringLiteral("scope")));
    a.attemptedAt = course_json::optDateTime(json, QStringLiteral("attempted_at"));
    a.analysis = course_json::optText(json, QStringLiteral("analysis"));
    a.testType = course_json::optText(json, QStringLiteral("test_type"));
    course_json::optText(json, QStringLiteral("pattern"));
    a.pattern = aiTestPatternFrom(json.value(QStringLiteral("pattern")));
    a.beforeStart = AiTestBeforeStart::maybeFromJson(json.value(QStringLiteral("beforeStart")));
    a.packageId = readPackageId(json);
    // An unreadable pause flag counts as not paused, while isAttempted keeps the difference
    // between false and unknown.
    a.isPause = prd::flagOrNull(json.value(QStringLiteral("is_pause"))).value_or(false);
    a.isAttempted = prd::flagOrNull(json.value(QStringLiteral("is_attempted")));
    return a;
}

// Values that are not set are written as null, so the keys are the same for each row. beforeStart,
// isPause and isAttempted are not among them: a row read back from this map has no beforeStart, is
// not paused and has an unknown isAttempted.
QJsonObject AttemptedTestData::toJson() const
{
    const auto text = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
    // Serves whole and real numbers alike. Both go out as doubles, which hold whole numbers
    // exactly up to 2^53.
    const auto number = [](const auto &v) { return v ? QJsonValue(double(*v)) : QJsonValue(); };
    return {{QStringLiteral("id"), text(id)},
            {QStringLiteral("seriesId"), text(seriesId)},
            {QStringLiteral("series_name"), text(seriesName)},
            {QStringLiteral("series_time"), number(seriesTime)},
            {QStringLiteral("marks"), number(marks)},
            {QStringLiteral("question_count"), number(questionCount)},
            {QStringLiteral("total_marks"), number(totalMarks)},
            {QStringLiteral("score"), number(score)},
            {QStringLiteral("generation_type"), text(generationType)},
            {QStringLiteral("scope"), text(scope)},
            {QStringLiteral("attempted_at"),
             attemptedAt ? QJsonValue(attemptedAt->toString(Qt::ISODateWithMs)) : QJsonValue()},
            {QStringLiteral("analysis"), text(analysis)},
            {QStringLiteral("test_type"), text(testType)},
            {QStringLiteral("pattern"), pattern == TestPattern::old          ? QStringLiteral("old")
                                        : pattern == TestPattern::newPattern ? QStringLiteral("new")
                                                                             : QStringLiteral("both")},
            {QStringLiteral("packageId"), text(packageId)}};
}

// A missing list stays apart from an empty one in `data`, and toJson relies on that difference.
GetAttemptedTestsResponse GetAttemptedTestsResponse::fromJson(const QJsonObject &json)
{
    GetAttemptedTestsResponse r;
    r.state = json::optInt(json, QStringLiteral("state"));
    r.message = course_json::optText(json, QStringLiteral("message"));
    r.data = course_json::optList<AttemptedTestData>(json, QStringLiteral("data"), &AttemptedTestData::fromJson);
    return r;
}

QJsonObject GetAttemptedTestsResponse::toJson() const
{
    QJsonArray rows;
    if (data)
        for (const AttemptedTestData &row : *data) rows.append(row.toJson());
    // Without `data` the key becomes null; with an empty list it becomes [], so reading the map
    // back gives the same state.
    return {{QStringLiteral("state"), state ? QJsonValue(double(*state)) : QJsonValue()},
            {QStringLiteral("message"), message ? QJsonValue(*message) : QJsonValue()},
            {QStringLiteral("data"), data ? QJsonValue(rows) : QJsonValue()}};
}

std::optional<LiveTestExam> LiveTestExam::fromValue(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    const QJsonObject o = value.toObject();
    // A bare value is itself the id; for an object the id is under _id, and without it the exam is
    // none even if it has a name.
    const QJsonValue idValue = value.isObject() ? o.value(QStringLiteral("_id")) : value;
    if (json::isAbsent(idValue)) return std::nullopt;
    LiveTestExam exam;
    // The id goes through its text form, so it need not be sent as a text; the trimming makes " e1
    // " and "e1" the same exam.
    exam.id = json::textForm(idValue).trimmed();
    if (exam.id.isEmpty()) return std::nullopt;
    // A bare id has nothing more to read, so name, image and priority stay without a value.
    if (!value.isObject()) return exam;
    const auto text = [&](const QString &key) -> std::optional<QString> {
        const QJsonValue v = o.value(key);
        const QString t = json::isAbsent(v) ? QString() : json::textForm(v).trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    exam.name = text(QStringLiteral("mainCategoryName"));
    exam.image = text(QStringLiteral("mainCategoryImage"));
    exam.priority = json::lenientInt(o.value(QStringLiteral("priority")));
    return exam;
}

namespace practice_records_detail {
// Never returns, which lets the callers read the optional right after their check. The message
// names the key, as in "'_id' is required".
[[noreturn]] void missing(const QString &key) { throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key)); }
QString requiredText(const QJsonObject &o, const QString &key)
{
    const std::optional<QString> v = course_json::optText(o, key);
    if (!v) missing(key);
    return *v;
}
qint64 requiredNumber(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> v = json::optInt(o, key);
    if (!v) missing(key);
    return *v;
}
QDateTime requiredDate(const QJsonObject &o, const QString &key)
{
    const std::optional<QDateTime> v = course_json::optDateTime(o, key);
    if (!v) missing(key);
    return *v;
}
} // namespace practice_records_detail

LiveTestSeriesItem LiveTestSeriesItem::fromJson(const QJsonObject &json)
{
    namespace prd = practice_records_detail;
    LiveTestSeriesItem t;
    t.id = prd::requiredText(json, QStringLiteral("_id"));
    t.seriesName = prd::requiredText(json, QStringLiteral("series_name"));
    t.subtitle = course_json::optText(json, QStringLiteral("subtitle"));
    // Required but not kept: an answer without main_tab fails although no field holds it. The same
    // goes for customer_id below.
    prd::requiredText(json, QStringLiteral("main_tab"));
    t.minutes = prd::requiredNumber(json, QStringLiteral("series_time"));
    prd::requiredNumber(json, QStringLiteral("customer_id"));
    t.marks = prd::requiredNumber(json, QStringLiteral("marks"));
    const QJsonValue pattern = json.value(QStringLiteral("pattern"));
    // The default differs from aiTestPatternFrom: a missing or unknown pattern means old here and
    // both there, so the two cannot be exchanged.
    t.pattern = pattern == QJsonValue(QStringLiteral("new"))    ? TestPattern::newPattern
                : pattern == QJsonValue(QStringLiteral("both")) ? TestPattern::both
                                                                : TestPattern::old;
    t.liveFrom = prd::requiredDate(json, QStringLiteral("live_from_date"));
    t.liveTo = prd::requiredDate(json, QStringLiteral("live_to_date"));
    t.questionCount = prd::requiredNumber(json, QStringLiteral("totalQuestion"));
    t.analysisDate = course_json::optDateTime(json, QStringLiteral("analysisDate"));
    course_json::optDateTime(json, QStringLiteral("attempted_on"));
    const std::optional<bool> attempted = course_json::optFlag(json, QStringLiteral("isAttempted"));
    // Tests whether the flag is there, not what it says; false is a valid answer and must not
    // count as missing.
    if (!attempted) prd::missing(QStringLiteral("isAttempted"));
    t.isAttempted = *attempted;
    t.isRegistered = course_json::optFlag(json, QStringLiteral("isRegistered")).value_or(false);
    // The exam may come under either key, as an object or a bare id; fromValue takes both forms,
    // and none is allowed.
    const QJsonValue exam = json::firstPresent(json, {QStringLiteral("mainCategory"), QStringLiteral("mainCategoryId")});
    t.exam = LiveTestExam::fromValue(exam);
    return t;
}

// The lists are matched to the fields by position and share one type, so a changed order would
// compile and show tests under the wrong heading.
LiveTestListData LiveTestListData::fromJson(const QJsonObject &data)
{
    const auto list = [&](const QString &key) {
        return course_json::list<LiveTestSeriesItem>(data, key, &LiveTestSeriesItem::fromJson);
    };
    return {list(QStringLiteral("live")), list(QStringLiteral("upcoming")), list(QStringLiteral("attempted"))};
}

