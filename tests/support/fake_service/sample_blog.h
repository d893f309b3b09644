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

} // namespace fake_api
