/*
 * Reads folder listings and course search answers, and merges a folder's contents into one display
 * order. Folder data keeps folders, classes and PDFs in separate lists, and entries() wraps them
 * in a common entry type to sort them by position. Search data accepts several key names and
 * shapes for its counts and has-more marks, so the shape is settled here and callers see one
 * record.
 */
#include "response/course_content/course_search_records.h"

#include "response/course_content/course_reading.h"

#include <algorithm>

CourseFolder CourseFolder::fromJson(const QJsonObject &json)
{
    CourseFolder folder;
    folder.name = course_json::text(json, QStringLiteral("name"));
    folder.videos = json::integer(json, QStringLiteral("videos"));
    folder.pdfs = json::integer(json, QStringLiteral("pdfs"));
    folder.position = json::optInt(json, QStringLiteral("position"));
    return folder;
}

// The first member that is set decides, even if its own position is none; there is no falling
// through to the next. The entries built by entries() have exactly one member set.
std::optional<qint64> CourseFolderEntry::position() const
{
    if (folder) return folder->position;
    if (classItem) return classItem->position;
    if (pdf) return pdf->position;
    return std::nullopt;
}

CourseFolderData CourseFolderData::fromJson(const QJsonObject &json)
{
    CourseFolderData data;
    data.folders = course_json::list<CourseFolder>(json, QStringLiteral("folders"), &CourseFolder::fromJson);
    data.classes = course_json::list<ClassItemPtr>(json, QStringLiteral("classes"), &classItemFromJson);
    data.pdfs = course_json::list<PdfItem>(json, QStringLiteral("pdfs"), &PdfItem::fromJson);
    // The folder path is checked but not stored. It may be missing or null, yet a single element
    // that is not a text, null included, fails the whole reading.
    if (const auto path = course_json::optArray(json, QStringLiteral("path"))) {
        for (const QJsonValue &name : *path)
            if (!name.isString()) course_json::fail(QStringLiteral("path[]"), QStringLiteral("a text"), name);
    }
    return data;
}

// Builds a new list on each call and leaves the stored lists as they are; class entries share
// their ClassItem with the classes list. Entries without a position follow all those with one, in
// the order folders, classes, PDFs. For example, folder A at 2, folder B without a position, class
// C at 1 and PDF D at 2 come out as C, A, D, B.
QList<CourseFolderEntry> CourseFolderData::entries() const
{
    QList<CourseFolderEntry> all;
    for (const CourseFolder &folder : folders) all.append(CourseFolderEntry{folder, nullptr, std::nullopt});
    for (const ClassItemPtr &item : classes) all.append(CourseFolderEntry{std::nullopt, item, std::nullopt});
    for (const PdfItem &pdf : pdfs) all.append(CourseFolderEntry{std::nullopt, nullptr, pdf});
    QList<CourseFolderEntry> placed;
    QList<CourseFolderEntry> unplaced;
    for (const CourseFolderEntry &entry : std::as_const(all)) (entry.position() ? placed : unplaced).append(entry);
    // The sort must be stable so that equal positions keep folders before classes before PDFs.
    // Reading the optionals without a test is allowed because placed holds only entries with a
    // position.
    std::stable_sort(placed.begin(), placed.end(), [](const CourseFolderEntry &a, const CourseFolderEntry &b) {
        return *a.position() < *b.position();
    });
    return placed + unplaced;
}

CourseFolderResponse CourseFolderResponse::fromJson(const QJsonObject &json)
{
    CourseFolderResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = course_json::optText(json, QStringLiteral("msg"));
    if (const auto data = course_json::optObject(json, QStringLiteral("data"))) response.data = CourseFolderData::fromJson(*data);
    return response;
}

namespace course_search_read {
// Null counts as absent, so {"totalCount": null, "total": 12} yields 12. The order of the keys is
// their priority, and Undefined tells the caller that none was found.
QJsonValue firstPresent(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (!json::isAbsent(value)) return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}
} // namespace course_search_read

// An object gives a count per kind, while a bare number counts as classes alone, so 12 becomes 12
// classes, 0 ebooks and 0 tests. Other kinds do not throw and leave the counts at their initial
// values.
CourseSearchTotalCount CourseSearchTotalCount::fromJson(const QJsonValue &json)
{
    CourseSearchTotalCount counts;
    if (json.isObject()) {
        const QJsonObject o = json.toObject();
        counts.classes = json::integer(o, QStringLiteral("classes"));
        counts.ebooks = json::integer(o, QStringLiteral("ebooks"));
        counts.tests = json::integer(o, QStringLiteral("tests"));
    } else if (json.isDouble()) {
        counts.classes = json::truncatedInteger(json.toDouble()).value_or(0);
    }
    return counts;
}

// Follows the same pattern as the total count: a bare boolean speaks for the classes only, and a
// value that is neither object nor boolean is ignored.
CourseSearchHasMore CourseSearchHasMore::fromJson(const QJsonValue &json)
{
    CourseSearchHasMore more;
    if (json.isObject()) {
        const QJsonObject o = json.toObject();
        more.classes = course_json::flag(o, QStringLiteral("classes"), false);
        more.ebooks = course_json::flag(o, QStringLiteral("ebooks"), false);
        more.tests = course_json::flag(o, QStringLiteral("tests"), false);
    } else if (json.isBool()) {
        more.classes = json.toBool();
    }
    return more;
}

CourseSearchData CourseSearchData::fromJson(const QJsonObject &json)
{
    CourseSearchData data;
    data.classes = course_json::list<ClassItemPtr>(json, QStringLiteral("classes"), &classItemFromJson);
    // Ebooks and tests stay raw JSON arrays, so whoever uses them must check the kind of each
    // element; the classes above are fully read.
    data.ebooks = course_json::optArray(json, QStringLiteral("ebooks")).value_or(QJsonArray());
    data.tests = course_json::optArray(json, QStringLiteral("tests")).value_or(QJsonArray());
    const QJsonValue total = course_search_read::firstPresent(json, {"totalCount", "total_count", "total"});
    // When no key was found the member keeps its initial value, as fromJson is not called at all.
    if (!total.isUndefined()) data.totalCount = CourseSearchTotalCount::fromJson(total);
    const QJsonValue more = course_search_read::firstPresent(json, {"hasMore", "has_more"});
    if (!more.isUndefined()) data.hasMore = CourseSearchHasMore::fromJson(more);
    return data;
}

CourseSearchResponse CourseSearchResponse::fromJson(const QJsonObject &json)
{
    CourseSearchResponse response;
    // A state that cannot be had becomes 0, which differs from the success value 200; the folder
    // response keeps none instead.
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(0);
    response.msg = course_json::optText(json, QStringLiteral("msg"));
    if (const auto data = course_json::optObject(json, QStringLiteral("data"))) response.data = CourseSearchData::fromJson(*data);
    return response;
}
