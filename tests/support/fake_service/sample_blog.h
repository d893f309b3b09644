#pragma once

#include "support/fake_api_service.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

namespace fake_api {

// The sample world's exam news: the articles of api/blogs.json answered by
// page and category, an article by its slug, and comment threads that keep
// what students post and like for as long as the service runs.
class SampleBlog {
public:
    explicit SampleBlog(FakeApiService &service);

private:
    QJsonArray articles() const;
    Reply listArticles(const RecordedRequest &request) const;
    Reply articleBySlug(const RecordedRequest &request) const;
    Reply thread(const RecordedRequest &request);
    Reply post(const RecordedRequest &request);
    Reply like(const RecordedRequest &request);
    QJsonObject withLikes(QJsonObject comment, const QString &userId) const;

    FakeApiService &m_service;
    mutable QMutex m_lock;
    int m_serial = 0;
    // Posted comments by article; replies carry their parent's id.
    QHash<QString, QList<QJsonObject>> m_posted;
    // Who likes which comment, beyond the sample's own counts.
    QHash<QString, QSet<QString>> m_likers;
    QHash<QString, QSet<QString>> m_unlikers;
};

// The sample world's notice board: likes and poll votes kept per student for
// as long as the service runs; a second vote on a poll is refused with 409.
class SampleNotices {
public:
    explicit SampleNotices(FakeApiService &service);

private:
    Reply list(const RecordedRequest &request) const;
    Reply like(const RecordedRequest &request);
    Reply vote(const RecordedRequest &request);
    Reply myVote(const RecordedRequest &request) const;
    // The notice's own counts and the votes cast here.
    QJsonObject countsOf(const QString &noticeId, const QString &student) const;

    FakeApiService &m_service;
    mutable QMutex m_lock;
    // Notice -> students who like it.
    QHash<QString, QSet<QString>> m_likes;
    // Notice -> student -> option.
    QHash<QString, QHash<QString, QString>> m_votes;
};

} // namespace fake_api
