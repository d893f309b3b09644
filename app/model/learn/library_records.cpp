/*
 * Reads the learn library's records from JSON objects, one fromJson for each kind of record. Keys
 * a record cannot do without go through the libraryRequired helpers, while optional lists and
 * counts fall back to empty or 0. Nothing here catches an exception, so one thrown while reading a
 * key leaves no half-filled record behind.
 */
#include "model/learn/library_records.h"

#include "utils/json/json_reader.h"

namespace {

QString libraryRequiredText(const QJsonObject &o, const QString &key) { return json::required(json::optText(o, key), key); }

int libraryCountOf(const QJsonObject &o, const QString &key, int fallback = 0)
{
    // An absent count becomes `fallback`, which is 0 for the callers in this file.
    return int(json::optCount(o, key).value_or(fallback));
}

int libraryRequiredCount(const QJsonObject &o, const QString &key) { return int(json::required(json::optCount(o, key), key)); }

} // namespace

QString LibraryItem::cover() const
{
    // The main cover wins whenever it is not empty; the list is looked at only without one.
    if (!coverImageUrl.isEmpty()) return coverImageUrl;
    return coverImageUrls.isEmpty() ? QString() : coverImageUrls.first();
}

LibraryItem LibraryItem::fromJson(const QJsonObject &o)
{
    LibraryItem item;
    const QJsonValue id = o.value(QStringLiteral("id"));
    // "_id" is consulted only when "id" is absent. An "id" that is present must pass
    // libraryRequiredText and never falls back to "_id", which is taken through textForm instead.
    if (json::isAbsent(id)) {
        const QJsonValue underscored = o.value(QStringLiteral("_id"));
        if (json::isAbsent(underscored)) throw json::JsonTypeError(QStringLiteral("'id' is required"));
        item.id = json::textForm(underscored);
    } else {
        item.id = libraryRequiredText(o, QStringLiteral("id"));
    }
    item.type = json::text(o, QStringLiteral("type"));
    item.isPrinted = json::flag(o, QStringLiteral("isPrinted"));
    item.title = json::text(o, QStringLiteral("title"));
    item.tag = json::text(o, QStringLiteral("tag"));
    item.coverImageUrl = json::text(o, QStringLiteral("coverImageUrl"));
    item.coverImageUrls = json::optTextList(o, QStringLiteral("coverImageUrls")).value_or(QList<QString>());
    // An address of blanks is none: no button opens a reader on nothing.
    item.pdfUrl = json::text(o, QStringLiteral("pdfUrl")).trimmed();
    item.isFree = json::flag(o, QStringLiteral("isFree"));
    item.samplePdfUrl = json::optText(o, QStringLiteral("samplePdfUrl"));
    // A sample address of blanks becomes an empty text inside the optional, not nullopt, so having
    // a value does not yet mean having an address.
    if (item.samplePdfUrl) *item.samplePdfUrl = item.samplePdfUrl->trimmed();
    item.language = json::text(o, QStringLiteral("language"));
    item.languages = json::optTextList(o, QStringLiteral("languages")).value_or(QList<QString>());
    item.subject = json::text(o, QStringLiteral("subject"));
    item.isDownloadable = json::flag(o, QStringLiteral("isDownloadable"));
    return item;
}

LibraryOption LibraryOption::fromJson(const QJsonObject &o)
{
    // The values fill the struct by position. Their order must follow the fields in the header,
    // since swapping two texts would still compile; the other braced returns below depend on this
    // too.
    return {json::text(o, QStringLiteral("id")), json::text(o, QStringLiteral("name")),
            json::text(o, QStringLiteral("photoUrl"))};
}

LibraryPagination LibraryPagination::fromJson(const QJsonObject &o)
{
    LibraryPagination p;
    p.page = libraryRequiredCount(o, QStringLiteral("page"));
    // Read for the check alone: the limit is not kept, but an answer without it is refused.
    libraryRequiredCount(o, QStringLiteral("limit"));
    p.total = libraryRequiredCount(o, QStringLiteral("total"));
    p.totalPages = libraryRequiredCount(o, QStringLiteral("totalPages"));
    return p;
}

Counts Counts::fromJson(const QJsonObject &o)
{
    // "ebook" and "book" come too; nothing shows them.
    return {libraryCountOf(o, QStringLiteral("freeEbook")), libraryCountOf(o, QStringLiteral("paidEbook"))};
}

LibraryGroup LibraryGroup::fromJson(const QJsonObject &o)
{
    return {libraryRequiredText(o, QStringLiteral("id")), json::text(o, QStringLiteral("name")),
            json::text(o, QStringLiteral("logo")), libraryCountOf(o, QStringLiteral("bookCount"))};
}

LibraryFilters LibraryFilters::fromJson(const QJsonObject &o)
{
    // A missing list is read as an empty one, so the filters can be used without testing for
    // absence.
    LibraryFilters f;
    f.subjects = json::optObjectList(o, QStringLiteral("subjects"), LibraryOption::fromJson).value_or(QList<LibraryOption>());
    f.teachers = json::optObjectList(o, QStringLiteral("teachers"), LibraryOption::fromJson).value_or(QList<LibraryOption>());
    f.languages = json::optTextList(o, QStringLiteral("languages")).value_or(QList<QString>());
    return f;
}

LibraryTopItem LibraryTopItem::fromJson(const QJsonObject &o)
{
    // A missing rank reads as 0, while a missing id fails the record.
    return {libraryCountOf(o, QStringLiteral("rank")), libraryRequiredText(o, QStringLiteral("id")),
            json::text(o, QStringLiteral("title")), json::text(o, QStringLiteral("coverUrl"))};
}

EbookTag EbookTag::fromJson(const QJsonObject &o)
{
    return {libraryRequiredText(o, QStringLiteral("id")), libraryRequiredText(o, QStringLiteral("name"))};
}

LibraryAccess LibraryAccess::fromJson(const QJsonObject &o)
{
    // The result is dropped, so this read can matter only by throwing.
    json::optText(o, QStringLiteral("fileName"));
    // Trimming turns an address of blanks into the empty url that stands for no access.
    return {json::text(o, QStringLiteral("url")).trimmed()};
}
