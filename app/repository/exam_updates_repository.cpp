/*
 * Reads exam news articles, their types and comments, and posts comments and likes. Each call
 * awaits its reply through api(), passes it to throwUnless and only then builds records from it.
 * Articles name their type by id, so the article calls take a list of types, such as the one
 * getBlogTypes returns, and translate the id into a slug. Posting needs a signed-in user and fails
 * before any request without one, whereas reading comments works either way.
 */
#include "repository/exam_updates_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <algorithm>

namespace exam_updates_calls {

// Only a JSON number counts as a state, so the text "200" is refused like a missing one. An empty
// `msg` is passed over: {"state":400,"msg":"","message":"Closed"} throws "Closed".
void throwUnless(const QJsonObject &response, std::initializer_list<qint64> accepted)
{
    const QJsonValue state = response.value(QStringLiteral("state"));
    const std::optional<qint64> status = state.isDouble() ? json::truncatedInteger(state.toDouble()) : std::nullopt;
    if (status && std::find(accepted.begin(), accepted.end(), *status) != accepted.end()) return;
    QString message = json::lenientText(response.value(QStringLiteral("msg"))).value_or(QString());
    if (message.isEmpty()) message = json::lenientText(response.value(QStringLiteral("message"))).value_or(QString());
    throw TextFailure(message.isEmpty() ? QStringLiteral("Something went wrong") : message);
}

// The first type with the id wins. An unknown id gives an empty slug, which getBlogBySlug takes as
// the cue for its fallback and getExamUpdates passes on as it is.
QString slugOfTypeId(const QList<BlogType> &types, const QString &typeId)
{
    for (const BlogType &type : types)
        if (type.id == typeId) return type.slug;
    return {};
}

QString typeIdOf(const QJsonObject &blog) { return json::lenientText(blog.value(QStringLiteral("blog_type"))).value_or(QString()); }

} // namespace exam_updates_calls

using exam_updates_calls::slugOfTypeId;
using exam_updates_calls::throwUnless;
using exam_updates_calls::typeIdOf;

ExamUpdatesRepository &ExamUpdatesRepository::getInstance()
{
    // Built on first use by the default constructor, which leaves m_api null.
    static ExamUpdatesRepository instance;
    return instance;
}

ExamUpdatesRepository::ExamUpdatesRepository(ApiManager &api) : m_api(&api) {}

// Calls must go through here and not through m_api, which is null in the shared instance. A client
// given to the constructor is used for every call instead.
ApiManager &ExamUpdatesRepository::api() const { return m_api ? *m_api : ApiManager::getInstance(); }

QString ExamUpdatesRepository::_requireUserId()
{
    const std::optional<QString> id = MyDevice::userId();
    // An empty stored id counts as signed out, so a blank userId is never posted.
    if (!id || id->isEmpty()) throw TextFailure(QStringLiteral("User not logged in"));
    return *id;
}

QCoro::Task<ExamUpdatesPage> ExamUpdatesRepository::getExamUpdates(QList<BlogType> types, int page,
                                                                   std::optional<BlogType> type)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("page"), page);
    // The page size is fixed here, while `page` is sent without a range check; callers can take
    // the bounds from the totalPages of an earlier result.
    options.queryParams.insert(QStringLiteral("limit"), 6);
    options.queryParams.insert(QStringLiteral("status"), 1);
    if (type) options.queryParams.insert(QStringLiteral("blog_type"), type->id);
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("blogs"), options);
    throwUnless(json, {200});
    const BlogsResponse response = BlogsResponse::fromJson(json);
    ExamUpdatesPage result{.currentPage = response.currentPage, .totalPages = response.totalPages};
    // With a filter, each article gets the filter's slug and `types` is not consulted, so it may
    // be empty. Without one, each article's own id is looked up.
    for (const QJsonObject &blog : response.blogs)
        result.items << ExamUpdate::fromBlog(blog, type ? type->slug : slugOfTypeId(types, typeIdOf(blog)));
    co_return result;
}

QCoro::Task<ExamUpdate> ExamUpdatesRepository::getBlogBySlug(QString slug, QList<BlogType> types, QString fallbackType)
{
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("blogs/slug/") + ApiMethods::segment(slug));
    throwUnless(json, {200});
    const QJsonValue data = json.value(QStringLiteral("data"));
    // Unlike a missing comment thread, a missing article cannot be shown as empty, so it fails
    // even though the state was 200.
    if (!data.isObject()) throw TextFailure(QStringLiteral("Something went wrong"));
    const QString known = slugOfTypeId(types, typeIdOf(data.toObject()));
    // With a type of id "7" and slug "jobs" in the list, an article of type "7" becomes "jobs",
    // and one of type "9" gets fallbackType.
    co_return ExamUpdate::fromBlog(data.toObject(), known.isEmpty() ? fallbackType : known);
}

QCoro::Task<QList<BlogType>> ExamUpdatesRepository::getBlogTypes()
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("status"), 1);
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("blog-types/all"), options);
    throwUnless(json, {200});
    QList<BlogType> types = course_json::list<BlogType>(json, QStringLiteral("data"), BlogType::fromJson);
    // Stable, so types of equal priority keep the order of the reply: priorities 2, 1, 2 come out
    // as the 1, then both 2s as they arrived.
    std::stable_sort(types.begin(), types.end(), [](const BlogType &a, const BlogType &b) { return a.priority < b.priority; });
    co_return types;
}

QCoro::Task<BlogType> ExamUpdatesRepository::getBlogTypeBySlug(QString slug)
{
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("blog-types/slug/") + ApiMethods::segment(slug));
    throwUnless(json, {200});
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (!data.isObject()) throw TextFailure(QStringLiteral("Something went wrong"));
    co_return BlogType::fromJson(data.toObject());
}

QCoro::Task<QList<BlogComment>> ExamUpdatesRepository::getBlogComments(QString blogId)
{
    GetOptions options;
    // The user is optional here: a signed-out reader still gets the comments, and the query just
    // lacks `userId`.
    if (const std::optional<QString> user = MyDevice::userId(); user && !user->isEmpty())
        options.queryParams.insert(QStringLiteral("userId"), *user);
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("blog-comments/blog/") + ApiMethods::segment(blogId), options);
    throwUnless(json, {200});
    const QJsonValue data = json.value(QStringLiteral("data"));
    // No `data` object means no comments yet, not a failure.
    if (!data.isObject()) co_return QList<BlogComment>();
    co_return course_json::list<BlogComment>(data.toObject(), QStringLiteral("parent_comments"), BlogComment::fromJson);
}

QCoro::Task<BlogComment> ExamUpdatesRepository::addBlogComment(QString blogId, QString text,
                                                               std::optional<QString> parentId, QString userName)
{
    OrderedJsonObject body;
    // Throws for a signed-out user while the body is still being built, so nothing has been sent.
    body.insert(QStringLiteral("userId"), _requireUserId());
    body.insert(QStringLiteral("blog_id"), blogId);
    body.insert(QStringLiteral("user_name"), userName);
    body.insert(QStringLiteral("comment"), text);
    // Left out altogether for a comment that answers no other, instead of being sent empty.
    if (parentId) body.insert(QStringLiteral("parent_id"), *parentId);
    const QJsonObject json = co_await api().makeOrderedPostCall(QStringLiteral("blog-comments"), body.toJson());
    throwUnless(json, {200, 201});
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (data.isObject()) co_return BlogComment::fromJson(data.toObject());
    // Stored without being echoed: shown as sent until the thread is read again.
    BlogComment local;
    // Only the fields known on this side are filled in; whatever the service assigns keeps its
    // BlogComment default.
    local.blogId = blogId;
    local.parentId = parentId;
    local.userName = userName;
    local.comment = text;
    // UTC with milliseconds, as in 2024-03-05T10:15:30.123Z, so the text does not depend on the
    // device's time zone.
    local.createdAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    co_return local;
}

QCoro::Task<BlogLike> ExamUpdatesRepository::likeBlogComment(QString commentId)
{
    // Read before the await, so a signed-out user fails without a request.
    const QString user = _requireUserId();
    const QJsonObject json = co_await api().makePostCall(
        QStringLiteral("blog-comments/") + ApiMethods::segment(commentId) + QStringLiteral("/like"),
        QJsonObject{{QStringLiteral("userId"), user}});
    throwUnless(json, {200, 201});
    const QJsonValue data = json.value(QStringLiteral("data"));
    // The like may come nested or flat: {"state":200,"data":{"likes":4}} and
    // {"state":200,"likes":4} both give 4 likes.
    const QJsonObject from = data.isObject() ? data.toObject() : json;
    co_return BlogLike{.isLiked = json::optFlag(from, QStringLiteral("isLiked")),
                       .likes = json::optInt(from, QStringLiteral("likes"))};
}
