/*
 * Keeps the comment thread of one article for a QML view. Setting a non-empty blog id starts a
 * load, whose answer replaces the list; posts and likes go through the shared ExamUpdatesViewModel
 * and change the list in place. Each request is a coroutine that awaits settle() and checks
 * ownerGone before it touches the object again. The rows are cached, and only the changed signal
 * makes them stale, so code that alters the list must emit it afterwards.
 */
#include "screens/home_screen/updates/blog_comments_state.h"

#include "core/async/owned_task.h"
#include "persistence/user_data_helper.h"
#include "utils/toast/toast_utils.h"
#include "view_model/exam_updates_view_model.h"

#include <QPointer>
#include <QVariantMap>
#include <utility>

BlogCommentsState::BlogCommentsState(QObject *parent) : QObject(parent)
{
    // First of all that hear the change, so that each reads the lists anew.
    connect(this, &BlogCommentsState::changed, this, [this] { m_rowsStale = true; });
}

void BlogCommentsState::setBlogId(const QString &id)
{
    if (m_blogId == id) return;
    m_blogId = id;
    emit blogIdChanged();
    if (!m_blogId.isEmpty()) load();
}

int BlogCommentsState::commentCount() const
{
    // Replies count as well: two comments, one with three replies and one with none, give (1 + 3)
    // + (1 + 0) = 5.
    int count = 0;
    for (const BlogComment &comment : m_comments) count += 1 + int(comment.replies.size());
    return count;
}

QString BlogCommentsState::header() const
{
    if (m_phase != QLatin1String("success")) return QStringLiteral("Comments");
    const int count = commentCount();
    return QString::number(count) + (count == 1 ? QStringLiteral(" Comment") : QStringLiteral(" Comments"));
}

QVariantList BlogCommentsState::rows() const
{
    if (m_rowsStale) {
        m_rowsMade = buildRows();
        m_rowsStale = false;
    }
    return m_rowsMade;
}

QVariantList BlogCommentsState::buildRows() const
{
    QVariantList rows;
    // Entries without an id still need distinct keys, so one counter runs over comments and
    // replies together: "#0", "#1" and so on. Their id field stays empty, which also turns
    // canReply off.
    int local = 0;
    const auto add = [&](const BlogComment &c, bool reply) {
        const QString name = c.userName;
        rows << QVariantMap{{"key", c.id.isEmpty() ? QStringLiteral("#%1").arg(local++) : c.id},
                            {"id", c.id},
                            {"reply", reply},
                            {"userName", name},
                            {"initial", name.isEmpty() ? QStringLiteral("U") : name.left(1).toUpper()},
                            {"comment", c.comment},
                            {"ago", c.ago()},
                            {"likes", QString::number(c.likes)},
                            {"liked", c.isLiked},
                            {"canReply", !reply && !c.id.isEmpty()}};
    };
    for (const BlogComment &comment : m_comments) {
        add(comment, false);
        for (const BlogComment &reply : comment.replies) add(reply, true);
    }
    return rows;
}

QString BlogCommentsState::replyingTo() const { return m_replyingTo ? m_replyingTo->userName : QString(); }

void BlogCommentsState::load()
{
    m_phase = QStringLiteral("loading");
    // What is noted here was accepted by the service before this new request goes out, so it need
    // not be put back by hand.
    m_postedWhileLoading.clear();
    emit changed();
    // Only the latest load answers: an earlier one may be of another article.
    [](BlogCommentsState *self, int load) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, ExamUpdatesViewModel::getInstance().getBlogComments(self->m_blogId));
        // ownerGone has to be tested first: when it is set, self no longer exists and even reading
        // m_loads would be invalid.
        if (outcome.ownerGone || load != self->m_loads) co_return;
        if (outcome.failure) {
            self->m_phase = QStringLiteral("error");
        } else {
            self->m_comments = *outcome.value;
            // The new list has replaced the one the posts were added to. Those it already holds
            // are skipped by id; one without an id cannot be looked up and is always added.
            // Running in posting order keeps the newest comment first.
            for (const auto &[comment, parentId] : std::exchange(self->m_postedWhileLoading, {}))
                if (comment.id.isEmpty() || !self->find(comment.id)) self->_insertPosted(comment, parentId);
            self->m_phase = QStringLiteral("success");
        }
        emit self->changed();
    }(this, ++m_loads);
}

// Does not emit changed; the callers do so once they have finished. A reply whose parent is not in
// the list is dropped without a sign.
void BlogCommentsState::_insertPosted(const BlogComment &comment, const std::optional<QString> &parentId)
{
    if (!parentId) {
        m_comments.prepend(comment);
        return;
    }
    for (BlogComment &parent : m_comments) {
        if (parent.id != *parentId) continue;
        parent = parent.copyWith({}, {}, parent.replies + QList<BlogComment>{comment});
        return;
    }
}

// Searches both levels. The pointer leads into m_comments, so it must not be used after the list
// has been changed or across a co_await.
const BlogComment *BlogCommentsState::find(const QString &id) const
{
    for (const BlogComment &comment : m_comments) {
        if (comment.id == id) return &comment;
        for (const BlogComment &reply : comment.replies)
            if (reply.id == id) return &reply;
    }
    return nullptr;
}

// Looks at top-level comments only, since replies go one level deep. An empty or unknown id leaves
// the current target as it was.
void BlogCommentsState::startReply(const QString &commentId)
{
    for (const BlogComment &comment : m_comments) {
        if (comment.id != commentId || commentId.isEmpty()) continue;
        m_replyingTo = comment;
        emit changed();
        return;
    }
}

void BlogCommentsState::cancelReply()
{
    if (!m_replyingTo) return;
    m_replyingTo.reset();
    emit changed();
}

// Takes the stored user name unless it is blank, then the user record's name, then its first name.
// "Guest User" is used only when there is no user record.
QString BlogCommentsState::_authorName()
{
    const UserDataHelper &users = UserDataHelper::getInstance();
    const QString shown = users.getUserName();
    if (!shown.trimmed().isEmpty()) return shown;
    if (const auto &user = users.user()) {
        const QString name = user->name;
        return name.isEmpty() ? user->firstName : name;
    }
    return QStringLiteral("Guest User");
}

void BlogCommentsState::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_posting) return;
    // Copied, so that the post keeps the target it was sent with even if startReply() or
    // cancelReply() runs before the answer.
    const std::optional<BlogComment> parent = m_replyingTo;
    m_posting = true;
    emit changed();
    // The coroutine takes what it needs as parameters, which live in its own frame. Captures would
    // live in the temporary lambda object and be gone after the first suspension.
    [](BlogCommentsState *self, QString text, std::optional<BlogComment> parent) -> QCoro::Task<> {
        const auto outcome = co_await settle(
            self, ExamUpdatesViewModel::getInstance().addBlogComment(
                      self->m_blogId, text, parent ? std::optional<QString>(parent->id) : std::nullopt, _authorName()));
        if (outcome.ownerGone) co_return;
        if (outcome.failure) {
            // The text and the comment answered stay for another try.
            ToastUtils::showToast(QStringLiteral("Could not post your comment. Please try again."));
        } else {
            const std::optional<QString> parentId = parent ? std::optional<QString>(parent->id) : std::nullopt;
            self->_insertPosted(*outcome.value, parentId);
            // The list on its way will overwrite the insertion just made, so the post is noted for
            // load() to insert again.
            if (self->m_phase == QLatin1String("loading")) self->m_postedWhileLoading.append({*outcome.value, parentId});
        }
        if (!outcome.failure) {
            self->m_replyingTo.reset();
            emit self->posted();
        }
        // Reached after success and failure alike; without it submit() would refuse every later
        // text.
        self->m_posting = false;
        emit self->changed();
    }(this, trimmed, parent);
}

// Changes the first entry with this id, comment or reply, and emits changed itself. If a reload
// has removed the entry, nothing happens and nothing is emitted.
void BlogCommentsState::_replaceComment(const QString &id,
                                        const std::function<BlogComment(const BlogComment &)> &transform)
{
    for (BlogComment &comment : m_comments) {
        if (comment.id == id) {
            comment = transform(comment);
            emit changed();
            return;
        }
        for (qsizetype i = 0; i < comment.replies.size(); ++i) {
            if (comment.replies.at(i).id != id) continue;
            QList<BlogComment> replies = comment.replies;
            replies[i] = transform(replies.at(i));
            comment = comment.copyWith({}, {}, replies);
            emit changed();
            return;
        }
    }
}

void BlogCommentsState::like(const QString &commentId)
{
    const BlogComment *comment = find(commentId);
    // One request per comment at a time: a second tap before the answer is ignored, so the values
    // saved for the rollback are never those of an unconfirmed like.
    if (!comment || commentId.isEmpty() || m_likesInFlight.contains(commentId)) return;
    m_likesInFlight.insert(commentId);
    const bool wasLiked = comment->isLiked;
    const qint64 hadLikes = comment->likes;
    // Shown before the service answers: an unliked comment with 5 likes becomes liked with 6, and
    // a failure below puts back unliked and 5.
    _replaceComment(commentId, [&](const BlogComment &c) {
        return c.copyWith(!wasLiked, wasLiked ? hadLikes - 1 : hadLikes + 1);
    });
    [](BlogCommentsState *self, QString id, bool wasLiked, qint64 hadLikes) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, ExamUpdatesViewModel::getInstance().likeBlogComment(id));
        if (outcome.ownerGone) co_return;
        if (outcome.failure) {
            self->_replaceComment(id, [&](const BlogComment &c) { return c.copyWith(wasLiked, hadLikes); });
        } else if (outcome.value->isLiked || outcome.value->likes) {
            // An answer whose two fields both test false does not come here, and the values shown
            // at the tap stay.
            const BlogLike answer = *outcome.value;
            self->_replaceComment(id, [&](const BlogComment &c) { return c.copyWith(answer.isLiked, answer.likes); });
        }
        self->m_likesInFlight.remove(id);
    }(this, commentId, wasLiked, hadLikes);
}

#include "moc_blog_comments_state.cpp"
