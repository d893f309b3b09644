#pragma once

#include "response/exams/exam_update_records.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The comment thread of one article: top-level comments with one level of
// replies, a composer for a comment or a reply, and likes that show at once
// and are corrected or rolled back by the service's answer. The thread is
// read once; posts and likes patch it in place.
class BlogCommentsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString blogId READ blogId WRITE setBlogId NOTIFY blogIdChanged)
    // "loading", "success" or "error".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    // {key, id, reply, userName, initial, comment, ago, likes, liked, canReply}, replies after their parent.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString replyingTo READ replyingTo NOTIFY changed)
    Q_PROPERTY(bool posting READ posting NOTIFY changed)
public:
    explicit BlogCommentsState(QObject *parent = nullptr);

    QString blogId() const { return m_blogId; }
    void setBlogId(const QString &id);
    QString phase() const { return m_phase; }
    QString header() const;
    QVariantList rows() const;
    QString replyingTo() const;
    bool posting() const { return m_posting; }
    const QList<BlogComment> &comments() const { return m_comments; }
    int commentCount() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void startReply(const QString &commentId);
    Q_INVOKABLE void cancelReply();
    // Posts the text; `posted` tells the composer to clear itself.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void like(const QString &commentId);

    static QString _authorName();

signals:
    void blogIdChanged();
    void changed();
    void posted();

private:
    const BlogComment *find(const QString &id) const;
    void _replaceComment(const QString &id, const std::function<BlogComment(const BlogComment &)> &transform);
    // Puts a posted comment first, or a reply last under its parent.
    void _insertPosted(const BlogComment &comment, const std::optional<QString> &parentId);

    QString m_blogId;
    QString m_phase = QStringLiteral("loading");
    QList<BlogComment> m_comments;
    std::optional<BlogComment> m_replyingTo;
    bool m_posting = false;
    QSet<QString> m_likesInFlight;
    // Posted while a list was on its way, which may have been taken before
    // them: they go back into the list when it comes.
    QList<std::pair<BlogComment, std::optional<QString>>> m_postedWhileLoading;
    int m_loads = 0;
    // Made once per change, not at each read: a view reads them per row.
    QVariantList buildRows() const;
    mutable QVariantList m_rowsMade;
    mutable bool m_rowsStale = true;
};
