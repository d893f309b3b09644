/*
 * Loads a picture at its decode budgets, preferring a small PNG copy kept on disk over the full
 * download. load tries the copy on a worker thread, then asks the general NetworkImageLoader for
 * the bytes and decodes them on a worker again. A result that saves enough pixels is queued on
 * copyChain, to be written for later loads. The folder, clock and readiness flag are shared
 * between threads under one mutex.
 */
#include "utils/images/sized_disk_cache_image.h"

#include "utils/images/continue_on.h"
#include "utils/images/image_byte_store.h"
#include "utils/images/network_image_loader.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <unistd.h>

namespace {

struct CopyState {
    QMutex mutex;
    QString cacheRoot; // empty: the application's cache folder
    // Empty: the system clock.
    std::function<qint64()> clock;
    bool folderReady = false; // made once, made again after a failure
};

CopyState &state()
{
    static CopyState s;
    return s;
}

// Copies are written strictly one after another.
QThreadPool &copyChain()
{
    // Never deleted, so no destructor waits for it at exit; waitForCopies does that on request.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool();
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

qint64 nowMs()
{
    QMutexLocker lock(&state().mutex);
    // The clock runs with the mutex held. The mutex is not recursive, so a clock that called back
    // into these helpers would deadlock.
    return state().clock ? state().clock() : QDateTime::currentMSecsSinceEpoch();
}

QString folderPath()
{
    QMutexLocker lock(&state().mutex);
    const QString root = state().cacheRoot.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        : state().cacheRoot;
    return root + QStringLiteral("/cacheimage_sized");
}

void resetFolder()
{
    QMutexLocker lock(&state().mutex);
    state().folderReady = false;
}

// The copy's path, creating the folder when needed; none on failure.
std::optional<QString> sizedFile(const SizedDiskCacheImage &key)
{
    // Takes the mutex itself, so it has to be called before the lock below.
    const QString folder = folderPath();
    {
        QMutexLocker lock(&state().mutex);
        if (!state().folderReady) {
            if (!QDir().mkpath(folder)) return std::nullopt;
            state().folderReady = true;
        }
    }
    return folder + QLatin1Char('/') + key.copyFileName();
}

void deleteQuietly(const QString &path)
{
    if (QFile::exists(path)) QFile::remove(path);
}

std::optional<QByteArray> readSized(const std::optional<QString> &path)
{
    if (!path) return std::nullopt;
    const QFileInfo info(*path);
    if (!info.exists()) return std::nullopt;
    const qint64 maximumAgeMs = SizedDiskCacheImage::maximumAgeSeconds * 1000;
    // Age is counted from the file's last metadata change. A copy exactly 28 days old is still
    // used; an older one is deleted and treated as missing.
    if (nowMs() - maximumAgeMs > info.metadataChangeTime().toMSecsSinceEpoch()) {
        deleteQuietly(*path);
        return std::nullopt;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

// Writes under a temporary name and renames at the end, so a reader never finds a half-written
// file at the final path. The temporary name is fixed for each copy, which works because copyChain
// runs one write at a time.
bool writeSized(const QString &path, const QByteArray &bytes)
{
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    // flush hands Qt's buffer to the system; without it the fsync below would miss the buffered
    // bytes.
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (ok) ok = file.handle() < 0 || ::fsync(file.handle()) == 0;
    file.close();
    if (ok) {
        // QFile::rename refuses to replace an existing file.
        QFile::remove(path);
        ok = QFile::rename(part, path);
    }
    if (!ok) {
        // The folder may have been removed while running, so the next sizedFile call creates it
        // again.
        resetFolder();
        deleteQuietly(part);
    }
    return ok;
}

void makeSized(const QString &path, const QImage &resized)
{
    // Two loads of the same key can both queue a copy; the second finds the file and stops.
    if (QFile::exists(path)) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Quality 80 is deflate's fastest level: about half the default's time
    // for a file a few percent larger, on the thread that writes every copy.
    if (!resized.save(&buffer, "PNG", 80) || png.isEmpty()) return;
    writeSized(path, png);
}

// What the disk step hands on. Without a path, the folder could not be made and the load goes on
// without saving a copy.
struct DiskAttempt {
    std::optional<QString> path;
    image_decoding::DecodedPicture picture; // from the copy, when it was usable
};

} // namespace

QString SizedDiskCacheImage::toString() const
{
    return QStringLiteral("SizedDiskCacheImage(\"") + url + QStringLiteral("\", ")
        + (decodeWidth ? QString::number(*decodeWidth) : QStringLiteral("-")) + QLatin1Char('x')
        + (decodeHeight ? QString::number(*decodeHeight) : QStringLiteral("-")) + QLatin1Char(')');
}

QString SizedDiskCacheImage::copyFileName() const
{
    // A missing budget is written as 0, so width 300 alone ends in "_300x0".
    return ImageByteStore::digestName(url) + QLatin1Char('_') + QString::number(decodeWidth.value_or(0))
        + QLatin1Char('x') + QString::number(decodeHeight.value_or(0));
}

size_t qHash(const SizedDiskCacheImage &key, size_t seed)
{
    return qHashMulti(seed, key.url, key.decodeWidth.value_or(-1), key.decodeHeight.value_or(-1));
}

QString SizedDiskCacheImage::copiesFolder() { return folderPath(); }

void SizedDiskCacheImage::load(QObject *context, Progress progress, Done done) const
{
    // The lambdas below can outlive this object, so they work on a copy of it.
    const SizedDiskCacheImage key = *this;
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto alive = [guard, hasContext] { return !hasContext || guard; };
    // Without a context the general loader receives the continuations; fetch is then given null,
    // so that it too treats the request as having no context.
    QObject *receiver = context ? context : &NetworkImageLoader::general();

    continueOn(QtConcurrent::run([key] {
        DiskAttempt attempt;
        attempt.path = sizedFile(key);
        if (const std::optional<QByteArray> bytes = readSized(attempt.path)) {
            // No budgets, as the copy is already at its size. intrinsicSize is then that of the
            // copy, not of the picture on the network.
            attempt.picture = image_decoding::decode(*bytes);
            attempt.picture.worthACopy = false;
            if (attempt.picture.isNull()) deleteQuietly(*attempt.path); // a corrupt copy
        }
        return attempt;
    }), receiver, [key, alive, progress, done, receiver](DiskAttempt attempt) {
        if (!alive()) return;
        if (!attempt.picture.isNull()) {
            done(attempt.picture, {});
            return;
        }
        const std::optional<QString> path = attempt.path;
        NetworkImageLoader::general().fetch(
            QUrl(key.url), receiver == &NetworkImageLoader::general() ? nullptr : receiver, progress,
            [key, path, alive, done, receiver](const QByteArray &bytes, const QString &error) {
                if (!alive()) return;
                if (bytes.isEmpty()) {
                    done({}, error.isEmpty() ? NetworkImageLoader::failureMessage(QUrl(key.url)) : error);
                    return;
                }
                continueOn(QtConcurrent::run([bytes, key] {
                    return image_decoding::decode(bytes, key.decodeWidth, key.decodeHeight);
                }), receiver, [key, path, alive, done](const image_decoding::DecodedPicture &picture) {
                    if (picture.isNull()) {
                        if (alive()) done({}, NetworkImageLoader::failureMessage(QUrl(key.url)));
                        return;
                    }
                    // A PNG copy holds one frame, so animated pictures are left out. Queuing does
                    // not depend on alive; only the call to done does.
                    if (path && picture.worthACopy && picture.frameCount == 1) {
                        const QString file = *path;
                        const QImage image = picture.image;
                        (void)QtConcurrent::run(&copyChain(), [file, image] { makeSized(file, image); });
                    }
                    if (alive()) done(picture, {});
                });
            });
    });
}

void SizedDiskCacheImage::resetForTesting(const QString &cacheRoot, std::function<qint64()> clock)
{
    // Must come before the lock: a failing copy takes the same mutex in resetFolder, and waiting
    // for it with the mutex held would deadlock.
    waitForCopies();
    QMutexLocker lock(&state().mutex);
    state().cacheRoot = cacheRoot;
    state().clock = std::move(clock);
    state().folderReady = false;
}

// Covers copies already queued; a load still in progress can queue another afterwards.
void SizedDiskCacheImage::waitForCopies() { copyChain().waitForDone(); }
