/*
 * Turns the JSON answers about dictionary words into records, keeping "not sent" apart from "sent
 * but empty" by leaving a field without a value when its key is absent. Lists are read strictly:
 * one of the wrong kind, or holding an entry of the wrong kind, throws `json::JsonTypeError`, and
 * nothing here catches it, so the whole answer is refused. A page of words and the reply to a
 * single change both build their words through `WordData::fromJson`, which in turn reads the
 * nested reports and appearances.
 */
#include "response/vocab/vocab_records.h"

#include "utils/json/json_reader.h"

using json::optFlag;
using json::optInt;
using json::optText;

namespace vocab_json {

// Separates three cases the callers rely on: an absent key gives no value, a list is returned as
// it is, even when empty, and any other kind throws with the key in the message.
static std::optional<QJsonArray> list(const QJsonObject &o, const QString &key)
{
    const QJsonValue value = o.value(key);
    if (json::isAbsent(value)) return std::nullopt;
    if (!value.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    return value.toArray();
}

// One bad entry rejects the list instead of being skipped: ["a", 3] throws, while [] gives an
// empty list that still counts as sent.
static std::optional<QStringList> texts(const QJsonObject &o, const QString &key)
{
    const auto entries = list(o, key);
    if (!entries) return std::nullopt;
    QStringList out;
    for (const QJsonValue &entry : *entries) {
        if (!entry.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should hold texts").arg(key));
        out.append(entry.toString());
    }
    return out;
}

// Works for any type with a static `fromJson` taking an object. An exception thrown while reading
// one entry passes through, so a partly filled list is never returned.
template <class Record>
static std::optional<QList<Record>> records(const QJsonObject &o, const QString &key)
{
    const auto entries = list(o, key);
    if (!entries) return std::nullopt;
    QList<Record> out;
    for (const QJsonValue &entry : *entries) {
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
        out.append(Record::fromJson(entry.toObject()));
    }
    return out;
}

std::optional<QList<WordData>> words(const QJsonObject &o, const QString &key) { return records<WordData>(o, key); }

} // namespace vocab_json

ExamAppearances ExamAppearances::fromJson(const QJsonObject &o)
{
    // The values are matched to the fields by position, and all four have the same type, so
    // reordering the struct without reordering this line would still compile and swap the lists
    // silently.
    return {vocab_json::texts(o, QStringLiteral("synonyms")), vocab_json::texts(o, QStringLiteral("antonyms")),
            vocab_json::texts(o, QStringLiteral("options")), vocab_json::texts(o, QStringLiteral("comprehension"))};
}

WordReport WordReport::fromJson(const QJsonObject &o)
{
    return {optText(o, QStringLiteral("reason")), optText(o, QStringLiteral("explanation")),
            optText(o, QStringLiteral("reportedAt")), optText(o, QStringLiteral("markedAt"))};
}

WordData WordData::fromJson(const QJsonObject &o)
{
    WordData w;
    w.id = optText(o, QStringLiteral("id"));
    w.name = optText(o, QStringLiteral("name"));
    w.meaningEn = optText(o, QStringLiteral("meaning_en"));
    w.meaningHi = optText(o, QStringLiteral("meaning_hi"));
    w.imageUrl = optText(o, QStringLiteral("imageUrl"));
    w.example = optText(o, QStringLiteral("example"));
    w.synonyms = vocab_json::texts(o, QStringLiteral("synonyms"));
    w.antonyms = vocab_json::texts(o, QStringLiteral("antonyms"));
    w.usage = vocab_json::texts(o, QStringLiteral("usage"));
    // Stays without a value when the object is absent, which differs from an object that was sent
    // with none of its lists.
    if (const auto appearances = json::optObject(o, QStringLiteral("examAppearances")))
        w.examAppearances = ExamAppearances::fromJson(*appearances);
    w.createdAt = optText(o, QStringLiteral("createdAt"));
    w.updatedAt = optText(o, QStringLiteral("updatedAt"));
    w.isSeen = optFlag(o, QStringLiteral("isSeen"));
    w.seenAt = optText(o, QStringLiteral("seenAt"));
    w.isBookmarked = optFlag(o, QStringLiteral("isBookmarked"));
    w.bookmarkedAt = optText(o, QStringLiteral("bookmarkedAt"));
    w.isReported = optFlag(o, QStringLiteral("isReported"));
    w.lastReportedAt = optText(o, QStringLiteral("lastReportedAt"));
    w.reports = vocab_json::records<WordReport>(o, QStringLiteral("reports"));
    w.type = optText(o, QStringLiteral("type"));
    w.examAppearanceCount = optInt(o, QStringLiteral("examAppearanceCount"));
    return w;
}

VocabPagination VocabPagination::fromJson(const QJsonObject &o)
{
    return {optInt(o, QStringLiteral("page")), optInt(o, QStringLiteral("limit")), optInt(o, QStringLiteral("total")),
            optInt(o, QStringLiteral("totalPages"))};
}

VocabResponseModel VocabResponseModel::fromJson(const QJsonObject &o)
{
    VocabResponseModel page;
    if (const auto state = optInt(o, QStringLiteral("state"))) page.state = int(*state);
    page.msg = optText(o, QStringLiteral("msg"));
    page.data = vocab_json::words(o, QStringLiteral("data"));
    if (const auto pagination = json::optObject(o, QStringLiteral("pagination")))
        page.pagination = VocabPagination::fromJson(*pagination);
    return page;
}

// Unlike the page above, this reply needs both `state` and `data`. A missing key reads as
// undefined, fails the kind checks and throws before any field is filled.
UpdateWordResponseModel UpdateWordResponseModel::fromJson(const QJsonObject &o)
{
    const QJsonValue state = o.value(QStringLiteral("state"));
    const QJsonValue data = o.value(QStringLiteral("data"));
    if (!state.isDouble()) throw json::JsonTypeError(QStringLiteral("'state' should be a number"));
    if (!data.isObject()) throw json::JsonTypeError(QStringLiteral("'data' should be an object"));
    UpdateWordResponseModel reply;
    // `isDouble` accepts any JSON number, so the conversion to an integer can still yield nothing;
    // the state is then 0.
    reply.state = int(json::truncatedInteger(state.toDouble()).value_or(0));
    reply.msg = optText(o, QStringLiteral("msg"));
    reply.data = WordData::fromJson(data.toObject());
    return reply;
}
