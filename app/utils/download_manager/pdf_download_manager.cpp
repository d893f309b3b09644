/*
 * Holds the records of downloaded PDFs in memory, mirrors the saved ones as rows in the local
 * store, and moves or deletes the files behind them. The work sits in a State held by shared
 * pointer, so a coroutine that copied the pointer can finish after the manager is gone. The
 * coroutine commands wait for start-up, and those that move or delete files also wait for a
 * running migration. They then change file, row and memory in an order that keeps the three
 * agreeing when a step fails. Saved records have rows and are published as a sorted snapshot
 * through the stream; view-only records get neither.
 */
#include "utils/download_manager/pdf_download_manager.h"

#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "utils/download_manager/desktop_disk_space.h"
#include "utils/download_manager/pdf_download_manager_p.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

// ---- the published stream --------------------------------------------------

PdfDownloadDataStream::PdfDownloadDataStream(QObject *parent) : QObject(parent) {}

// A listener that arrives late is called at once with the current value, before this returns. If
// nothing has been published yet, its first call comes with the first add.
QMetaObject::Connection PdfDownloadDataStream::listen(QObject *context, Listener listener)
{
    if (m_value) listener(*m_value);
    // With context as the receiver, Qt drops the connection when context is destroyed, so the
    // listener may refer to it. The returned connection lets a caller stop earlier.
    return connect(this, &PdfDownloadDataStream::changed, context, [this, listener] {
        if (m_value) listener(*m_value);
    });
}

void PdfDownloadDataStream::add(PdfDownloadAndStorageData data)
{
    // Stored before the signal, because the connected lambdas read m_value and the signal carries
    // no data.
    m_value = std::move(data);
    emit changed();
}

PdfDownloadFolders PdfDownloadFolders::standard()
{
    // The application data folder fills the first and third places; only the second lies in the
    // cache location.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {data, QStandardPaths::writableLocation(QStandardPaths::CacheLocation), data};
}

// ---- the instance ----------------------------------------------------------

namespace {

std::unique_ptr<PdfDownloadManager> &managerSlot()
{
    static std::unique_ptr<PdfDownloadManager> manager;
    return manager;
}

std::optional<PdfDownloadFolders> &foldersOverride()
{
    static std::optional<PdfDownloadFolders> folders;
    return folders;
}

qint64 nowMillis() { return Clock::system().now().toMSecsSinceEpoch(); }

} // namespace

PdfDownloadManager &PdfDownloadManager::instance()
{
    // Built on first use, so a folders override must be set before the first call. A later
    // override takes effect only after resetInstance().
    if (!managerSlot())
        managerSlot().reset(new PdfDownloadManager(foldersOverride().value_or(PdfDownloadFolders::standard())));
    return *managerSlot();
}

// Destroys the manager at once, so references from earlier instance() calls dangle. Coroutines
// still running keep the State alive through their own pointers.
void PdfDownloadManager::resetInstance() { managerSlot().reset(); }

void PdfDownloadManager::setFoldersOverride(std::optional<PdfDownloadFolders> folders)
{
    foldersOverride() = std::move(folders);
}

// Case-sensitive test on the prefix: "legacy:abc" is one, "abc" is not. Such keys cannot be
// unpinned, and a retry starts no run for them.
bool PdfDownloadManager::isLegacyKey(const QString &key) { return key.startsWith(QLatin1String("legacy:")); }

PdfDownloadManager::PdfDownloadManager(PdfDownloadFolders folders, QObject *parent)
    : QObject(parent), d(std::make_shared<State>()), m_stream(new PdfDownloadDataStream(this))
{
    d->owner = this;
    d->stream = m_stream;
    d->folders = std::move(folders);
    // Has no parent on purpose: the state can outlive the manager, so the State destructor
    // disposes of it instead.
    d->network = new QNetworkAccessManager();
    // Redirects are followed by the transfer itself, hop by hop, so each hop is checked.
    d->network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    std::shared_ptr<State> state = d;
    // The state is a parameter, not a capture: the lambda object dies at the end of this
    // statement, while parameters are copied into the coroutine's frame and last as long as it
    // runs.
    [](std::shared_ptr<State> state) -> QCoro::Task<> {
        auto starting = state->init();
        co_await starting;
        // Set only after init() has ended, which releases every command waiting in ready().
        state->ready.set();
    }(state);
}

PdfDownloadManager::~PdfDownloadManager()
{
    // Running transfers end through their tokens; they hold the state, not the manager.
    d->disposed = true;
    // Iterates over a copy, so the loop stays valid if a cancellation changes d->tokens. The
    // disposed flag is already set by then, so localCache() answers null to whatever runs in
    // response.
    const auto tokens = d->tokens;
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) CancelToken(it.value()).cancel(QStringLiteral("disposed"));
    d->tokens.clear();
    // Idle connections go with the manager, not whenever the state is let go of.
    if (d->network) d->network->clearConnectionCache();
}

PdfDownloadManager::State::~State()
{
    // Deleted from the event loop, because the last holder of the state may let go of it while a
    // network signal is still being delivered.
    if (network) network->deleteLater();
}

QCoro::Task<> PdfDownloadManager::ready()
{
    // Copied into the coroutine's frame, so nothing is read through the manager after the wait,
    // when it may already be destroyed.
    const AwaitableValue<> started = d->ready;
    co_await started;
}

// ---- records ---------------------------------------------------------------

LocalCache *PdfDownloadManager::State::localCache()
{
    // Asked for each time: the store may be closed (and opened anew) under a
    // manager that is being let go of, which must then write nothing.
    if (disposed || !ObjectBoxService::isOpen()) return nullptr;
    // Each call replaces the previous LocalCache, so a pointer from an earlier call is dead. Use
    // the result straight away and do not keep it across another call or a co_await.
    cache = std::make_unique<LocalCache>(ObjectBoxService::instance());
    return cache.get();
}

std::optional<PdfDownloadTileData> PdfDownloadManager::State::taskFor(const QString &key) const
{
    // The saved record wins when a key has one in both maps.
    if (auto it = saved.find(key); it != saved.end()) return it->second;
    if (auto it = viewOnly.find(key); it != viewOnly.end()) return it->second;
    return std::nullopt;
}

// The ephemeral flag picks the map and the other map is left alone, so one key can have a saved
// and a view-only record at once.
void PdfDownloadManager::State::store(const PdfDownloadTileData &tile)
{
    (tile.ephemeral ? viewOnly : saved)[tile.key] = tile;
}

// View-only tiles never get a row. The result of putMeta is dropped, so callers that must undo
// something on failure call putMeta themselves, as pin and unpin do.
void PdfDownloadManager::State::persist(const PdfDownloadTileData &tile)
{
    if (!tile.ephemeral) putMeta(tile);
}

// Reports failure as false instead of throwing, a closed store included, so a caller can put a
// moved file back.
bool PdfDownloadManager::State::putMeta(const PdfDownloadTileData &tile)
{
    try {
        LocalCache *rows = localCache();
        if (!rows) throw std::runtime_error("the local store is not open");
        const qint64 id = rows->putPdfDownloadMeta(entityFromTile(tile));
        // Remembered so that entityFromTile names the same row at the next write. A key without an
        // id goes out with 0, which ObjectBox takes as a new object.
        rowIds.insert(tile.key, id);
        return true;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not save meta for ") + tile.key,
                                 std::current_exception());
        return false;
    }
}

void PdfDownloadManager::State::removeMeta(const QString &key)
{
    // A key without a remembered id has no row to remove and returns without logging. Taking the
    // id out means a later save of the same key is written as a new row.
    const std::optional<qint64> id = rowIds.contains(key) ? std::optional(rowIds.take(key)) : std::nullopt;
    if (!id) return;
    try {
        LocalCache *rows = localCache();
        if (!rows) throw std::runtime_error("the local store is not open");
        rows->removePdfDownloadMeta(*id);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not remove meta for ") + key,
                                 std::current_exception());
    }
}

// One tagged while the removal was on its way (the revision question
// answered meanwhile) would outlive the keep, and file the next save of the
// same PDF under exams before the student chose any.
void PdfDownloadManager::State::forgetRevisionTag(const QString &key)
{
    try {
        LocalCache *rows = localCache();
        if (!rows) throw std::runtime_error("the local store is not open");
        rows->removeRevisionTags({key});
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not remove the revision tag of ") + key,
                                 std::current_exception());
    }
}

void PdfDownloadManager::State::emitUpdatedData()
{
    if (!stream) return;
    PdfDownloadAndStorageData data;
    // View-only records are left out, so they never show in the published list.
    for (const auto &[key, tile] : saved) data.tiles.append(tile);
    const auto active = [](const PdfDownloadTileData &t) {
        return t.status == PdfDownloadStatus::downloading || t.status == PdfDownloadStatus::queued;
    };
    // Active tiles come first, then pinned ones by latest pin, then the rest by latest download.
    // With A pinned at 100, B pinned at 200, C unpinned and downloaded at 500, and D unpinned but
    // queued, the order is D, B, A, C. Ties keep the order of the map.
    std::stable_sort(data.tiles.begin(), data.tiles.end(), [&](const PdfDownloadTileData &a, const PdfDownloadTileData &b) {
        if (active(a) != active(b)) return active(a);
        if (a.isPinned() != b.isPinned()) return a.isPinned();
        if (a.isPinned()) return a.pinnedAtMillis > b.pinnedAtMillis;
        return a.downloadedAtMillis > b.downloadedAtMillis;
    });
    // A pinned tile whose file is missing takes up no disk space, so its recorded size is not
    // counted.
    for (const PdfDownloadTileData &tile : std::as_const(data.tiles))
        if (tile.isPinned() && tile.status != PdfDownloadStatus::missing) data.pinnedBytes += tile.sizeBytes;
    // These are the figures from the last disk reading; refreshStorageNumbers publishes again once
    // it has newer ones.
    data.freeMb = freeMb;
    data.totalMb = totalMb;
    stream->add(std::move(data));
}

void PdfDownloadManager::State::refreshStorageNumbers()
{
    QString path;
    // Without the roots, the documents folder stands in only if it exists. With neither there is
    // no volume to ask about, and the old figures stay.
    if (roots) path = roots->pinned;
    else if (QFileInfo::exists(documentsPdfs)) path = documentsPdfs;
    if (path.isEmpty()) return;
    // Started and not awaited by the caller. The parameters keep the state and the path alive in
    // the coroutine's frame.
    [](std::shared_ptr<State> self, QString path) -> QCoro::Task<> {
        try {
            auto reading = DesktopDiskSpace::of(path);
            const std::optional<DiskSpace> space = co_await reading;
            // The manager may have been destroyed during the reading, in which case nothing is
            // published.
            if (!space || self->disposed) co_return;
            self->freeMb = space->freeMb;
            self->totalMb = space->totalMb;
            self->emitUpdatedData();
        } catch (...) {
            LoggingManager::logError(QStringLiteral("PdfDownloadManager could not read storage info"),
                                     std::current_exception());
        }
    }(shared_from_this(), path);
}

// Gives the same object for a key as long as that object lives. The QPointer turns null when it is
// destroyed, and the next call makes a new one, owned by the manager.
FileDownloadProgressValue *PdfDownloadManager::State::notifierFor(const QString &key)
{
    QPointer<FileDownloadProgressValue> &slot = notifiers[key];
    if (!slot) slot = new FileDownloadProgressValue(owner);
    return slot;
}

void PdfDownloadManager::State::resetNotifier(const QString &key)
{
    // Looks up without creating: a key nobody has asked progress for stays without a notifier.
    if (QPointer<FileDownloadProgressValue> value = notifiers.value(key)) value->setValue({});
}

// The entry leaves the map at once, so a notifierFor call before the old object is deleted already
// gets a new one.
void PdfDownloadManager::State::disposeNotifier(const QString &key)
{
    // Later, so a view holding it is not left with a dangling object mid-signal.
    if (QPointer<FileDownloadProgressValue> value = notifiers.take(key)) value->deleteLater();
}

void PdfDownloadManager::State::deleteQuietly(const QString &path)
{
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone reads as absent. The second test
    // makes sure such a link is still removed.
    if (!info.exists() && !info.isSymLink()) return;
    if (!QFile::remove(path)) LoggingManager::logWarning(QStringLiteral("PdfDownloadManager could not delete ") + path);
}

// Brings a file into folder under its own name and reports how, for settlePlacedFile to finish or
// undo. For example, c/a.zve with folder p gives p/a.zve. At most one of the two flags is set, and
// neither when the file is already there. When it throws, the source is still at path.
PdfDownloadManager::State::PlacedFile PdfDownloadManager::State::placeFile(const QString &path, const QString &folder)
{
    if (!QDir().mkpath(folder)) throw std::runtime_error("could not create the folder");
    const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    if (target == path) return {target, false, false};
    // QFile::rename and QFile::copy both refuse an existing target, so a file of that name has to
    // go first.
    if (QFileInfo::exists(target)) QFile::remove(target);
    if (QFile::rename(path, target)) return {target, true, false};
    // Another volume: a copy, and the source stays until the row names the copy.
    if (!QFile::copy(path, target)) {
        // Leaves no partial copy behind under a name that would look like a finished file.
        QFile::remove(target);
        throw std::runtime_error("could not move the file");
    }
    return {target, false, true};
}

// To be called after placeFile, with the result of putMeta. With the row written, a rename needs
// nothing more and a copy has its source deleted. Without it, the copy is removed or the rename is
// reversed.
void PdfDownloadManager::State::settlePlacedFile(const QString &key, const QString &path, const PlacedFile &placed,
                                                 bool rowWritten)
{
    if (rowWritten) {
        if (placed.copied) deferOrDelete(key, path);
        return;
    }
    // The row still names the old place: the file goes back there.
    if (placed.copied) QFile::remove(placed.target);
    else if (placed.renamed && !QFile::rename(placed.target, path))
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not put back the file of ") + key);
}

// The marker must stand at the very first byte. A file that cannot be opened or holds fewer than
// five bytes answers false.
bool PdfDownloadManager::State::startsAsPdf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

bool PdfDownloadManager::State::endsAsPdf(const QString &path)
{
    // Only the end of the file is read: 5000 bytes are read from offset 3976, while 300 bytes are
    // read whole, since the start is held at 0. The marker is searched for within the tail because
    // other bytes may follow it.
    constexpr qint64 kTailBytes = 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - kTailBytes))) return false;
    return file.read(kTailBytes).contains("%%EOF");
}

void PdfDownloadManager::State::deferOrDelete(const QString &key, const QString &path)
{
    // While a view has the key open, its file is only noted for deletion.
    if (openCounts.value(key) > 0) deferredDeletions[key].insert(path);
    else deleteQuietly(path);
}

void PdfDownloadManager::State::cancelToken(const QString &key, const QString &reason)
{
    // Does nothing when no transfer holds a token for the key. The entry is left in tokens.
    if (!tokens.contains(key)) return;
    CancelToken token = tokens.value(key);
    token.cancel(reason);
}

// ---- rows and paths --------------------------------------------------------

QString PdfDownloadManager::State::persistableUrl(const QString &url)
{
    if (url.isEmpty()) return QString();
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // A plain https link with a host and a path comes back as given. The same link with a query
    // such as ?x=1, with a user name, or over http becomes empty.
    const bool plain = parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty()
        && !parsed.hasQuery() && parsed.userInfo().isEmpty();
    // Signed links carry their signature in the query: never written to disk.
    return plain ? url : QString();
}

QString PdfDownloadManager::State::vaultBaseName(const QString &key)
{
    // SHA-256 gives 64 hex digits, of which the first 32 are kept. The same key yields the same
    // name in every run, which is how its files are found again, and characters such as ":" or "/"
    // in a key never reach the file system.
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString PdfDownloadManager::State::vaultFileName(const QString &key) { return vaultBaseName(key) + QStringLiteral(".zve"); }

QString PdfDownloadManager::State::ephemeralFileName(const QString &key)
{
    // The extra ".eph" keeps a view-only file apart from the saved file of the same key, as both
    // can lie in the cache folder.
    return vaultBaseName(key) + QStringLiteral(".eph.zve");
}

QString PdfDownloadManager::State::partPathFor(const QString &key, bool ephemeral) const
{
    // Without the roots there is no place for a partial file. The empty answer is harmless to
    // deleteQuietly, which ignores it.
    if (!roots) return QString();
    return roots->cache + QLatin1Char('/') + (ephemeral ? ephemeralFileName(key) : vaultFileName(key))
        + QStringLiteral(".part");
}

// The inverse of absolutePathFor: a known folder becomes a fixed prefix, so rows do not depend on
// where the data folder lies. A file ab.zve in the pinned root is stored as "vault/pdfs/ab.zve".
// The two methods must change together, or stored rows lose their files.
QString PdfDownloadManager::State::relativePathFor(const PdfDownloadTileData &tile) const
{
    const QString &path = tile.absolutePath;
    if (path.isEmpty()) return QString();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : path.left(slash);
    const QString name = path.mid(slash + 1);
    if (roots && folder == roots->pinned) return QStringLiteral("vault/pdfs/") + name;
    if (roots && folder == roots->cache && tile.storageFormat == 1) return QStringLiteral("cache/pdfs/") + name;
    if (roots && folder == roots->legacy) return QStringLiteral("legacy/pdf/") + name;
    if (PdfDownloadManager::isLegacyKey(tile.key)) return QStringLiteral("zv/") + name;
    // This prefix does not say which folder is meant. On reading, absolutePathFor takes
    // documentsPdfs for a pinned row and cachePdfs otherwise, so the path and the pin time must be
    // written together.
    return QStringLiteral("pdfs/") + name;
}

QString PdfDownloadManager::State::absolutePathFor(const QString &relativePath, bool pinned) const
{
    if (relativePath.isEmpty()) return QString();
    // Only the last segment is used, so "pdfs/a/b.pdf" names b.pdf directly in the chosen folder.
    const QString name = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    // A stored row names a file, never a folder: "..", "." or nothing would
    // point the record (and its deletion) at a folder of the store itself.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\')))
        return QString();
    QString folder;
    if (relativePath.startsWith(QLatin1String("vault/pdfs/"))) folder = roots ? roots->pinned : QString();
    else if (relativePath.startsWith(QLatin1String("cache/pdfs/"))) folder = roots ? roots->cache : QString();
    else if (relativePath.startsWith(QLatin1String("legacy/pdf/"))) folder = roots ? roots->legacy : QString();
    else if (relativePath.startsWith(QLatin1String("zv/"))) folder = legacyDownloads.value_or(QString());
    else folder = pinned ? documentsPdfs : cachePdfs;
    // An unknown folder gives an empty path; joining it anyway would point at the root of the file
    // system.
    if (folder.isEmpty()) return QString();
    return folder + QLatin1Char('/') + name;
}

std::optional<QString> PdfDownloadManager::State::legacyVaultRefFor(const PdfDownloadTileData &,
                                                                    const QString &relativePath)
{
    // Drops the four characters of ".pdf": "legacy/pdf/a.pdf" becomes "legacy/pdf/a". Other paths
    // have no reference.
    if (relativePath.startsWith(QLatin1String("legacy/pdf/")) && relativePath.endsWith(QLatin1String(".pdf")))
        return relativePath.chopped(4);
    return std::nullopt;
}

PdfDownloadMetaEntity PdfDownloadManager::State::entityFromTile(const PdfDownloadTileData &tile) const
{
    PdfDownloadMetaEntity row;
    row.obxId = rowIds.value(tile.key, 0);
    row.downloadKey = tile.key;
    row.sourceRef = persistableUrl(tile.url);
    // A signed link is stored as empty, so after a restart a retry without a new url finds no link
    // and asks the user to open the PDF again.
    row.resolvedUrl = persistableUrl(tile.resolvedUrl);
    row.accessSource = tile.accessSource ? tile.accessSource->encoded() : QString();
    row.title = tile.title;
    row.courseLabel = tile.courseLabel;
    row.relativePath = relativePathFor(tile);
    row.sizeBytes = tile.sizeBytes;
    row.downloadedAtMillis = tile.downloadedAtMillis;
    row.pinnedAtMillis = tile.pinnedAtMillis;
    row.uploadedAtMillis = tile.uploadedAtMillis;
    row.storageFormat = tile.storageFormat;
    // Stored by name, so reordering the enum does not change what existing rows mean.
    row.status = pdfDownloadStatusName(tile.status);
    row.failureReason = tile.failureReason;
    // An empty validator leaves the optional field unset; tileFromEntity turns unset back into an
    // empty string.
    if (!tile.resumeValidator.isEmpty()) row.resumeValidator = tile.resumeValidator;
    return row;
}

PdfDownloadTileData PdfDownloadManager::State::tileFromEntity(const PdfDownloadMetaEntity &row) const
{
    PdfDownloadTileData tile;
    tile.key = row.downloadKey;
    tile.url = row.sourceRef;
    tile.resolvedUrl = row.resolvedUrl;
    if (!row.accessSource.isEmpty()) tile.accessSource = PdfAccessSource::decode(row.accessSource);
    tile.title = row.title;
    tile.courseLabel = row.courseLabel;
    // The pin time is passed along because the "pdfs/" prefix needs it to pick between two
    // folders.
    tile.absolutePath = absolutePathFor(row.relativePath, row.pinnedAtMillis > 0);
    tile.status = pdfDownloadStatusFromName(row.status);
    tile.sizeBytes = row.sizeBytes;
    // The row keeps one size, which serves as both the received and the total bytes.
    tile.totalBytes = row.sizeBytes;
    tile.downloadedAtMillis = row.downloadedAtMillis;
    tile.pinnedAtMillis = row.pinnedAtMillis;
    tile.failureReason = row.failureReason;
    tile.uploadedAtMillis = row.uploadedAtMillis;
    tile.storageFormat = int(row.storageFormat);
    tile.resumeValidator = row.resumeValidator.value_or(QString());
    tile.ephemeral = false;
    return tile;
}

// ---- immediate reads -------------------------------------------------------

FileDownloadProgressValue *PdfDownloadManager::progressFor(const QString &key) { return d->notifierFor(key); }

int PdfDownloadManager::downloadCount() const
{
    // Counts finished, pinned downloads only. One completed and pinned, one completed but unpinned
    // and one pinned but still downloading give 1.
    return int(std::count_if(d->saved.cbegin(), d->saved.cend(), [](const auto &entry) {
        return entry.second.status == PdfDownloadStatus::completed && entry.second.isPinned();
    }));
}

bool PdfDownloadManager::hasAnyDownload() const { return downloadCount() > 0; }

std::optional<PdfAccessSource> PdfDownloadManager::accessSourceOf(const QString &key) const
{
    // Looks at saved records only: a key that is merely open for viewing answers like an unknown
    // one.
    const auto it = d->saved.find(key);
    return it == d->saved.end() ? std::nullopt : it->second.accessSource;
}

// ---- keeping and releasing ---------------------------------------------------

QCoro::Task<bool> PdfDownloadManager::pin(QString key, QString courseLabel, std::optional<QDateTime> uploadedAt)
{
    // Held by the coroutine itself, so the work after the waits does not depend on the manager
    // still being there.
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    // A move into the store that is running writes its rows when it ends:
    // a change made meanwhile would be overwritten, a deleted row written back.
    auto migrating = self->awaitMigration();
    co_await migrating;
    // Looked up only after both waits, since the record may have changed or gone meanwhile. From
    // here to the end nothing suspends, so no other coroutine on this thread can change the record
    // in between.
    const auto it = self->saved.find(key);
    if (it == self->saved.end()) co_return false;
    PdfDownloadTileData tile = it->second;
    // Already kept: the first pin time stays, and with it the place in the list.
    if (tile.isPinned()) co_return true;
    // The label and the upload time only fill gaps; values already present are not replaced.
    if (tile.courseLabel.isEmpty() && !courseLabel.isEmpty()) tile.courseLabel = courseLabel;
    if (tile.uploadedAtMillis < 1 && uploadedAt) tile.uploadedAtMillis = uploadedAt->toMSecsSinceEpoch();
    QString folder;
    if (tile.storageFormat == 1) {
        if (!self->roots) co_return false;
        folder = self->roots->pinned;
    } else {
        folder = self->documentsPdfs;
    }
    const QString path = tile.absolutePath;
    // Starts as "not moved". For an unfinished download or an absent file only the pin time is
    // recorded, and settlePlacedFile has nothing to do.
    State::PlacedFile placed{path};
    if (tile.status == PdfDownloadStatus::completed && !path.isEmpty() && QFileInfo::exists(path)) {
        try {
            placed = self->placeFile(path, folder);
        } catch (...) {
            LoggingManager::logError(QStringLiteral("PdfDownloadManager could not keep ") + key, std::current_exception());
            co_return false;
        }
    }
    tile = tile.copyWith({.absolutePath = placed.target, .pinnedAtMillis = nowMillis()});
    // Kept only once the row says so: a keep the next start would not know
    // of is no keep, and the file stays where the row finds it.
    const bool written = self->putMeta(tile);
    self->settlePlacedFile(key, path, placed, written);
    if (!written) co_return false;
    // The map is updated last, so a failed move or write leaves the record in memory as it was.
    self->store(tile);
    self->emitUpdatedData();
    co_return true;
}

QCoro::Task<> PdfDownloadManager::unpin(QString key)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    auto migrating = self->awaitMigration();
    co_await migrating;
    const auto it = self->saved.find(key);
    // Unknown, unpinned and legacy keys are left as they are.
    if (it == self->saved.end() || !it->second.isPinned() || isLegacyKey(key)) co_return;
    PdfDownloadTileData tile = it->second;
    // The reverse of pin: format 1 goes back to the cache root, other formats to cachePdfs.
    const QString folder = tile.storageFormat == 1 ? (self->roots ? self->roots->cache : QString()) : self->cachePdfs;
    if (folder.isEmpty()) co_return;
    const QString path = tile.absolutePath;
    State::PlacedFile placed{path};
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        try {
            placed = self->placeFile(path, folder);
        } catch (...) {
            LoggingManager::logError(QStringLiteral("PdfDownloadManager could not unpin ") + key, std::current_exception());
            co_return;
        }
    }
    // Zero means not kept: tileFromEntity treats only a time above 0 as pinned.
    tile = tile.copyWith({.absolutePath = placed.target, .pinnedAtMillis = 0});
    const bool written = self->putMeta(tile);
    self->settlePlacedFile(key, path, placed, written);
    if (!written) co_return;
    self->store(tile);
    self->forgetRevisionTag(key);
    self->emitUpdatedData();
}

// ---- deleting ----------------------------------------------------------------

QCoro::Task<> PdfDownloadManager::State::deleteOne(QString key)
{
    // Keeps the state alive while the file is deleted, even if the manager goes away.
    std::shared_ptr<State> self = shared_from_this();
    std::optional<PdfDownloadTileData> tile;
    // The record leaves the map before the token is cancelled, so code that reacts to the
    // cancellation no longer finds it. A view-only record of the same key stays.
    if (auto it = saved.find(key); it != saved.end()) {
        tile = it->second;
        saved.erase(it);
    }
    cancelToken(key, QStringLiteral("deleted"));
    QString deleteNow;
    if (tile) {
        QString path = tile->absolutePath;
        // Out of the kept area before the row goes: a start that finds kept
        // files without rows rebuilds their rows, so a removal cut short
        // there would bring the download back. In the cache area a file that
        // no row names is swept; one that a row still names is put back.
        if (roots && !path.isEmpty() && QFileInfo(path).absolutePath() == roots->pinned) {
            const QString released = roots->cache + QLatin1Char('/') + QFileInfo(path).fileName();
            // If the cache already has a file of that name, or the rename fails, path is unchanged
            // and the file is deleted from the kept area instead.
            if (QFileInfo(path).isFile() && !QFileInfo::exists(released) && QFile::rename(path, released)) path = released;
        }
        // While the PDF is open its file is only marked for deletion, and its notifier stays. The
        // notifier also stays when a view-only record still uses the key.
        if (openCounts.value(key) > 0) {
            if (!path.isEmpty()) deferredDeletions[key].insert(path);
        } else {
            deleteNow = path;
            if (!viewOnly.count(key)) disposeNotifier(key);
        }
        if (roots) deleteQuietly(partPathFor(key));
        // The older registry's items have no home on this platform: nothing to ask it.
    }
    // The row goes before the file: a file without a row is swept at the
    // next start, a row without its file would come back as "missing".
    removeMeta(key);
    forgetRevisionTag(key);
    emitUpdatedData();
    if (!deleteNow.isEmpty()) {
        // A large file takes a while to let go of: off the window's thread.
        auto deleting = PdfVaultChannel::deleteFile(deleteNow);
        try {
            // A failure is only logged: record and row are already gone, so there is nothing to
            // roll back.
            co_await deleting;
        } catch (...) {
            LoggingManager::logWarning(QStringLiteral("PdfDownloadManager could not delete ") + deleteNow);
        }
    }
    // Asked for after the deletion, so the free space can reflect the file that has gone.
    refreshStorageNumbers();
}

QCoro::Task<> PdfDownloadManager::deleteDownload(QString key)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    auto migrating = self->awaitMigration();
    co_await migrating;
    auto deleting = self->deleteOne(key);
    co_await deleting;
}

QCoro::Task<> PdfDownloadManager::deleteDownloads(QStringList keys)
{
    // One at a time, so the rows, files and published list are settled for one key before the next
    // begins.
    for (const QString &key : std::as_const(keys)) {
        auto deleting = deleteDownload(key);
        co_await deleting;
    }
}

QCoro::Task<> PdfDownloadManager::State::deleteAll()
{
    // A copy, so a cancellation that touches tokens does not disturb the loop.
    const auto running = tokens;
    for (auto it = running.cbegin(); it != running.cend(); ++it)
        CancelToken(it.value()).cancel(QStringLiteral("deleting all downloads"));
    tokens.clear();
    // Both maps are walked, and the ephemeral flag picks the matching name of the partial file.
    for (const auto *records : {&saved, &viewOnly}) {
        for (const auto &[key, tile] : *records) {
            deleteQuietly(tile.absolutePath);
            if (roots) deleteQuietly(partPathFor(key, tile.ephemeral));
        }
    }
    // Every file of the two areas belongs to the user who is leaving, also
    // one that no record names: a later start would otherwise give it a row.
    if (roots)
        for (const QString &folder : {roots->pinned, roots->cache}) deleteWhere(folder, [](const QFileInfo &) { return true; });
    saved.clear();
    viewOnly.clear();
    // The remembered ids belong to rows about to be cleared; a later save must start with a new
    // row.
    rowIds.clear();
    deferredDeletions.clear();
    // The keys are copied first, because closing a view may change viewCopies during the loop.
    const QStringList open = viewCopies.keys();
    for (const QString &key : open) {
        auto closing = closeView(key);
        co_await closing;
    }
    if (roots) {
        auto wiping = PdfVaultChannel::wipeTemps();
        // A failed wipe is passed over so that the steps below, above all clearing the rows, still
        // run.
        try {
            co_await wiping;
        } catch (...) {
        }
    }
    deleteDirectoryQuietly(cachePartials);
    deleteDirectoryQuietly(documentsPdfs);
    const QStringList progressKeys = notifiers.keys();
    for (const QString &key : progressKeys) disposeNotifier(key);
    // Held back until the end, so the emptied list is published and the disk figures are requested
    // even when the rows could not be cleared.
    std::exception_ptr uncleared;
    try {
        if (LocalCache *rows = localCache()) rows->clearPdfDownloadMetas();
        else throw std::runtime_error("the local store is not open");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not clear meta store"), std::current_exception());
        uncleared = std::current_exception();
    }
    emitUpdatedData();
    refreshStorageNumbers();
    // Rows left behind would come back at the next start, under whoever
    // signs in next: the caller (a change of user) must try again.
    if (uncleared) std::rethrow_exception(uncleared);
}

QCoro::Task<> PdfDownloadManager::deleteAllDownloads()
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    auto migrating = self->awaitMigration();
    co_await migrating;
    auto deleting = self->deleteAll();
    // A failure to clear the rows reaches the caller through this await.
    co_await deleting;
}

// ---- retrying, failing, cancelling -------------------------------------------

QCoro::Task<bool> PdfDownloadManager::retryDownload(QString key, QString url)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    co_await waiting;
    const auto it = self->saved.find(key);
    if (it == self->saved.end()) co_return false;
    PdfDownloadTileData tile = it->second;
    // A download already queued or running counts as success, and no second run is asked for.
    if (tile.status == PdfDownloadStatus::downloading || tile.status == PdfDownloadStatus::queued) co_return true;
    // No run is started for a legacy key; the answer only says whether its file is complete.
    if (isLegacyKey(key)) co_return tile.status == PdfDownloadStatus::completed;
    // A link passed in wins over the remembered one, which may be empty after a restart.
    const QString link = !url.isEmpty() ? url : tile.resolvedUrl;
    if (link.isEmpty()) {
        self->failTask(key, pdf_texts::openAgain);
        co_return false;
    }
    // The old failure is cleared and the status set before the run, so the screens show the retry
    // at once. This step changes memory only, not the row.
    tile = tile.copyWith({.failureReason = QString(), .resolvedUrl = link, .status = PdfDownloadStatus::downloading});
    self->store(tile);
    self->emitUpdatedData();
    auto running = self->ensureRun(key);
    co_return co_await running;
}

QCoro::Task<> PdfDownloadManager::failDownload(QString key, QString reason)
{
    std::shared_ptr<State> self = d;
    auto waiting = ready();
    // The saved records are read during start-up, so a failure reported earlier has to wait for
    // them.
    co_await waiting;
    self->failTask(key, reason);
}

// Returns at once and waits for nothing. It only signals the token, so a key without a running
// transfer is unaffected and the record is not touched here.
void PdfDownloadManager::cancelDownload(const QString &key) { d->cancelToken(key, QStringLiteral("cancelled by user")); }

#include "moc_pdf_download_manager.cpp"
