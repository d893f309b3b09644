/*
 * Reads study plans, their schedules and leaderboards from JSON, mostly strictly: a missing
 * required value or a wrong kind throws json::JsonTypeError, which nothing here catches, so the
 * outermost fromJson fails as a whole. The exceptions are the flags, type and pattern of an
 * entry's metadata and parts of the daily mock page, which fall back to a default. Schedule items
 * read their metadata as a nested object, and the mock page reads its items the same way. The
 * envelope checks only its own frame and hands the list on as raw JSON.
 */
#include "response/practice/practice_batch_records.h"

#include "utils/json/json_reader.h"

namespace {

// Turns the "none" that optText gives for an absent value into an error naming the key, so the
// message tells which field was missing.
QString requiredText(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> value = json::optText(json, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// Builds on requiredText, so a missing date and a malformed one both throw, with different
// messages. Qt reads a text without a zone as local time, so the instant then depends on the
// machine's zone.
QDateTime requiredDate(const QJsonObject &json, const QString &key)
{
    const QDateTime when = QDateTime::fromString(requiredText(json, key), Qt::ISODateWithMs);
    if (!when.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 date-time").arg(key));
    return when;
}

} // namespace

PracticeBatchTag PracticeBatchTag::fromJson(const QJsonObject &json)
{
    // Filled by position: both fields are texts, so swapping them would compile and put the colour
    // in the label.
    return {requiredText(json, QStringLiteral("text")), requiredText(json, QStringLiteral("text_color"))};
}

// Fields are read one after another and the first bad one throws, so a half-filled item never
// reaches the caller. Type, image and the descriptions may be missing; id, name and both dates may
// not.
PracticeBatchListItem PracticeBatchListItem::fromJson(const QJsonObject &json)
{
    PracticeBatchListItem item;
    item.type = json::text(json, QStringLiteral("type"));
    item.practiceBatchId = requiredText(json, QStringLiteral("practice_batch_id"));
    item.image = json::text(json, QStringLiteral("image"));
    item.practiceBatchName = requiredText(json, QStringLiteral("practice_batch_name"));
    item.practiceBatchShortDescription = json::text(json, QStringLiteral("practice_batch_short_description"));
    item.practiceBatchDescription = json::text(json, QStringLiteral("practice_batch_description"));
    // Absent or null tags leave the list empty. Once a list is there, one bad tag fails the whole
    // item.
    const QJsonValue tags = json.value(QStringLiteral("practice_batch_tags"));
    if (!json::isAbsent(tags)) {
        if (!tags.isArray()) throw json::JsonTypeError(QStringLiteral("'practice_batch_tags' should be a list"));
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isObject()) throw json::JsonTypeError(QStringLiteral("a practice batch tag should be an object"));
            item.practiceBatchTags << PracticeBatchTag::fromJson(tag.toObject());
        }
    }
    item.startDate = requiredDate(json, QStringLiteral("start_date"));
    item.endDate = requiredDate(json, QStringLiteral("end_date"));
    item.pdfCount = json::integer(json, QStringLiteral("pdf_count"));
    item.pdfUrl = json::optText(json, QStringLiteral("pdf_url"));
    // Read for their kind only.
    json::optInt(json, QStringLiteral("class_count"));
    json::optInt(json, QStringLiteral("test_count"));
    return item;
}

namespace {

// Has three outcomes: none for an absent value, a valid date, or a throw for text that is no date.
// A present but malformed date is thus not mistaken for "no date".
std::optional<QDateTime> optDate(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> text = json::optText(json, key);
    if (!text) return std::nullopt;
    const QDateTime when = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!when.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not an ISO-8601 date-time").arg(key));
    return when;
}

} // namespace

// Never throws, so an odd flag cannot cost the whole entry. Numbers and texts follow different
// rules: the number 2 is true, the text "2" is false. Texts are not trimmed, so " true" is false
// too.
bool BatchItemMetadata::lenientFlag(const QJsonValue &value)
{
    if (value.isBool()) return value.toBool();
    if (value.isDouble()) return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString();
        return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
    }
    return false;
}

// A value that is no string reads as an empty text and ends as unk, like a type this list does not
// know. An entry of a new type therefore still loads, and isTest() is false for it.
BatchItemType BatchItemMetadata::typeFrom(const QJsonValue &value)
{
    const QString text = value.toString();
    if (text == QLatin1String("practice_batch_pdf")) return BatchItemType::practice_batch_pdf;
    if (text == QLatin1String("practice_batch_test")) return BatchItemType::practice_batch_test;
    if (text == QLatin1String("practice_batch_class")) return BatchItemType::practice_batch_class;
    if (text == QLatin1String("daily_mock_test")) return BatchItemType::daily_mock_test;
    return BatchItemType::unk;
}

// Mixes two ways of reading. The type, the pattern, is_pause and is_live accept anything, while
// the other fields go through the strict readers and can still fail the entry.
BatchItemMetadata BatchItemMetadata::fromJson(const QJsonObject &json)
{
    BatchItemMetadata m;
    m.type = typeFrom(json.value(QStringLiteral("type")));
    m.url = json::optText(json, QStringLiteral("url"));
    m.pdfId = json::text(json, QStringLiteral("pdf_id"));
    m.allowDownload = json::flag(json, QStringLiteral("allowDownload"));
    m.seriesId = json::optText(json, QStringLiteral("series_id"));
    m.packageId = json::optText(json, QStringLiteral("package_id"));
    m.isPause = lenientFlag(json.value(QStringLiteral("is_pause")));
    // Attempt limit and count stay texts with "0" for a missing value, the same default the struct
    // has. Code that compares them has to convert them first, since as text "10" sorts before "9".
    m.maxAttemptedLimit = json::text(json, QStringLiteral("max_attempted_limit"), QStringLiteral("0"));
    m.attemptedCount = json::text(json, QStringLiteral("attempted_count"), QStringLiteral("0"));
    m.isLive = lenientFlag(json.value(QStringLiteral("is_live")));
    m.resultsOpenAt = optDate(json, QStringLiteral("solution_analysis_live_date"));
    const QJsonValue pattern = json.value(QStringLiteral("pattern"));
    // Compares kind and value exactly, so an absent pattern, a number or "New" with a capital all
    // end as old.
    m.pattern = pattern == QJsonValue(QStringLiteral("new"))    ? TestPattern::newPattern
              : pattern == QJsonValue(QStringLiteral("both")) ? TestPattern::both
                                                              : TestPattern::old;
    return m;
}

// Reads one schedule entry, with five required texts and a required metadata object. Date and day
// number are optional on their own: neither is checked against the other, so both, one or none may
// be set.
PracticeBatchScheduleListItem PracticeBatchScheduleListItem::fromJson(const QJsonObject &json)
{
    PracticeBatchScheduleListItem item;
    item.id = requiredText(json, QStringLiteral("id"));
    item.title = requiredText(json, QStringLiteral("title"));
    item.description = requiredText(json, QStringLiteral("description"));
    item.buttonText = requiredText(json, QStringLiteral("button_text"));
    item.subjectTag = requiredText(json, QStringLiteral("subject_tag"));
    item.image = json::text(json, QStringLiteral("image"));
    item.isComplete = json::flag(json, QStringLiteral("is_complete"));
    // The value is dropped; the call remains because a wrong kind here fails the item like in any
    // other field.
    json::optText(json, QStringLiteral("button_text_hi"));
    const std::optional<QJsonObject> metadata = json::optObject(json, QStringLiteral("metadata"));
    // Only the object itself is required. An empty {} passes and gives metadata of type unk with
    // its defaults.
    if (!metadata) throw json::JsonTypeError(QStringLiteral("'metadata' is required"));
    item.metadata = BatchItemMetadata::fromJson(*metadata);
    item.scheduledOn = optDate(json, QStringLiteral("schedule_date"));
    item.dayOfPlan = json::optInt(json, QStringLiteral("day_number"));
    return item;
}

// Looser than the other lists here: a "data" that is no list reads as an empty page instead of
// throwing. An object that PracticeBatchScheduleListItem cannot read still throws through this
// loop.
DailyMockSchedulePage DailyMockSchedulePage::fromJson(const QJsonObject &json)
{
    DailyMockSchedulePage page;
    for (const QJsonValue &entry : json.value(QStringLiteral("data")).toArray())
        if (entry.isObject()) page.items << PracticeBatchScheduleListItem::fromJson(entry.toObject());
    // Without a total the number of items read stands in, so skipped elements do not count: three
    // elements, one of them a number, give 2. This must come after the loop, while items is
    // filled.
    page.total = json::optInt(json, QStringLiteral("total")).value_or(page.items.size());
    // Only a JSON true counts; 1, "true" or an absent value mean that no further page follows.
    page.hasMore = json.value(QStringLiteral("hasMore")) == QJsonValue(true);
    return page;
}

// Requires state and msg but does not judge them, so any integer state passes and the caller has
// to interpret it.
PracticeBatchEnvelope PracticeBatchEnvelope::fromJson(const QJsonObject &json)
{
    PracticeBatchEnvelope envelope;
    const std::optional<qint64> state = json::optInt(json, QStringLiteral("state"));
    if (!state) throw json::JsonTypeError(QStringLiteral("'state' is required"));
    envelope.state = *state;
    envelope.msg = requiredText(json, QStringLiteral("msg"));
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (!json::isAbsent(data) && !data.isArray()) throw json::JsonTypeError(QStringLiteral("'data' should be a list"));
    // Absent or null data becomes an empty array here. The elements keep their raw form, so a bad
    // one shows up only when the caller reads it.
    envelope.data = data.toArray();
    return envelope;
}

// Marks, percentage and tests taken stay optional, so "not sent" can be told from a real 0. The
// rank has no such state: a missing one is 0.
ProductLeaderboardEntry ProductLeaderboardEntry::fromJson(const QJsonObject &json)
{
    ProductLeaderboardEntry e;
    e.rank = json::optInt(json, QStringLiteral("rank")).value_or(0);
    e.userId = json::optText(json, QStringLiteral("userId"));
    e.name = json::text(json, QStringLiteral("name"));
    e.profilePic = json::text(json, QStringLiteral("profilePic"));
    e.obtained = json::optReal(json, QStringLiteral("obtained"));
    e.totalMarks = json::optReal(json, QStringLiteral("totalMarks"));
    e.scorePct = json::optReal(json, QStringLiteral("scorePct"));
    e.testsTaken = json::optInt(json, QStringLiteral("testsTaken"));
    // Read for their kind only.
    json::optReal(json, QStringLiteral("watchSeconds"));
    json::optReal(json, QStringLiteral("classesWatched"));
    return e;
}

ProductLeaderboardData ProductLeaderboardData::fromJson(const QJsonObject &json)
{
    ProductLeaderboardData data;
    const QJsonValue entries = json.value(QStringLiteral("entries"));
    if (!json::isAbsent(entries)) {
        if (!entries.isArray()) throw json::JsonTypeError(QStringLiteral("'entries' should be a list"));
        for (const QJsonValue &entry : entries.toArray()) {
            if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("a leaderboard entry should be an object"));
            data.entries << ProductLeaderboardEntry::fromJson(entry.toObject());
        }
    }
    // The student's own row comes separately and is not looked up in the entries, so the same
    // student may appear in both.
    if (const std::optional<QJsonObject> me = json::optObject(json, QStringLiteral("me")))
        data.me = ProductLeaderboardEntry::fromJson(*me);
    // Falls back to 0, not to the number of entries, so total can be smaller than the list when
    // the service leaves it out.
    data.total = json::optInt(json, QStringLiteral("total")).value_or(0);
    data.hasMore = json::flag(json, QStringLiteral("hasMore"));
    // These three are checked for their kind and dropped; a mistyped one fails the page.
    json::optText(json, QStringLiteral("metric"));
    json::optInt(json, QStringLiteral("page"));
    json::optInt(json, QStringLiteral("limit"));
    return data;
}
