#pragma once

#include "utils/images/image_byte_store.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads the bytes of network pictures and keeps them on disk for
// 28 days. Two loaders exist: the general one (a file cache) and the one of
// the pictures inside question HTML (a file cache with an SQLite index).
// Answers arrive on the UI thread; a waiter whose context object is gone is
// not called, and a download nobody waits for any more is aborted.
class NetworkImageLoader : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Done = std::function<void(const QByteArray &bytes, const QString &error)>;

    static constexpr qint64 maximumAgeSeconds = 2419200; // 28 days
    static constexpr int htmlCacheMaximumEntries = 200;

    static NetworkImageLoader &general();
    static NetworkImageLoader &htmlImages();

    // Only http and https addresses are fetched; data: addresses are
    // decoded in place.
    void fetch(const QUrl &url, QObject *context, Progress progress, Done done);

    ImageByteStore &store() { return *m_store; }
    QNetworkAccessManager &network();
    QThreadPool &ioPool() { return m_ioPool; }

    // Tests: the cache folder root, the wall clock, and how many downloads ran.
    static void resetForTesting(const QString &cacheRoot, ImageByteStore::WallClock clock = {});
    int downloadCountForTesting() const { return m_downloads; }
    static QString failureMessage(const QUrl &url);

private:
    enum class Kind { general, html };
    NetworkImageLoader(Kind kind, QObject *parent);
    void makeStore(const QString &cacheRoot, ImageByteStore::WallClock clock);
    void download(const QUrl &url);
    void limitDownload(QNetworkReply *reply);

    struct Waiter {
        QPointer<QObject> context;
        bool hasContext = false;
        Progress progress;
        Done done;
        bool alive() const { return !hasContext || context; }
    };
    struct Pending {
        QList<Waiter> waiters;
        QNetworkReply *reply = nullptr;
    };
    void finish(const QUrl &url, const QByteArray &bytes, const QString &error);

    Kind m_kind;
    std::unique_ptr<ImageByteStore> m_store;
    QNetworkAccessManager *m_network = nullptr;
    QThreadPool m_ioPool;
    QHash<QUrl, Pending> m_pending;
    int m_downloads = 0;
    quint64 m_epoch = 0;
};
