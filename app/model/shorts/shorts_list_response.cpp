#include "model/shorts/shorts_list_response.h"

#include "response/course_content/course_reading.h"

#include <QJsonArray>

namespace {
QJsonValue orNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }

qint64 requiredInteger(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// The value of `key` when it is present and not null, else that of `fallback`.
QString requiredTextOf(const QJsonObject &o, const QString &key, const QString &fallback)
{
    return json::isAbsent(o.value(key)) ? course_json::requiredText(o, fallback) : course_json::requiredText(o, key);
}
} // namespace

Category Category::fromJson(const QJsonObject &o)
{
    return {course_json::requiredText(o, QStringLiteral("categoryName")), course_json::requiredText(o, QStringLiteral("_id"))};
}

QJsonObject Category::toJson() const { return {{QStringLiteral("categoryName"), categoryName}, {QStringLiteral("_id"), id}}; }

ShortsCaStory ShortsCaStory::fromJson(const QJsonObject &o)
{
    return {course_json::requiredText(o, QStringLiteral("id")), course_json::requiredText(o, QStringLiteral("date")),
            course_json::flag(o, QStringLiteral("saved"), false)};
}

QJsonObject ShortsCaStory::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("date"), date}, {QStringLiteral("saved"), saved}};
}

ShortsData ShortsData::fromJson(const QJsonObject &o)
{
    ShortsData d;
    d.id = requiredTextOf(o, QStringLiteral("id"), QStringLiteral("_id"));
    d.title = course_json::requiredText(o, QStringLiteral("title"));
    d.description = course_json::optText(o, QStringLiteral("description"));
    d.teacherName = course_json::requiredText(o, QStringLiteral("teacherName"));
    d.image = course_json::optText(o, QStringLiteral("image"));
    d.thumbnail = json::isAbsent(o.value(QStringLiteral("thumbnail"))) ? d.image
                                                                      : course_json::optText(o, QStringLiteral("thumbnail"));
    d.link = course_json::optText(o, QStringLiteral("link"));
    if (const std::optional<QJsonObject> category = course_json::optObject(o, QStringLiteral("category")))
        d.category = Category::fromJson(*category);
    d.createdAt = course_json::requiredText(o, QStringLiteral("createdAt"));
    d.updatedAt = course_json::requiredText(o, QStringLiteral("updatedAt"));
    d.watchCount = json::optInt(o, QStringLiteral("watch_count")).value_or(0);
    d.watched = course_json::flag(o, QStringLiteral("watched"), false);
    d.likeCount = json::optInt(o, QStringLiteral("like_count")).value_or(0);
    d.caTopic = course_json::optText(o, QStringLiteral("caTopic"));
    if (const std::optional<QJsonObject> story = course_json::optObject(o, QStringLiteral("caStory")))
        d.caStory = ShortsCaStory::fromJson(*story);
    return d;
}

QJsonObject ShortsData::toJson() const
{
    return {{QStringLiteral("_id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), orNull(description)},
            {QStringLiteral("teacherName"), teacherName},
            {QStringLiteral("image"), orNull(image)},
            {QStringLiteral("thumbnail"), orNull(thumbnail)},
            {QStringLiteral("link"), orNull(link)},
            {QStringLiteral("category"), category ? QJsonValue(category->toJson()) : QJsonValue()},
            {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("updatedAt"), updatedAt},
            {QStringLiteral("watch_count"), watchCount},
            {QStringLiteral("watched"), watched},
            {QStringLiteral("like_count"), likeCount},
            {QStringLiteral("caTopic"), orNull(caTopic)},
            {QStringLiteral("caStory"), caStory ? QJsonValue(caStory->toJson()) : QJsonValue()}};
}

ShortsListResponse ShortsListResponse::fromJson(const QJsonObject &o)
{
    ShortsListResponse r;
    r.state = int(requiredInteger(o, QStringLiteral("state")));
    r.message = course_json::requiredText(o, QStringLiteral("message"));
    const std::optional<QList<ShortsData>> data = course_json::optList<ShortsData>(o, QStringLiteral("data"), ShortsData::fromJson);
    if (!data) throw json::JsonTypeError(QStringLiteral("'data' is required"));
    r.data = *data;
    r.totalResults = json::optInt(o, QStringLiteral("totalResults")).value_or(0);
    r.totalPages = json::optInt(o, QStringLiteral("totalPages")).value_or(0);
    r.currentPage = json::optInt(o, QStringLiteral("currentPage")).value_or(0);
    r.resumeShortId = course_json::optText(o, QStringLiteral("resumeShortId"));
    r.hasPrev = course_json::flag(o, QStringLiteral("hasPrev"), false);
    r.hasMore = course_json::flag(o, QStringLiteral("hasMore"), false);
    r.nextCursor = course_json::optText(o, QStringLiteral("nextCursor"));
    r.prevCursor = course_json::optText(o, QStringLiteral("prevCursor"));
    r.caughtUpMessage = course_json::optText(o, QStringLiteral("caughtUpMessage"));
    return r;
}

QJsonObject ShortsListResponse::toJson() const
{
    QJsonArray shorts;
    for (const ShortsData &item : data) shorts.append(item.toJson());
    return {{QStringLiteral("state"), state},
            {QStringLiteral("message"), message},
            {QStringLiteral("data"), shorts},
            {QStringLiteral("totalResults"), totalResults},
            {QStringLiteral("totalPages"), totalPages},
            {QStringLiteral("currentPage"), currentPage},
            {QStringLiteral("resumeShortId"), orNull(resumeShortId)},
            {QStringLiteral("hasPrev"), hasPrev},
            {QStringLiteral("hasMore"), hasMore},
            {QStringLiteral("nextCursor"), orNull(nextCursor)},
            {QStringLiteral("prevCursor"), orNull(prevCursor)},
            {QStringLiteral("caughtUpMessage"), orNull(caughtUpMessage)}};
}
