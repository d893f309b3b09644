/*
 * Reads blog articles, their categories and comment threads from JSON, and writes articles and
 * categories back out. Identifiers go through idOf and dates through parseStamp, so the records
 * agree on which key wins and on which stamps count as readable. BlogsResponse only unpacks the
 * list envelope and keeps its articles as raw objects; ExamUpdate::fromBlog turns such an object
 * into a record once the caller knows the type slug. Comments nest, each reading its replies with
 * the same function.
 */
#include "response/exams/exam_update_records.h"

#include "response/course_content/course_reading.h"
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <algorithm>

namespace exam_update_json {

// Prefers "id" and turns to "_id" only when the first is absent: {"id": "a", "_id": "b"} gives
// "a".
QString idOf(const QJsonObject &json)
{
    if (const auto id = json::optText(json, QStringLiteral("id"))) return *id;
    return json::text(json, QStringLiteral("_id"));
}

// Writes an unset member as JSON null, so the key stays in the object and is not confused with an
// empty text or a 0.
QJsonValue orNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }
QJsonValue orNull(const std::optional<qint64> &number) { return number ? QJsonValue(*number) : QJsonValue(); }

} // namespace exam_update_json

using exam_update_json::idOf;
using exam_update_json::orNull;

namespace exam_update_text {

std::optional<QDateTime> parseStamp(const std::optional<QString> &stamp)
{
    // A blank stamp counts as missing, and surrounding spaces are ignored in both attempts below.
    if (!stamp || stamp->trimmed().isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(stamp->trimmed(), Qt::ISODateWithMs);
    // Second try for stamps that the format with milliseconds did not accept. If this fails too,
    // the invalid date becomes none, so callers need only test the optional.
    if (!parsed.isValid()) parsed = QDateTime::fromString(stamp->trimmed(), Qt::ISODate);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

QString agoOf(const std::optional<QString> &stamp)
{
    const std::optional<QDateTime> parsed = parseStamp(stamp);
    return parsed ? FormattingUtils::displayTimeAgoFromTimestampDT(*parsed) : QString();
}

} // namespace exam_update_text

// The day is the local one, so it can differ from the day in the stamp: 2026-03-05T20:00:00Z shows
// as "06 Mar 2026" at UTC+5:30.
QString ExamUpdate::_formatBlogDate(const std::optional<QString> &stamp)
{
    const std::optional<QDateTime> parsed = exam_update_text::parseStamp(stamp);
    return parsed ? DateTimeExtensions::formatInLocal(*parsed, QStringLiteral("dd MMM yyyy")) : QString();
}

// The type comes from the caller, not from the article's JSON.
ExamUpdate ExamUpdate::fromBlog(const QJsonObject &blog, const QString &typeSlug)
{
    ExamUpdate update;
    update.id = idOf(blog);
    update.slugEn = json::text(blog, QStringLiteral("slug_en"));
    update.type = typeSlug;
    update.title = json::text(blog, QStringLiteral("title"));
    // The summary goes through the HTML conversion and is then trimmed, while description below is
    // stored as it came.
    update.summary = FormattingUtils::parseHtmlString(json::optText(blog, QStringLiteral("short_description"))).trimmed();
    update.description = json::optText(blog, QStringLiteral("description"));
    update.status = json::optInt(blog, QStringLiteral("status"));
    update.customerId = json::optInt(blog, QStringLiteral("customer_id"));
    // The stamp the article was added with comes before the record's own.
    update.createdAt = json::optText(blog, QStringLiteral("added_date"));
    if (!update.createdAt) update.createdAt = json::optText(blog, QStringLiteral("createdAt"));
    update.updatedAt = json::optText(blog, QStringLiteral("updatedAt"));
    // Derived from createdAt, so it must follow the fallback above; any earlier, an article
    // without added_date would get an empty date.
    update.date = _formatBlogDate(update.createdAt);
    return update;
}

// Not the mirror of fromBlog: the summary is written as "summary", not "short_description", and
// the computed date is included. Passing this object to fromBlog would not restore the summary.
QJsonObject ExamUpdate::toJson() const
{
    return QJsonObject{{"_id", id},          {"slug_en", slugEn},         {"type", type},
                       {"exam", exam},       {"title", title},            {"summary", summary},
                       {"description", orNull(description)},              {"date", date},
                       {"status", orNull(status)},                        {"customer_id", orNull(customerId)},
                       {"createdAt", orNull(createdAt)},                  {"updatedAt", orNull(updatedAt)}};
}

QString ExamUpdate::ago() const { return exam_update_text::agoOf(createdAt); }

BlogType BlogType::fromJson(const QJsonObject &json)
{
    // Designated initializers must keep the order in which the struct declares its members.
    return {.id = idOf(json),
            .type = json::text(json, QStringLiteral("type")),
            .slug = json::text(json, QStringLiteral("slug")),
            .image = json::optText(json, QStringLiteral("image")),
            .priority = json::optInt(json, QStringLiteral("priority")).value_or(0),
            .status = json::optInt(json, QStringLiteral("status"))};
}

// The id is written under the key that idOf tries first, so fromJson finds it again.
QJsonObject BlogType::toJson() const
{
    return QJsonObject{{"id", id},   {"type", type}, {"slug", slug}, {"image", orNull(image)}, {"priority", priority},
                       {"status", orNull(status)}};
}

BlogComment BlogComment::fromJson(const QJsonObject &json)
{
    BlogComment comment;
    comment.id = idOf(json);
    comment.blogId = json::text(json, QStringLiteral("blog_id"));
    comment.parentId = json::optText(json, QStringLiteral("parent_id"));
    comment.userName = json::text(json, QStringLiteral("user_name"));
    comment.comment = json::text(json, QStringLiteral("comment"));
    // A missing count is 0, -5 becomes 0 and 3000000000 becomes 2147483648.
    comment.likes = std::clamp<qint64>(json::optInt(json, QStringLiteral("likes")).value_or(0), 0, maxLikes);
    comment.isLiked = json::flag(json, QStringLiteral("isLiked"));
    comment.createdAt = json::optText(json, QStringLiteral("createdAt"));
    // Passes this very function as the reader, so replies to replies are read to whatever depth
    // the JSON has.
    comment.replies = course_json::list<BlogComment>(json, QStringLiteral("child_comments"), fromJson);
    return comment;
}

// An empty argument keeps the current value, and the original comment is left unchanged. New
// replies replace the whole list and are not merged into it. The count is clamped again, so a
// caller that subtracts one from 0 likes still gets 0.
BlogComment BlogComment::copyWith(std::optional<bool> liked, std::optional<qint64> count,
                                  std::optional<QList<BlogComment>> newReplies) const
{
    BlogComment copy = *this;
    if (liked) copy.isLiked = *liked;
    if (count) copy.likes = std::clamp<qint64>(*count, 0, maxLikes);
    if (newReplies) copy.replies = *newReplies;
    return copy;
}

QString BlogComment::ago() const { return exam_update_text::agoOf(createdAt); }

BlogsResponse BlogsResponse::fromJson(const QJsonObject &json)
{
    BlogsResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    // "msg" wins over "message", but the argument of value_or is evaluated either way, so a
    // "message" of the wrong kind fails the read even when "msg" is present.
    response.message = json::optText(json, QStringLiteral("msg")).value_or(json::text(json, QStringLiteral("message")));
    const QJsonValue data = json.value(QStringLiteral("data"));
    // Starts as data itself for the bare list and is replaced by data.blogs when data is an
    // object; the checks below then serve both shapes.
    QJsonValue list = data;
    if (data.isObject()) {
        const QJsonObject object = data.toObject();
        list = object.value(QStringLiteral("blogs"));
        response.currentPage = json::optInt(object, QStringLiteral("currentPage"));
        response.totalPages = json::optInt(object, QStringLiteral("totalPages")).value_or(1);
    } else {
        // A bare list is the one page there is.
        response.currentPage = 1;
    }
    if (list.isArray()) {
        for (const QJsonValue &blog : list.toArray()) {
            if (!blog.isObject()) throw json::JsonTypeError(QStringLiteral("'blogs' should hold objects"));
            response.blogs << blog.toObject();
        }
    } else if (!json::isAbsent(list)) {
        throw json::JsonTypeError(QStringLiteral("'data' should be a list of blogs"));
    }
    // Has to follow the loop, because the number of blogs read is the fallback: 20 articles
    // without a totalResults give 20.
    response.totalResults = data.isObject()
        ? json::optInt(data.toObject(), QStringLiteral("totalResults")).value_or(response.blogs.size())
        : response.blogs.size();
    return response;
}
