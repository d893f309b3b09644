// The PDF download manager's start-up: folders, the store, the stored rows,
// the two one-time migrations of older data, and the repair of what the last
// run left behind.

#include "utils/download_manager/pdf_download_manager.h"

#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "persistence/shared_preference_manager.h"
#include "utils/download_manager/pdf_download_manager_p.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
constexpr qint64 kPartialFileLifeSeconds = 604800; // 7 days
} // namespace

QCoro::Task<> PdfDownloadManager::State::init()
{
    std::shared_ptr<State> self = shared_from_this();
    try {
        documentsPdfs = folders.documents + QStringLiteral("/pdfs");
        cachePdfs = folders.cache + QStringLiteral("/pdfs");
        cachePartials = folders.cache + QStringLiteral("/pdfs/.part");
        // The older registry kept its downloads in a folder this platform never had.
        legacyDownloads.reset();

        auto resolving = PdfVaultChannel::roots();
        roots = co_await resolving;
        [](std::shared_ptr<State>) -> QCoro::Task<> {
            try {
                auto wiping = PdfVaultChannel::wipeTemps();
                co_await wiping;
            } catch (...) {
            }
        }(self);

        auto opening = ObjectBoxService::init();
        co_await opening;
        loadMetaStore();
        migrateLegacyRowsToPinned();
        auto reconciling = reconcileOnStartup();
        co_await reconciling;
        migrateToVault();
        refreshStorageNumbers();
        emitUpdatedData();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager init failed"), std::current_exception());
        emitUpdatedData();
    }
}

void PdfDownloadManager::State::loadMetaStore()
{
    LocalCache *store = localCache();
    if (!store) throw std::runtime_error("the local store is not open");
    const QList<PdfDownloadMetaEntity> rows = store->getPdfDownloadMetas();
    for (const PdfDownloadMetaEntity &row : rows) {
        // A row without a key cannot be named again: it is left alone, not loaded.
        if (row.downloadKey.isEmpty()) {
            LoggingManager::logWarning(QStringLiteral("PdfDownloadManager skipped a stored row without a key"));
            continue;
        }
        rowIds.insert(row.downloadKey, row.obxId);
        saved[row.downloadKey] = tileFromEntity(row);
    }
    loadedRows = !rows.isEmpty();
}

void PdfDownloadManager::State::recoverKeptFiles()
{
    // Rows gone while kept files remain means the local store was found
    // unreadable (or from a newer version) and reopened empty, not that the
    // student deleted anything. The files' names are hashes of their keys,
    // so each gets a row under a key that the PDF's own key adopts when it
    // is opened again. Anything that does not pass for a kept PDF is left for
    // a later start, never swept. The rows are written in one transaction: a
    // start that wrote only some would leave the next one, which finds rows,
    // to sweep the other files.
    if (loadedRows || !roots) return;
    QList<PdfDownloadTileData> rebuilt;
    const auto rebuild = [&](const QFileInfo &file, const QString &baseName, int storageFormat) {
        const qint64 at = file.lastModified().toMSecsSinceEpoch();
        PdfDownloadTileData tile;
        tile.key = recoveredKeyFor(baseName);
        tile.title = QStringLiteral("Recovered PDF");
        tile.absolutePath = file.filePath();
        tile.status = PdfDownloadStatus::completed;
        tile.sizeBytes = tile.totalBytes = file.size();
        tile.downloadedAtMillis = at;
        tile.pinnedAtMillis = at > 0 ? at : 1;
        tile.storageFormat = storageFormat;
        store(tile);
        rebuilt.append(tile);
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager rebuilt the record of a kept file ") + file.fileName());
    };
    static const QRegularExpression kept(QStringLiteral("^[0-9a-f]{32}\\.zve$"));
    for (const QFileInfo &file : QDir(roots->pinned).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (!file.isSymLink() && kept.match(file.fileName()).hasMatch() && startsAsPdf(file.filePath()))
            rebuild(file, file.fileName().chopped(4), 1);
    // The older layout's kept files, while their move into the store is still
    // to come: it carries them over with their rebuilt rows.
    if (!SharedPreferenceManager().getBool(pdf_prefs::vaultMigrationDone))
        for (const QFileInfo &file : QDir(documentsPdfs).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            if (!file.isSymLink() && startsAsPdf(file.filePath())) rebuild(file, vaultBaseName(file.fileName()), 0);
    if (rebuilt.isEmpty()) return;
    try {
        LocalCache *rows = localCache();
        if (!rows) throw std::runtime_error("the local store is not open");
        QList<PdfDownloadMetaEntity> entities;
        for (const PdfDownloadTileData &tile : std::as_const(rebuilt)) entities.append(entityFromTile(tile));
        const QList<qint64> ids = rows->putPdfDownloadMetas(entities);
        for (qsizetype i = 0; i < ids.size() && i < rebuilt.size(); ++i) rowIds.insert(rebuilt[i].key, ids[i]);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not save the rebuilt records"),
                                 std::current_exception());
    }
}

QString PdfDownloadManager::State::recoveredKeyFor(const QString &baseName)
{
    return QStringLiteral("recovered:") + baseName;
}

std::optional<PdfDownloadTileData> PdfDownloadManager::State::adoptRecovered(const QString &key, const QString &sourceUrl,
                                                                           const PdfDownloadTileChanges &known)
{
    const QString rebuiltKey = recoveredKeyFor(vaultBaseName(key));
    const auto it = saved.find(rebuiltKey);
    if (it == saved.end() || saved.count(key)) return std::nullopt;
    // What the caller knows of the PDF replaces what the file could not tell.
    PdfDownloadTileData adopted = it->second.copyWith(known);
    adopted.key = key;
    if (adopted.url.isEmpty()) adopted.url = sourceUrl;
    // The row under the real key is written before the rebuilt one goes, so
    // a failure leaves a row naming the file either way.
    const qint64 rebuiltRow = rowIds.take(rebuiltKey);
    if (!putMeta(adopted)) {
        rowIds.remove(key);
        if (rebuiltRow) rowIds.insert(rebuiltKey, rebuiltRow);
        return std::nullopt;
    }
    saved.erase(rebuiltKey);
    store(adopted);
    if (rebuiltRow) {
        rowIds.insert(rebuiltKey, rebuiltRow);
        removeMeta(rebuiltKey);
    }
    emitUpdatedData();
    return adopted;
}

bool PdfDownloadManager::State::fileMatchesRecord(const PdfDownloadTileData &tile)
{
    const QFileInfo file(tile.absolutePath);
    if (tile.absolutePath.isEmpty() || !file.isFile()) return false;
    // A file of another length than the one recorded was cut short or
    // overwritten: opening it as complete would show a broken PDF.
    if (tile.sizeBytes > 0 && file.size() != tile.sizeBytes) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager %1 has %2 bytes on disk, %3 recorded")
                                       .arg(tile.key)
                                       .arg(file.size())
                                       .arg(tile.sizeBytes));
        return false;
    }
    return true;
}

void PdfDownloadManager::State::putBackMovedFile(const PdfDownloadTileData &tile)
{
    // The program can end between moving a file to the other area (keeping
    // or releasing it) and writing the row that says so: the file goes back
    // where the row expects it.
    if (!roots || tile.absolutePath.isEmpty() || QFileInfo::exists(tile.absolutePath)) return;
    const QFileInfo expected(tile.absolutePath);
    const QString folder = expected.absolutePath();
    const QString other = folder == roots->pinned ? roots->cache : folder == roots->cache ? roots->pinned : QString();
    if (other.isEmpty()) return;
    const QString moved = other + QLatin1Char('/') + expected.fileName();
    if (QFileInfo(moved).isFile() && QFile::rename(moved, tile.absolutePath))
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager put back the file of ") + tile.key);
}

bool PdfDownloadManager::State::adoptFinishedFile(const QString &key)
{
    // The program can end between renaming a finished download into place
    // and writing its row: the file under its final name is complete (it is
    // renamed only after its length was checked), so the record takes it.
    const std::optional<PdfDownloadTileData> tile = taskFor(key);
    // Only a row that still says the transfer runs: a missing or failed
    // download may have a damaged file under that name.
    const bool running = tile && (tile->status == PdfDownloadStatus::downloading || tile->status == PdfDownloadStatus::queued);
    if (!running || tile->ephemeral || !roots) return false;
    // A partial file beside it means a newer transfer began after that file
    // was finished: the partial one is resumed instead.
    if (QFileInfo::exists(partPathFor(key))) return false;
    const QString name = vaultFileName(key);
    for (const QString &folder : {roots->pinned, roots->cache}) {
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo file(path);
        // Shorter than what the row already counted is no finished file.
        if (!file.isFile() || file.isSymLink() || file.size() < tile->sizeBytes || !startsAsPdf(path)) continue;
        const bool pinned = folder == roots->pinned;
        const qint64 at = file.lastModified().toMSecsSinceEpoch();
        const PdfDownloadTileData done = tile->copyWith({.absolutePath = path,
                                                         .downloadedAtMillis = at,
                                                         .failureReason = QString(),
                                                         .pinnedAtMillis = pinned ? std::max<qint64>(tile->pinnedAtMillis, 1) : tile->pinnedAtMillis,
                                                         .resumeValidator = QString(),
                                                         .sizeBytes = file.size(),
                                                         .status = PdfDownloadStatus::completed,
                                                         .storageFormat = 1,
                                                         .totalBytes = file.size()});
        store(done);
        putMeta(done);
        return true;
    }
    return false;
}

void PdfDownloadManager::State::migrateLegacyRowsToPinned()
{
    SharedPreferenceManager preferences;
    if (preferences.getBool(pdf_prefs::pinMigrationDone)) return;
    for (auto &[key, tile] : saved) {
        if (tile.isPinned() || tile.status != PdfDownloadStatus::completed || tile.downloadedAtMillis <= 0) continue;
        const QString relative = relativePathFor(tile);
        tile = tile.copyWith({.absolutePath = absolutePathFor(relative, true), .pinnedAtMillis = tile.downloadedAtMillis});
        putMeta(tile);
    }
    preferences.setBool(pdf_prefs::pinMigrationDone, true);
}

QCoro::Task<> PdfDownloadManager::State::reconcileOnStartup()
{
    std::shared_ptr<State> self = shared_from_this();
    // A rebuilt row that the PDF's own key took over stays behind when its
    // removal was not written: one kept file is one download.
    QStringList keys;
    for (const auto &[key, tile] : saved) keys.append(key);
    for (const QString &key : std::as_const(keys)) {
        const QString rebuilt = recoveredKeyFor(vaultBaseName(key));
        if (!saved.count(rebuilt)) continue;
        saved.erase(rebuilt);
        removeMeta(rebuilt);
    }
    QList<PdfDownloadTileData> snapshot;
    for (const auto &[key, tile] : saved) snapshot.append(tile);
    for (const PdfDownloadTileData &tile : std::as_const(snapshot)) {
        if (tile.storageFormat == 1 && adoptFinishedFile(tile.key)) continue;
        if (tile.status == PdfDownloadStatus::completed && tile.storageFormat == 1) putBackMovedFile(tile);
        if (tile.status == PdfDownloadStatus::downloading || tile.status == PdfDownloadStatus::queued) {
            const PdfDownloadTileData paused =
                tile.copyWith({.failureReason = pdf_texts::interrupted, .status = PdfDownloadStatus::paused});
            store(paused);
            putMeta(paused);
        } else if (tile.status == PdfDownloadStatus::completed && tile.storageFormat == 1 && !fileMatchesRecord(tile)) {
            auto forgetting = forgetVanished(tile);
            co_await forgetting;
        } else if (tile.status == PdfDownloadStatus::completed
                   && (tile.absolutePath.isEmpty() || !QFileInfo(tile.absolutePath).isFile())) {
            auto forgetting = forgetVanished(tile);
            co_await forgetting;
        }
    }
    recoverKeptFiles();
    sweepOrphanFiles();
}

QCoro::Task<> PdfDownloadManager::State::forgetVanished(PdfDownloadTileData tile)
{
    if (tile.isPinned() && !PdfDownloadManager::isLegacyKey(tile.key)) {
        const PdfDownloadTileData missing =
            tile.copyWith({.absolutePath = QString(), .status = PdfDownloadStatus::missing, .storageFormat = 1});
        store(missing);
        putMeta(missing);
    } else {
        saved.erase(tile.key);
        removeMeta(tile.key);
    }
    co_return;
}

void PdfDownloadManager::State::sweepOrphanFiles()
{
    QSet<QString> referenced;
    for (const auto *records : {&saved, &viewOnly})
        for (const auto &[key, tile] : *records)
            if (!tile.absolutePath.isEmpty()) referenced.insert(tile.absolutePath);
    const QDateTime cutOff = Clock::system().now().addSecs(-kPartialFileLifeSeconds);
    const auto orphan = [&](const QFileInfo &file) {
        if (referenced.contains(file.filePath())) return false;
        // Partial files are named by key, not by path: they wait a week for a resume.
        if (!file.fileName().endsWith(QLatin1String(".part"))) return true;
        return file.lastModified() < cutOff;
    };
    if (roots) {
        // Kept files are swept only against rows that were actually read: an
        // empty store says nothing about which of them are still wanted.
        if (loadedRows) deleteWhere(roots->pinned, orphan);
        deleteWhere(roots->cache, orphan);
    }
    deleteWhere(documentsPdfs, orphan);
    if (!roots || cachePdfs != roots->cache) deleteWhere(cachePdfs, orphan);
    deleteWhere(cachePartials, [](const QFileInfo &) { return true; });
}

void PdfDownloadManager::State::deleteWhere(const QString &folder, const std::function<bool(const QFileInfo &)> &test)
{
    QDir dir(folder);
    if (!dir.exists()) return;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty() && !dir.isReadable()) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager orphan sweep failed for ") + folder);
        return;
    }
    for (const QFileInfo &entry : entries) {
        // Plain files only: links are left alone, whatever they point at.
        if (entry.isSymLink() || !entry.isFile() || !test(entry)) continue;
        LoggingManager::logDebug(QStringLiteral("PdfDownloadManager deleting orphan ") + entry.filePath());
        if (!QFile::remove(entry.filePath()))
            LoggingManager::logWarning(QStringLiteral("PdfDownloadManager could not delete ") + entry.filePath());
    }
}

void PdfDownloadManager::State::deleteDirectoryQuietly(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return;
    if (!dir.removeRecursively())
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager could not remove ") + folder);
}

AwaitableValue<> PdfDownloadManager::State::migrateToVault()
{
    if (migration) return *migration;
    AwaitableValue<> done;
    migration = done;
    [](std::shared_ptr<State> self, AwaitableValue<> done) -> QCoro::Task<> {
        try {
            auto migrating = self->runVaultMigration();
            co_await migrating;
        } catch (...) {
            LoggingManager::logError(QStringLiteral("PdfDownloadManager vault migration failed"), std::current_exception());
        }
        self->migration.reset();
        done.set();
    }(shared_from_this(), done);
    return done;
}

QCoro::Task<> PdfDownloadManager::State::awaitMigration()
{
    if (!migration) co_return;
    const AwaitableValue<> running = *migration;
    co_await running;
}

QCoro::Task<> PdfDownloadManager::State::runVaultMigration()
{
    std::shared_ptr<State> self = shared_from_this();
    SharedPreferenceManager preferences;
    if (!roots || preferences.getBool(pdf_prefs::vaultMigrationDone)) co_return;
    QList<PdfDownloadTileData> snapshot;
    for (const auto &[key, tile] : saved) snapshot.append(tile);
    for (const PdfDownloadTileData &tile : std::as_const(snapshot)) {
        if (PdfDownloadManager::isLegacyKey(tile.key) || tile.storageFormat == 1
            || tile.status != PdfDownloadStatus::completed || running.contains(tile.key))
            continue;
        const bool exists = !tile.absolutePath.isEmpty() && QFileInfo(tile.absolutePath).isFile();
        if (tile.isPinned() && exists) {
            const QString target = roots->pinned + QLatin1Char('/') + vaultFileName(tile.key);
            std::exception_ptr failure;
            std::optional<PdfVaultWriteResult> result;
            try {
                QDir().mkpath(roots->pinned);
                deleteQuietly(target + QStringLiteral(".tmp"));
                auto importing = PdfVaultChannel::encryptExisting(target, tile.absolutePath);
                result = co_await importing;
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const PdfVaultException &e) {
                    if (e.error() == PdfVaultError::ioError) {
                        LoggingManager::logWarning(
                            QStringLiteral("PdfDownloadManager vault migration stopped (%1); will retry").arg(e.code()));
                        emitUpdatedData();
                        co_return;
                    }
                    LoggingManager::logError(
                        QStringLiteral("PdfDownloadManager could not migrate %1 (%2)").arg(tile.key, e.code()));
                    deleteQuietly(target + QStringLiteral(".tmp"));
                    deleteQuietly(tile.absolutePath);
                } catch (...) {
                    LoggingManager::logError(QStringLiteral("PdfDownloadManager vault migration failed for ") + tile.key,
                                             std::current_exception());
                    emitUpdatedData();
                    co_return;
                }
                auto forgetting = forgetVanished(tile);
                co_await forgetting;
                continue;
            }
            const PdfDownloadTileData moved = tile.copyWith({.absolutePath = target,
                                                             .resumeValidator = QString(),
                                                             .sizeBytes = result->length,
                                                             .storageFormat = 1,
                                                             .totalBytes = result->length});
            // The older file goes only once the row names the new one; without
            // the row the import is undone and the migration tries again at
            // the next start, leaving the older folders as they are.
            if (!putMeta(moved)) {
                deleteQuietly(target);
                LoggingManager::logWarning(QStringLiteral("PdfDownloadManager vault migration stopped (row of %1); will retry")
                                               .arg(tile.key));
                emitUpdatedData();
                co_return;
            }
            store(moved);
            deferOrDelete(tile.key, tile.absolutePath);
        } else if (tile.isPinned()) {
            auto forgetting = forgetVanished(tile);
            co_await forgetting;
        } else {
            // Older cached copies are not carried over.
            if (!tile.absolutePath.isEmpty()) deferOrDelete(tile.key, tile.absolutePath);
            saved.erase(tile.key);
            removeMeta(tile.key);
        }
    }
    deleteDirectoryQuietly(cachePartials);
    deleteDirectoryQuietly(documentsPdfs);
    preferences.setBool(pdf_prefs::vaultMigrationDone, true);
    sweepOrphanFiles();
    LoggingManager::logInfo(QStringLiteral("PdfDownloadManager moved older downloads into the store"));
    emitUpdatedData();
    refreshStorageNumbers();
}
