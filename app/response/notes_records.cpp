/*
 * Reads and writes class notes. The two response readers unwrap their envelope and pass each note
 * object to NoteData::fromJson, which relies on the notes_json helpers for the keys a note cannot
 * do without. Errors are thrown, not collected, so the first bad value ends the read and no
 * half-filled record is returned. NoteData::toJson writes the same keys that fromJson reads.
 */
#include "response/notes_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace notes_json {

// A missing key yields an undefined value, which fails the same test as null or a number. Empty
// text passes.
QString requiredNoteText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString()) throw json::JsonTypeError(QStringLiteral("note: \"%1\" must be text").arg(key));
    return v.toString();
}

// Builds on requiredNoteText, so a missing date reports "must be text" and only unparsable text
// reports "is not a date-time". Surrounding blanks are tolerated.
QDateTime requiredNoteTime(const QJsonObject &o, const QString &key)
{
    const QString text = requiredNoteText(o, key).trimmed();
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid()) throw json::JsonTypeError(QStringLiteral("note: \"%1\" is not a date-time").arg(key));
    return at;
}

// A default QJsonValue is JSON null, so an unset field keeps its key in the output instead of
// vanishing from it.
QJsonValue orNull(const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); }

} // namespace notes_json

NoteData NoteData::fromJson(const QJsonObject &json)
{
    NoteData note;
    // The one identifier that may be absent, and the one that may arrive as something other than
    // text: it then goes through textForm instead of failing.
    note.userId = json::isAbsent(json.value(QStringLiteral("userId"))) ? QString()
                                                                        : json::textForm(json.value(QStringLiteral("userId")));
    note.classId = notes_json::requiredNoteText(json, QStringLiteral("classId"));
    note.content = json::optText(json, QStringLiteral("content"));
    note.title = json::optText(json, QStringLiteral("title"));
    note.createdAt = notes_json::requiredNoteTime(json, QStringLiteral("createdAt"));
    note.updatedAt = notes_json::requiredNoteTime(json, QStringLiteral("updatedAt"));
    note.id = notes_json::requiredNoteText(json, QStringLiteral("id"));
    note.mediaUrl = json::optText(json, QStringLiteral("mediaUrl"));
    note.mediaType = json::optText(json, QStringLiteral("mediaType"));
    note.positionSeconds = json::optInt(json, QStringLiteral("positionSeconds"));
    return note;
}

QJsonObject NoteData::toJson() const
{
    // A note read without `userId` is written back with an empty text, not null. The position goes
    // out as a double, which holds whole seconds exactly up to 2^53.
    return QJsonObject{
        {QStringLiteral("userId"), userId},
        {QStringLiteral("classId"), classId},
        {QStringLiteral("content"), notes_json::orNull(content)},
        {QStringLiteral("title"), notes_json::orNull(title)},
        {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("updatedAt"), updatedAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("id"), id},
        {QStringLiteral("mediaUrl"), notes_json::orNull(mediaUrl)},
        {QStringLiteral("mediaType"), notes_json::orNull(mediaType)},
        {QStringLiteral("positionSeconds"), positionSeconds ? QJsonValue(double(*positionSeconds)) : QJsonValue()},
    };
}

NoteListResponse NoteListResponse::fromJson(const QJsonObject &json)
{
    NoteListResponse response;
    const QJsonValue list = json.value(QStringLiteral("notes"));
    if (json::isAbsent(list)) return response;
    if (!list.isArray()) throw json::JsonTypeError(QStringLiteral("notes: must be a list"));
    for (const QJsonValue &item : list.toArray()) {
        // Null elements fail here as well; skipping them would hide a broken answer behind a
        // shorter list.
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("notes: every note must be an object"));
        response.notes.append(NoteData::fromJson(item.toObject()));
    }
    return response;
}

NoteResponse NoteResponse::fromJson(const QJsonObject &json)
{
    NoteResponse response;
    response.message = notes_json::requiredNoteText(json, QStringLiteral("message"));
    const QJsonValue note = json.value(QStringLiteral("note"));
    // Unlike the list above, a missing or null note is an error, since this answer has nothing
    // else to deliver.
    if (!note.isObject()) throw json::JsonTypeError(QStringLiteral("note: must be an object"));
    response.note = NoteData::fromJson(note.toObject());
    return response;
}
