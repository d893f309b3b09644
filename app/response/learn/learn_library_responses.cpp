/*
 * Turns the JSON envelopes of the learn-library endpoints into typed records. Each reader takes
 * `state` through libraryStateOf and leaves the payload to the record's own fromJson.
 * LearnLibraryResponse and EbookTagResponse demand their `data`; the other readers accept an
 * answer without it and hold an empty optional or list instead.
 */
#include "response/learn/learn_library_responses.h"

#include "utils/json/json_reader.h"

#include <climits>

namespace {

// The bounds given to the read are those of int, so the cast below cannot lose digits.
int libraryStateOf(const QJsonObject &o)
{
    return int(json::required(json::optIntIn(o, QStringLiteral("state"), INT_MIN, INT_MAX), QStringLiteral("state")));
}

// An absent object gives nullopt, while an exception from T::fromJson passes through: "not sent"
// and "sent but unreadable" stay distinct.
template <class T>
std::optional<T> libraryRecord(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonObject> data = json::optObject(o, key);
    if (!data) return std::nullopt;
    return T::fromJson(*data);
}

// Callers cannot tell an absent list from an empty one.
template <class T>
QList<T> libraryList(const QJsonObject &o, const QString &key)
{
    return json::optObjectList(o, key, T::fromJson).value_or(QList<T>());
}

} // namespace

LearnLibraryResponse LearnLibraryResponse::fromJson(const QJsonObject &o)
{
    LearnLibraryResponse r;
    r.state = libraryStateOf(o);
    json::required(json::optText(o, QStringLiteral("msg")), QStringLiteral("msg"));
    r.data = json::required(json::optObjectList(o, QStringLiteral("data"), LibraryItem::fromJson), QStringLiteral("data"));
    // Parsed in full although the result is dropped, so counts that Counts::fromJson rejects fail
    // the page too.
    json::required(libraryRecord<Counts>(o, QStringLiteral("counts")), QStringLiteral("counts"));
    r.pagination = json::required(libraryRecord<LibraryPagination>(o, QStringLiteral("pagination")), QStringLiteral("pagination"));
    return r;
}

LearnLibraryItemResponse LearnLibraryItemResponse::fromJson(const QJsonObject &o)
{
    // Read for its check alone; unlike the catalogue page, this answer may come without the text.
    json::optText(o, QStringLiteral("msg"));
    return {libraryStateOf(o), libraryRecord<LibraryItem>(o, QStringLiteral("data"))};
}

LibraryCountsResponse LibraryCountsResponse::fromJson(const QJsonObject &o)
{
    return {libraryStateOf(o), libraryRecord<Counts>(o, QStringLiteral("data"))};
}

LibraryAccessResponse LibraryAccessResponse::fromJson(const QJsonObject &o)
{
    return {libraryStateOf(o), libraryRecord<LibraryAccess>(o, QStringLiteral("data"))};
}

LibraryGroupResponse LibraryGroupResponse::fromJson(const QJsonObject &o)
{
    return {libraryStateOf(o), libraryList<LibraryGroup>(o, QStringLiteral("data"))};
}

LibraryFiltersResponse LibraryFiltersResponse::fromJson(const QJsonObject &o)
{
    return {libraryStateOf(o), libraryRecord<LibraryFilters>(o, QStringLiteral("data"))};
}

LibraryTopResponse LibraryTopResponse::fromJson(const QJsonObject &o)
{
    json::optText(o, QStringLiteral("period"));
    return {libraryStateOf(o), libraryList<LibraryTopItem>(o, QStringLiteral("data"))};
}

EbookTagResponse EbookTagResponse::fromJson(const QJsonObject &o)
{
    EbookTagResponse r;
    r.state = libraryStateOf(o);
    json::required(json::optText(o, QStringLiteral("msg")), QStringLiteral("msg"));
    r.data = json::required(json::optObjectList(o, QStringLiteral("data"), EbookTag::fromJson), QStringLiteral("data"));
    return r;
}
