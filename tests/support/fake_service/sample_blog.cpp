/*
 * Answers blog and notice requests by merging two sources: JSON fixtures read from the served
 * folder whenever they are needed, and whatever clients have posted, liked or voted, which stays
 * in memory and is not written back. The constructors register handlers that capture the object,
 * so it must stay alive while the service can call them. Handlers run on the server's threads, and
 * those that touch the in-memory hashes hold m_lock. withLikes and countsOf read the hashes
 * without locking and rely on their caller's lock.
 */
#include "sample_blog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>

namespace fake_api {

namespace {
// The body's state repeats the HTTP status. Likes and votes on notices answer without this
// envelope.
Reply ok(const QJsonValue &data) { return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}}); }
Reply missing() { return Reply::status(404, QJsonObject{{"state", 404}, {"msg", "Not found"}}); }
} // namespace

SampleBlog::SampleBlog(FakeApiService &service) : m_service(service)
{
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/blogs"),
                 [this](const RecordedRequest &request) { return listArticles(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/blogs/slug/*"),
                 [this](const RecordedRequest &request) { return articleBySlug(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/blog-comments/blog/*"),
                 [this](const RecordedRequest &request) { return thread(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/blog-comments"),
                 [this](const RecordedRequest &request) { return post(request); });
    // The prefix keeps its last slash, so it does not match a plain POST to /api/blog-comments.
    // The exact route above still receives new comments, although newer routes win.
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/blog-comments/*"),
                 [this](const RecordedRequest &request) { return like(request); });
}

QJsonArray SampleBlog::articles() const
{
    // Asks the folder directly, past the routes, so listArticles can use this without being called
    // again. The request has no headers, hence no bearer token, and gets the plain file. Without a
    // file the list is empty.
    RecordedRequest all;
    all.method = QStringLiteral("GET");
    all.path = QStringLiteral("/api/blogs");
    const std::optional<Reply> folder = m_service.answerFromFolder(all);
    return folder ? QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("data")).toArray() : QJsonArray();
}

Reply SampleBlog::listArticles(const RecordedRequest &request) const
{
    const QString type = request.query.queryItemValue(QStringLiteral("blog_type"));
    // A missing or unreadable number converts to 0 and is raised to 1, so a request without a
    // limit gets one article per page.
    const int page = std::max(1, request.query.queryItemValue(QStringLiteral("page")).toInt());
    const int limit = std::max(1, request.query.queryItemValue(QStringLiteral("limit")).toInt());
    QJsonArray chosen;
    for (const QJsonValue &article : articles()) {
        QJsonObject shown = article.toObject();
        if (!type.isEmpty() && shown.value(QStringLiteral("blog_type")).toString() != type) continue;
        // The list leaves out the description; articleBySlug returns the article whole.
        shown.remove(QStringLiteral("description"));
        chosen.append(shown);
    }
    // Rounds up: 7 articles at 3 per page give (7 + 2) / 3 = 3 pages, and page 3 starts at index 6
    // with one article. No articles still count as one page, and a page past the end is empty but
    // keeps the totals.
    const int pages = std::max<int>(1, (chosen.size() + limit - 1) / limit);
    QJsonArray blogs;
    // Widened before multiplying, so a large page and limit do not overflow int.
    for (qsizetype i = qsizetype(page - 1) * limit; i < chosen.size() && i < qsizetype(page) * limit; ++i)
        blogs.append(chosen.at(i));
    return ok(QJsonObject{{"blogs", blogs}, {"currentPage", page}, {"totalPages", pages}, {"totalResults", chosen.size()}});
}

Reply SampleBlog::articleBySlug(const RecordedRequest &request) const
{
    // Section 0 is the empty text before the first slash, which puts the slug at 4. With no end
    // index the rest of the path is taken, slashes included.
    const QString slug = request.path.section(QLatin1Char('/'), 4);
    for (const QJsonValue &article : articles())
        if (article.toObject().value(QStringLiteral("slug_en")).toString() == slug) return ok(article);
    return missing();
}

// Call with m_lock held. It changes a copy: stored comments keep their own count and an empty
// child_comments, so repeated reads do not add the same likes twice.
QJsonObject SampleBlog::withLikes(QJsonObject comment, const QString &userId) const
{
    const QString id = comment.value(QStringLiteral("_id")).toString();
    qint64 likes = comment.value(QStringLiteral("likes")).toInteger();
    bool liked = false;
    if (m_likers.value(id).contains(userId)) liked = true;
    likes += m_likers.value(id).size() - m_unlikers.value(id).size();
    comment.insert(QStringLiteral("likes"), std::max<qint64>(0, likes));
    comment.insert(QStringLiteral("isLiked"), liked);
    QJsonArray replies;
    // Replies from the file come first, then posted ones in the order they arrived. Each goes
    // through this method again, so deeper levels get their likes and replies too.
    for (const QJsonValue &reply : comment.value(QStringLiteral("child_comments")).toArray())
        replies.append(withLikes(reply.toObject(), userId));
    // Posted replies are found through the comment's own blog_id. A comment from the file without
    // that field gets none, because post() refuses an empty blog_id.
    for (const QJsonObject &posted : m_posted.value(comment.value(QStringLiteral("blog_id")).toString()))
        if (posted.value(QStringLiteral("parent_id")).toString() == id) replies.append(withLikes(posted, userId));
    comment.insert(QStringLiteral("child_comments"), replies);
    return comment;
}

Reply SampleBlog::thread(const RecordedRequest &request)
{
    const QString blogId = request.path.section(QLatin1Char('/'), 4);
    const QString userId = request.query.queryItemValue(QStringLiteral("userId"));
    QJsonArray parents;
    // Read before locking, since the file's data is not shared state. An article without a thread
    // file still shows its posted comments.
    if (const std::optional<Reply> folder = m_service.answerFromFolder(request))
        parents = QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("data")).toObject()
                      .value(QStringLiteral("parent_comments")).toArray();
    QMutexLocker lock(&m_lock);
    QJsonArray shown;
    const QList<QJsonObject> posted = m_posted.value(blogId);
    // Walks backwards to put the newest posted comment first, ahead of the file's. Those with a
    // parent are skipped here because withLikes nests them.
    for (auto it = posted.crbegin(); it != posted.crend(); ++it)
        if (it->value(QStringLiteral("parent_id")).toString().isEmpty()) shown.append(withLikes(*it, userId));
    for (const QJsonValue &parent : parents) shown.append(withLikes(parent.toObject(), userId));
    return ok(QJsonObject{{"parent_comments", shown}});
}

Reply SampleBlog::post(const RecordedRequest &request)
{
    const QJsonObject body = request.json();
    const QString blogId = body.value(QStringLiteral("blog_id")).toString();
    // Trimmed before the check, so a comment of spaces alone is refused with 400.
    const QString text = body.value(QStringLiteral("comment")).toString().trimmed();
    if (blogId.isEmpty() || text.isEmpty()) return Reply::json(QJsonObject{{"state", 400}, {"msg", "A comment needs its text"}}, 400);
    QMutexLocker lock(&m_lock);
    // The serial rises under the lock, so two posts at once cannot share an id; likes and replies
    // are keyed by it.
    QJsonObject comment{{"_id", QStringLiteral("posted-%1").arg(++m_serial)},
                        {"blog_id", blogId},
                        {"user_name", body.value(QStringLiteral("user_name")).toString()},
                        {"comment", text},
                        {"likes", 0},
                        {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                        {"child_comments", QJsonArray()}};
    const QString parent = body.value(QStringLiteral("parent_id")).toString();
    if (!parent.isEmpty()) comment.insert(QStringLiteral("parent_id"), parent);
    m_posted[blogId].append(comment);
    return Reply::json(QJsonObject{{"state", 201}, {"msg", "Comment added"}, {"data", comment}}, 201);
}

Reply SampleBlog::like(const RecordedRequest &request)
{
    // /api/blog-comments/<id>/like
    if (!request.path.endsWith(QLatin1String("/like"))) return missing();
    const QString id = request.path.section(QLatin1Char('/'), 3, 3);
    const QString userId = request.json().value(QStringLiteral("userId")).toString();
    QMutexLocker lock(&m_lock);
    bool liked = false;
    if (m_likers[id].contains(userId)) {
        m_likers[id].remove(userId);
    } else if (m_unlikers[id].contains(userId)) {
        m_unlikers[id].remove(userId);
        liked = true;
    } else {
        m_likers[id].insert(userId);
        liked = true;
    }
    return Reply::json(QJsonObject{{"state", 200}, {"msg", liked ? "Liked" : "Unliked"}, {"data", QJsonObject{{"isLiked", liked}}}});
}

SampleNotices::SampleNotices(FakeApiService &service) : m_service(service)
{
    // Routes match by prefix only and the notice id sits mid-path, so the actions are told apart
    // by their endings here.
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/notices/*"), [this](const RecordedRequest &request) {
        if (request.path.endsWith(QLatin1String("/like"))) return like(request);
        if (request.path.endsWith(QLatin1String("/poll/vote"))) return vote(request);
        return missing();
    });
    // This 404 is final: the folder is consulted only when no route matches, so a fixture for
    // another GET caught here is not served.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/notices/*"), [this](const RecordedRequest &request) {
        return request.path.endsWith(QLatin1String("/poll/me")) ? myVote(request) : missing();
    });
    // After the notices' own routes: the later route wins.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/notices/user/*"),
                 [this](const RecordedRequest &request) { return list(request); });
}

Reply SampleNotices::list(const RecordedRequest &request) const
{
    const QString student = request.path.section(QLatin1Char('/'), 4);
    const std::optional<Reply> folder = m_service.answerFromFolder(request);
    // A student without a board file gets an empty list with status 200, not a 404.
    if (!folder) return ok(QJsonArray());
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonArray notices;
    QMutexLocker lock(&m_lock);
    for (const QJsonValue &entry : answer.value(QStringLiteral("data")).toArray()) {
        QJsonObject notice = entry.toObject();
        const QString id = notice.value(QStringLiteral("_id")).toString();
        const QSet<QString> likers = m_likes.value(id);
        // With 12 likes in the file and two students liking here, the board shows 14. The file's
        // own hasLiked is replaced.
        notice.insert(QStringLiteral("likes"), notice.value(QStringLiteral("likes")).toInteger() + likers.size());
        notice.insert(QStringLiteral("hasLiked"), likers.contains(student));
        notices.append(notice);
    }
    answer.insert(QStringLiteral("data"), notices);
    // Copying the folder's reply keeps its status and headers; only the data array in the body
    // differs.
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

Reply SampleNotices::like(const RecordedRequest &request)
{
    const QString id = request.path.section(QLatin1Char('/'), 3, 3);
    const QString student = request.json().value(QStringLiteral("userId")).toString();
    QMutexLocker lock(&m_lock);
    QSet<QString> &likers = m_likes[id];
    // Each request flips the like, and likesDelta tells the client how to adjust the count it
    // already shows.
    const bool liked = !likers.contains(student);
    if (liked) likers.insert(student);
    else likers.remove(student);
    return Reply::json(QJsonObject{{"success", true}, {"likedByMe", liked}, {"likesDelta", liked ? 1 : -1}});
}

// Call with m_lock held; QMutex is not recursive by default, so locking again here would deadlock.
QJsonObject SampleNotices::countsOf(const QString &noticeId, const QString &student) const
{
    QJsonObject counts;
    RecordedRequest board;
    board.method = QStringLiteral("GET");
    board.path = QStringLiteral("/api/notices/user/") + student;
    if (const std::optional<Reply> folder = m_service.answerFromFolder(board))
        for (const QJsonValue &notice : QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("data")).toArray())
            if (notice.toObject().value(QStringLiteral("_id")).toString() == noticeId)
                for (const QJsonValue &option : notice.toObject().value(QStringLiteral("options")).toArray())
                    counts.insert(option.toObject().value(QStringLiteral("id")).toVariant().toString(),
                                  option.toObject().value(QStringLiteral("votes")).toInt());
    // Iterating the inner hash yields options, one per student. If the file gives b 2 votes and
    // two students chose b, the result is 4; an option missing from the file starts at 0.
    for (const QString &option : m_votes.value(noticeId)) counts.insert(option, counts.value(option).toInt() + 1);
    return counts;
}

Reply SampleNotices::vote(const RecordedRequest &request)
{
    const QString id = request.path.section(QLatin1Char('/'), 3, 3);
    const QJsonObject body = request.json();
    const QString student = body.value(QStringLiteral("userId")).toString();
    QMutexLocker lock(&m_lock);
    // Check and insert share one lock, so two simultaneous votes by a student cannot both count. A
    // refused vote leaves the first choice in place.
    if (m_votes.value(id).contains(student))
        return Reply::json(QJsonObject{{"success", false}, {"message", "You have already voted"}}, 409);
    // Stored before countsOf runs, so the returned counts include this vote.
    m_votes[id].insert(student, body.value(QStringLiteral("optionId")).toString());
    return Reply::json(QJsonObject{{"success", true},
                                   {"selectedOptionId", body.value(QStringLiteral("optionId"))},
                                   {"updatedVotes", countsOf(id, student)}});
}

Reply SampleNotices::myVote(const RecordedRequest &request) const
{
    const QString id = request.path.section(QLatin1Char('/'), 3, 3);
    const QString student = request.query.queryItemValue(QStringLiteral("userId"));
    QMutexLocker lock(&m_lock);
    // Before voting, the student gets a null option and no counts.
    if (!m_votes.value(id).contains(student)) return ok(QJsonObject{{"selectedOptionId", QJsonValue()}});
    return ok(QJsonObject{{"selectedOptionId", m_votes.value(id).value(student)}, {"updatedVotes", countsOf(id, student)}});
}

} // namespace fake_api
