/*
 * Turns the service's JSON objects into editorial and word-meaning records. Most members go
 * through the shared json readers, which hand back optionals, so a gap in the JSON stays visible
 * as an empty optional. The series list and the outer answer to an editorial request are checked
 * by hand and throw json::JsonTypeError on a wrong JSON kind. That outer read builds on
 * EditorialData::fromJson, and an exception from the inner read passes straight through, so the
 * caller gets a whole record or none.
 */
#include "response/editorial/editorial_records.h"

#include "utils/json/json_reader.h"

using json::optFlag;
using json::optInt;
using json::optText;

EditorialListData EditorialListData::fromJson(const QJsonObject &o)
{
    EditorialListData row;
    row.tag = optText(o, QStringLiteral("tag"));
    row.title = optText(o, QStringLiteral("title"));
    row.id = optText(o, QStringLiteral("id"));
    row.image = optText(o, QStringLiteral("image"));
    row.time = optText(o, QStringLiteral("time"));
    // A list row without a count reads as 0 likes, whereas EditorialData keeps the same gap as an
    // empty optional.
    row.likescount = optInt(o, QStringLiteral("likescount")).value_or(0);
    row.subject = optText(o, QStringLiteral("subject"));
    return row;
}

EditorialSeries EditorialSeries::fromJson(const QJsonObject &o)
{
    return {optText(o, QStringLiteral("seriesId")), optInt(o, QStringLiteral("is_attempted"))};
}

EditorialData EditorialData::fromJson(const QJsonObject &o)
{
    EditorialData e;
    e.likeCount = optInt(o, QStringLiteral("likeCount"));
    e.type = optText(o, QStringLiteral("type"));
    e.journal = optText(o, QStringLiteral("journal"));
    e.title = optText(o, QStringLiteral("title"));
    e.subject = optText(o, QStringLiteral("subject"));
    e.chapter = optText(o, QStringLiteral("chapter"));
    e.isActive = optFlag(o, QStringLiteral("isActive"));
    e.createdAt = optText(o, QStringLiteral("createdAt"));
    e.updatedAt = optText(o, QStringLiteral("updatedAt"));
    e.imageUrl = optText(o, QStringLiteral("imageUrl"));
    e.tag = optText(o, QStringLiteral("tag"));
    e.id = optText(o, QStringLiteral("id"));
    e.audio = optText(o, QStringLiteral("audio"));
    e.audioUrl = optText(o, QStringLiteral("audioUrl"));
    e.isLiked = optFlag(o, QStringLiteral("isLiked"));
    e.isSaved = optFlag(o, QStringLiteral("isSaved"));
    e.isReadAttempted = optFlag(o, QStringLiteral("isReadAttempted"));
    // Three outcomes: a list is read entry by entry, and an empty one gives a present but empty
    // list; an absent value leaves e.series unset; anything else throws.
    const QJsonValue series = o.value(QStringLiteral("series"));
    if (series.isArray()) {
        QList<EditorialSeries> rows;
        for (const QJsonValue &entry : series.toArray()) {
            // Nothing is skipped: with one good object followed by a text, the second entry throws
            // and the row already read is dropped with the rest.
            if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("'series' should hold objects"));
            rows.append(EditorialSeries::fromJson(entry.toObject()));
        }
        e.series = rows;
    } else if (!json::isAbsent(series)) {
        throw json::JsonTypeError(QStringLiteral("'series' should be a list"));
    }
    return e;
}

UpdateEditorialResponseModel UpdateEditorialResponseModel::fromJson(const QJsonObject &o)
{
    const QJsonValue state = o.value(QStringLiteral("state"));
    const QJsonValue msg = o.value(QStringLiteral("msg"));
    const QJsonValue data = o.value(QStringLiteral("data"));
    // These three are mandatory. A missing key yields an undefined value, which fails its kind
    // test just as a wrong kind does.
    if (!state.isDouble()) throw json::JsonTypeError(QStringLiteral("'state' should be a number"));
    if (!msg.isString()) throw json::JsonTypeError(QStringLiteral("'msg' should be text"));
    if (!data.isObject()) throw json::JsonTypeError(QStringLiteral("'data' should be an object"));
    UpdateEditorialResponseModel reply;
    // JSON numbers arrive as doubles; when no integer can be made of one, state becomes 0 instead
    // of failing the read.
    reply.state = int(json::truncatedInteger(state.toDouble()).value_or(0));
    reply.msg = msg.toString();
    reply.data = EditorialData::fromJson(data.toObject());
    return reply;
}

TranslateResponseModel TranslateResponseModel::fromJson(const QJsonObject &o)
{
    return {optText(o, QStringLiteral("hindi_meaning")), optText(o, QStringLiteral("english_meaning")),
            optFlag(o, QStringLiteral("cached"))};
}
