#pragma once

// The answers the program's network manager has taken, by path: a test that
// checks a late answer changed nothing waits until the program has it in
// hand, then lets what was already queued run, instead of waiting for time.

#include "support/test_env.h"
#include "network/api_manager.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <QObject>
#include <QString>
#include <QTest>
#include <map>

namespace test_env {

class AnswersTaken {
public:
    explicit AnswersTaken(QNetworkAccessManager &network = ApiManager::getInstance().networkAccessManager())
        : m_network(&network)
    {
        m_watch = QObject::connect(&network, &QNetworkAccessManager::finished, &network,
                                   [this](QNetworkReply *reply) { ++m_counts[reply->request().url().path()]; });
    }
    ~AnswersTaken() { QObject::disconnect(m_watch); }
    AnswersTaken(const AnswersTaken &) = delete;
    AnswersTaken &operator=(const AnswersTaken &) = delete;

    int count(const QString &path) const
    {
        const auto found = m_counts.find(path);
        return found == m_counts.end() ? 0 : found->second;
    }

    // True once `n` answers (or failures) for `path` have come, and the work
    // they queued has run.
    bool waitFor(const QString &path, int n, int timeoutMs = 10000)
    {
        if (!test_env::waitFor([&] { return count(path) >= n; }, timeoutMs)) return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    }

    // Sends one request of the test's own through the manager and waits for
    // its answer: the manager sends in the order it was asked, so a request
    // the program had asked for by now has reached the service.
    bool requestsSent(const QUrl &url, int timeoutMs = 10000)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QNetworkReply *reply = m_network->get(QNetworkRequest(url));
        const bool done = test_env::waitFor([&] { return reply->isFinished(); }, timeoutMs);
        reply->deleteLater();
        return done;
    }

private:
    QNetworkAccessManager *m_network;
    QMetaObject::Connection m_watch;
    std::map<QString, int> m_counts;
};

// Whether the manager has no answer on its way (its replies are its children
// until they are taken).
inline bool nothingInFlight(QNetworkAccessManager &network = ApiManager::getInstance().networkAccessManager())
{
    const QList<QNetworkReply *> replies = network.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    return std::none_of(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isRunning(); });
}

// Until every answer the program asked for has come and what it set off has
// run, twice in a row: an answer may set off the next request.
inline bool networkAtRest(int timeoutMs = 15000)
{
    return test_env::waitFor([] {
        if (!nothingInFlight()) return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return nothingInFlight();
    }, timeoutMs);
}

} // namespace test_env
