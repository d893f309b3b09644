/*
 * Reads the global search replies (results, recent queries and tags) into records and writes them
 * back to JSON. Every reply shares an envelope of state, msg and data; the envelope template
 * checks the first two and leaves data to a reader given by the caller. Required members that are
 * missing throw json::JsonTypeError, so a reply is read whole or not at all. One table links each
 * search type to its service value and its facet id, and the conversions in both directions use
 * it.
 */
#include "response/global_search/global_search_records.h"

#include "response/course_content/course_reading.h"

#include <QJsonArray>
#include <array>

namespace {

struct TypeRow {
    SearchType type;
    const char *apiValue;
    const char *facetId;
};
// Lookups compare the type or the service value, so row order matters in one respect only: rowOf
// falls back to the last row, which is why "all" has to stay there.
constexpr std::array<TypeRow, 6> kTypes{{
    {SearchType::courses, "course", "courses"},
    {SearchType::tests, "test", "tests"},
    {SearchType::classes, "class", "classes"},
    {SearchType::book, "book", "books"},
    {SearchType::ebook, "ebook", "ebooks"},
    {SearchType::all, "all", "all"},
}};

const TypeRow &rowOf(SearchType type)
{
    for (const TypeRow &row : kTypes)
        if (row.type == type) return row;
    return kTypes.back();
}

// Tells a missing list from an empty one: an empty list passes, a missing one throws with the key
// in the message.
template <class T, class Read>
QList<T> requiredList(const QJsonObject &o, const QString &key, Read read)
{
    std::optional<QList<T>> items = course_json::optList<T>(o, key, read);
    if (!items) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    // Moves the list out of the local optional, so the items are not copied.
    return *std::move(items);
}

// Works for any item type whose toJson() gives something a JSON array can hold.
template <class T>
QJsonArray arrayOf(const QList<T> &items)
{
    QJsonArray out;
    for (const T &item : items) out.append(item.toJson());
    return out;
}

int requiredState(const QJsonObject &o)
{
    const std::optional<qint64> state = json::optInt(o, QStringLiteral("state"));
    // Tests whether a number was there, not its value, so a state of 0 is accepted.
    if (!state) throw json::JsonTypeError(QStringLiteral("'state' is required"));
    return int(*state);
}

// readData receives the whole reply and not its "data" member, because that member is an object in
// one reply and a list in the others. State and msg are read first, so their errors come before
// any error in the data.
template <class Data, class Read>
GlobalSearchEnvelope<Data> envelope(const QJsonObject &o, Read readData)
{
    GlobalSearchEnvelope<Data> out;
    out.state = requiredState(o);
    out.msg = course_json::requiredText(o, QStringLiteral("msg"));
    out.data = readData(o);
    return out;
}

} // namespace

QString searchTypeApiValue(SearchType type) { return QString::fromLatin1(rowOf(type).apiValue); }
QString searchTypeFacetId(SearchType type) { return QString::fromLatin1(rowOf(type).facetId); }

// Accepts only the service value, spelled exactly: "course" is found, but the facet id "courses"
// throws. A new type needs a table row and also a place in the message below, which lists the
// values by hand.
SearchType searchTypeFromApiValue(const QString &value)
{
    for (const TypeRow &row : kTypes)
        if (value == QLatin1String(row.apiValue)) return row.type;
    throw json::JsonTypeError(QStringLiteral("'type' is \"%1\"; supported: course, test, class, book, ebook, all").arg(value));
}

// An item needs its id, type, title and deepLink; a missing one, or a type the table does not
// know, throws out of the read. The subtitle, image and meta may be absent.
SearchResultItem SearchResultItem::fromJson(const QJsonObject &o)
{
    SearchResultItem item;
    item.id = course_json::requiredText(o, QStringLiteral("id"));
    item.type = searchTypeFromApiValue(course_json::requiredText(o, QStringLiteral("type")));
    item.title = course_json::requiredText(o, QStringLiteral("title"));
    item.subtitle = course_json::optText(o, QStringLiteral("subtitle"));
    item.imageUrl = course_json::optText(o, QStringLiteral("imageUrl"));
    item.deepLink = course_json::requiredText(o, QStringLiteral("deepLink"));
    item.meta = course_json::optObject(o, QStringLiteral("meta"));
    return item;
}

QJsonObject SearchResultItem::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("type"), searchTypeApiValue(type)},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("deepLink"), deepLink}};
    // Unset optional members are written as null, so the three keys are present in the output of
    // each item.
    o.insert(QStringLiteral("subtitle"), subtitle ? QJsonValue(*subtitle) : QJsonValue());
    o.insert(QStringLiteral("imageUrl"), imageUrl ? QJsonValue(*imageUrl) : QJsonValue());
    o.insert(QStringLiteral("meta"), meta ? QJsonValue(*meta) : QJsonValue());
    return o;
}

// Gives an empty list when meta or its "courses" is absent. Entries that are not objects are left
// out quietly, so positions here need not match those in the JSON.
QList<QJsonObject> SearchResultItem::classCourses() const
{
    if (!meta) return {};
    const std::optional<QJsonArray> courses = course_json::optArray(*meta, QStringLiteral("courses"));
    QList<QJsonObject> out;
    if (!courses) return out;
    for (const QJsonValue &entry : *courses)
        if (entry.isObject()) out.append(entry.toObject());
    return out;
}

// Picks the first purchased course, else simply the first one: A not purchased and B purchased
// gives B, neither purchased gives A, and no courses gives none.
std::optional<QJsonObject> SearchResultItem::primaryClassCourse() const
{
    const QList<QJsonObject> courses = classCourses();
    // Compares with a JSON true, so a 1 or the text "true" does not count as purchased.
    for (const QJsonObject &course : courses)
        if (course.value(QStringLiteral("isPurchased")) == QJsonValue(true)) return course;
    if (courses.isEmpty()) return std::nullopt;
    return courses.first();
}

// Only the exact texts "new" and "both" are told apart; a missing meta, a missing pattern or any
// other value counts as old.
TestPattern SearchResultItem::pattern() const
{
    const QJsonValue value = metaOrEmpty().value(QStringLiteral("pattern"));
    if (value == QJsonValue(QStringLiteral("new"))) return TestPattern::newPattern;
    if (value == QJsonValue(QStringLiteral("both"))) return TestPattern::both;
    return TestPattern::old;
}

GlobalSearchTrendingData GlobalSearchTrendingData::fromJson(const QJsonObject &o)
{
    GlobalSearchTrendingData data;
    data.courses = requiredList<SearchResultItem>(o, QStringLiteral("courses"), SearchResultItem::fromJson);
    // Classes are the one list not read through requiredList, so a reply without them does not
    // raise the "is required" error that the other four would.
    data.classes = course_json::list<SearchResultItem>(o, QStringLiteral("classes"), SearchResultItem::fromJson);
    data.ebooks = requiredList<SearchResultItem>(o, QStringLiteral("ebooks"), SearchResultItem::fromJson);
    data.books = requiredList<SearchResultItem>(o, QStringLiteral("books"), SearchResultItem::fromJson);
    data.tests = requiredList<SearchResultItem>(o, QStringLiteral("tests"), SearchResultItem::fromJson);
    return data;
}

QJsonObject GlobalSearchTrendingData::toJson() const
{
    return {{QStringLiteral("courses"), arrayOf(courses)},
            {QStringLiteral("classes"), arrayOf(classes)},
            {QStringLiteral("ebooks"), arrayOf(ebooks)},
            {QStringLiteral("books"), arrayOf(books)},
            {QStringLiteral("tests"), arrayOf(tests)}};
}

GlobalSearchTag GlobalSearchTag::fromJson(const QJsonObject &o)
{
    // Filled by position with two texts, so a swapped order would still compile and put the slug
    // where the label belongs.
    return {course_json::requiredText(o, QStringLiteral("slug")), course_json::requiredText(o, QStringLiteral("label"))};
}

QJsonObject GlobalSearchTag::toJson() const { return {{QStringLiteral("slug"), slug}, {QStringLiteral("label"), label}}; }

RecentSearchItem RecentSearchItem::fromJson(const QJsonObject &o)
{
    // The time is kept as the text that came and is not parsed, so an unreadable stamp does not
    // fail here.
    return {course_json::requiredText(o, QStringLiteral("query")), course_json::requiredText(o, QStringLiteral("ts"))};
}

QJsonObject RecentSearchItem::toJson() const { return {{QStringLiteral("query"), query}, {QStringLiteral("ts"), ts}}; }

namespace global_search_json {

// Here "data" must be an object, which holds the five result lists.
GlobalSearchResponse searchResponse(const QJsonObject &o)
{
    return envelope<GlobalSearchTrendingData>(o, [](const QJsonObject &e) {
        return GlobalSearchTrendingData::fromJson(course_json::requiredObject(e, QStringLiteral("data")));
    });
}

// Here "data" is itself the list; an empty one is a valid answer, a missing one throws.
RecentSearchResponse recentResponse(const QJsonObject &o)
{
    return envelope<QList<RecentSearchItem>>(o, [](const QJsonObject &e) {
        return requiredList<RecentSearchItem>(e, QStringLiteral("data"), RecentSearchItem::fromJson);
    });
}

GlobalSearchTagsResponse tagsResponse(const QJsonObject &o)
{
    return envelope<QList<GlobalSearchTag>>(o, [](const QJsonObject &e) {
        return requiredList<GlobalSearchTag>(e, QStringLiteral("data"), GlobalSearchTag::fromJson);
    });
}

// The overload is chosen by the reply's type. This one lets the data write itself, while the two
// below build an array from their lists; all write the three keys that the envelope reader
// expects.
QJsonObject toJson(const GlobalSearchResponse &r)
{
    return {{QStringLiteral("state"), r.state}, {QStringLiteral("msg"), r.msg}, {QStringLiteral("data"), r.data.toJson()}};
}
QJsonObject toJson(const RecentSearchResponse &r)
{
    return {{QStringLiteral("state"), r.state}, {QStringLiteral("msg"), r.msg}, {QStringLiteral("data"), arrayOf(r.data)}};
}
QJsonObject toJson(const GlobalSearchTagsResponse &r)
{
    return {{QStringLiteral("state"), r.state}, {QStringLiteral("msg"), r.msg}, {QStringLiteral("data"), arrayOf(r.data)}};
}

} // namespace global_search_json
