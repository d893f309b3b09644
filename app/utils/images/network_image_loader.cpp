/*
 * Fetches picture bytes from a data: URL, the disk store or the network, in that order of
 * preference, and hands them to the waiting callers. Requests for the same URL share one entry in
 * m_pending, which lives from the first fetch until finish removes it. Store lookups and writes
 * run on m_ioPool, while m_pending is touched only by the loader's own methods and the callbacks
 * posted back to it. m_epoch marks callbacks that belong to a time before a reset, so that they
 * leave the new state alone.
 */
#include "utils/images/network_image_loader.h"

#include "core/constants/settings.h"
#include "utils/images/image_decoding.h"
#include "utils/logging/logging_manager.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString defaultCacheRoot() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

ImageByteStore::WallClock wallClock() { return [] { return QDateTime::currentMSecsSinceEpoch(); }; }

} // namespace

NetworkImageLoader &NetworkImageLoader::general()
{
    // The loader is a child of the application object, which must therefore exist before the first
    // call. It is deleted together with the application, after which the static pointer must not
    // be used.
    static NetworkImageLoader *loader = new NetworkImageLoader(Kind::general, qApp);
    return *loader;
}

NetworkImageLoader &NetworkImageLoader::htmlImages()
{
    static NetworkImageLoader *loader = new NetworkImageLoader(Kind::html, qApp);
    return *loader;
}

NetworkImageLoader::NetworkImageLoader(Kind kind, QObject *parent) : QObject(parent), m_kind(kind)
{
    // Disk work one or two at a time keeps the index and the file writes
    // from competing with decoding for the cores.
    m_ioPool.setMaxThreadCount(kind == Kind::html ? 1 : 2);
    makeStore(defaultCacheRoot(), wallClock());
}

void NetworkImageLoader::makeStore(const QString &cacheRoot, ImageByteStore::WallClock clock)
{
    // The product is 2,419,200,000, beyond a signed 32-bit integer, so the constant and the result
    // have to stay 64-bit.
    const qint64 maximumAgeMs = maximumAgeSeconds * 1000;
    if (m_kind == Kind::html)
        m_store = std::make_unique<SqliteImageStore>(cacheRoot + QStringLiteral("/html_images"), maximumAgeMs,
                                                     htmlCacheMaximumEntries, std::move(clock));
    else
        m_store = std::make_unique<ImageFileStore>(cacheRoot + QStringLiteral("/network_images"), maximumAgeMs,
                                                   std::move(clock));
}

QNetworkAccessManager &NetworkImageLoader::network()
{
    // Created on first use and owned by the loader. A network manager belongs to the thread that
    // creates it, so this must be called on the loader's thread.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        // Redirects are followed, except from https down to http.
        m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // This limit concerns stalled transfers, in which no bytes move for 30 seconds;
        // limitDownload caps the total time.
        m_network->setTransferTimeout(30000);
    }
    return *m_network;
}

QString NetworkImageLoader::failureMessage(const QUrl &url)
{
    return QStringLiteral("Failed to load ") + url.toString() + QLatin1Char('.');
}

// The outcome is always delivered through the event loop, so done does not run before fetch has
// returned to a caller on the loader's thread. Callers can finish their own setup after the call.
void NetworkImageLoader::fetch(const QUrl &url, QObject *context, Progress progress, Done done)
{
    Waiter waiter{QPointer<QObject>(context), context != nullptr, std::move(progress), std::move(done)};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data")) {
        // Fully encoded text is plain ASCII, so the Latin-1 conversion in dataUrlBytes loses
        // nothing.
        const QByteArray bytes = image_decoding::dataUrlBytes(url.toString(QUrl::FullyEncoded));
        QMetaObject::invokeMethod(
            this,
            [waiter, bytes, url] {
                if (!waiter.alive() || !waiter.done) return;
                waiter.done(bytes, bytes.isEmpty() ? failureMessage(url) : QString());
            },
            Qt::QueuedConnection);
        return;
    }
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [waiter, url] {
                if (waiter.alive() && waiter.done) waiter.done({}, failureMessage(url));
            },
            Qt::QueuedConnection);
        return;
    }

    // A URL already being looked up or downloaded gains one more waiter and starts no further
    // work. Both waiters get the same bytes.
    auto existing = m_pending.find(url);
    if (existing != m_pending.end()) {
        existing->waiters.append(std::move(waiter));
        return;
    }
    m_pending[url].waiters.append(std::move(waiter));

    // First the disk, off the UI thread; the network only when it has nothing.
    const QString key = url.toString(QUrl::FullyEncoded);
    // The pool task uses this raw pointer, so the store must outlive it. m_ioPool is declared
    // after m_store and is therefore destroyed first, waiting for its tasks; resetForTesting waits
    // explicitly before it replaces the store.
    ImageByteStore *store = m_store.get();
    const quint64 epoch = m_epoch;
    // The answer is posted back by hand rather than through a continuation
    // of the pool's future with this object as its context: under load, Qt
    // 6.4's continuation crashed starting its own promise (a lookup ending
    // on the pool's thread while the continuation was being attached). The
    // pool is this object's, so its destructor waits for the lookup before
    // the object's posted events are dropped.
    m_ioPool.start([this, store, key, url, epoch] {
        std::optional<QByteArray> bytes = store->lookup(key);
        QMetaObject::invokeMethod(
            this,
            [this, url, epoch, bytes = std::move(bytes)] {
                // A reset since the lookup began has dropped the waiters, and the same URL may
                // already have a new entry that this old answer must not complete.
                if (epoch != m_epoch) return;
                if (bytes) finish(url, *bytes, {});
                else download(url);
            },
            Qt::QueuedConnection);
    });
}

void NetworkImageLoader::download(const QUrl &url)
{
    auto it = m_pending.find(url);
    if (it == m_pending.end()) return;
    // Callers may have gone away during the disk lookup; with none left, the entry is dropped and
    // no request is sent.
    const bool anyoneWaiting = std::any_of(it->waiters.cbegin(), it->waiters.cend(),
                                           [](const Waiter &w) { return w.alive(); });
    if (!anyoneWaiting) {
        m_pending.erase(it);
        return;
    }
    QNetworkRequest request(url);
    // The network manager's own cache is bypassed in both directions, leaving the disk store as
    // the one cache and its age limit as the one that counts.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    ++m_downloads;
    QNetworkReply *reply = network().get(request);
    // Kept so that progress signals can be matched to the current download and a reset can abort
    // it.
    it->reply = reply;
    const quint64 epoch = m_epoch;
    limitDownload(reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, url, reply](qint64 received, qint64 total) {
        auto pending = m_pending.find(url);
        if (pending == m_pending.end() || pending->reply != reply) return;
        bool anyoneWaiting = false;
        for (const Waiter &waiter : std::as_const(pending->waiters)) {
            if (!waiter.alive()) continue;
            anyoneWaiting = true;
            if (waiter.progress) waiter.progress(received, total);
        }
        // Aborting makes the reply emit finished, and that handler removes the entry through
        // finish. The entry must not be erased here as well.
        if (!anyoneWaiting) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, epoch] {
        // Scheduled before the epoch check, so that replies aborted by a reset are freed too.
        reply->deleteLater();
        if (epoch != m_epoch) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply counts as a success only with a 2xx status and a body. An empty 200 answer is
        // reported as a failure and is not stored.
        const QByteArray bytes = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
            ? reply->readAll()
            : QByteArray();
        if (bytes.isEmpty()) {
            finish(url, {}, failureMessage(url));
            return;
        }
        ImageByteStore *store = m_store.get();
        const QString key = url.toString(QUrl::FullyEncoded);
        // Written behind the answer; the pool outlives the write.
        (void)QtConcurrent::run(&m_ioPool, [store, key, bytes] { store->store(key, bytes); });
        finish(url, bytes, {});
    });
}

// Checks the size twice over: the announced length as soon as the headers arrive, and the received
// bytes as they come in, since a length may be absent or wrong. The connections and the timer use
// the reply as their context, so they end with it.
void NetworkImageLoader::limitDownload(QNetworkReply *reply)
{
    // A picture is never taken in past its size limit, and a server that
    // drips it cannot keep the download open past the deadline.
    const qint64 limit = Settings::pictureLimitBytes();
    const auto overLimit = [reply, limit] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // The body is read only in the finished handler, so until then bytesAvailable is the whole
        // amount received so far.
        if (reply->isFinished() || !((known && announced > limit) || reply->bytesAvailable() > limit)) return;
        LoggingManager::logWarning(QStringLiteral("Picture download stopped: larger than %1 bytes (%2)")
                                       .arg(limit)
                                       .arg(reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, overLimit);
    connect(reply, &QNetworkReply::readyRead, reply, overLimit);
    // Runs from the start of the download and is not extended by incoming data, unlike the
    // transfer timeout.
    QTimer::singleShot(std::chrono::milliseconds(Settings::requestDeadlineMs()), reply, [reply] {
        if (reply->isFinished()) return;
        LoggingManager::logWarning(QStringLiteral("Picture download stopped: past the deadline (%1)")
                                       .arg(reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        reply->abort();
    });
}

void NetworkImageLoader::finish(const QUrl &url, const QByteArray &bytes, const QString &error)
{
    auto it = m_pending.find(url);
    if (it == m_pending.end()) return;
    // The waiters are moved out and the entry erased before the first callback runs. A callback
    // may then fetch the same URL again and get a fresh entry, without disturbing this loop.
    const QList<Waiter> waiters = std::move(it->waiters);
    m_pending.erase(it);
    for (const Waiter &waiter : waiters) {
        // Checked right before each call, because an earlier callback may have destroyed a later
        // waiter's context.
        if (waiter.alive() && waiter.done) waiter.done(bytes, error);
    }
}

void NetworkImageLoader::resetForTesting(const QString &cacheRoot, ImageByteStore::WallClock clock)
{
    // Resets both loaders, creating them if needed. Waiters still pending are dropped without a
    // call to done.
    for (NetworkImageLoader *loader : {&general(), &htmlImages()}) {
        loader->m_ioPool.waitForDone();
        // Must come before the aborts. abort emits finished at once, and with the old epoch that
        // handler would call finish and erase from m_pending while the loop below walks it.
        ++loader->m_epoch;
        for (auto &pending : loader->m_pending)
            if (pending.reply) pending.reply->abort();
        loader->m_pending.clear();
        loader->m_downloads = 0;
        loader->makeStore(cacheRoot.isEmpty() ? defaultCacheRoot() : cacheRoot, clock ? clock : wallClock());
    }
}

#include "moc_network_image_loader.cpp"
