#pragma once

// The answers the program's HTTP client is done with (read, refused or
// dropped), by path: a test of what a late answer does waits for the client
// to have had it, not for a time in which it probably came.
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace fake_api {

class FinishedReplies {
public:
    explicit FinishedReplies(QNetworkAccessManager &network)
        : m_watch(QObject::connect(&network, &QNetworkAccessManager::finished, &network,
                                   [this](QNetworkReply *reply) { m_paths.append(reply->url().path()); }))
    {
    }
    ~FinishedReplies() { QObject::disconnect(m_watch); }
    FinishedReplies(const FinishedReplies &) = delete;
    FinishedReplies &operator=(const FinishedReplies &) = delete;

    // Those whose path starts with `path`.
    qsizetype count(const QString &path) const
    {
        qsizetype n = 0;
        for (const QString &done : m_paths) n += done.startsWith(path) ? 1 : 0;
        return n;
    }

private:
    QStringList m_paths;
    QMetaObject::Connection m_watch;
};

} // namespace fake_api
