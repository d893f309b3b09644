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

namespace {
constexpr qint64 kPartialFileLifeSeconds = 604800; // 7 days
}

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
    QList<PdfDownloadTileData> snapshot;
    for (const auto &[key, tile] : saved) snapshot.append(tile);
    for (const PdfDownloadTileData &tile : std::as_const(snapshot)) {
        if (tile.status == PdfDownloadStatus::downloading || tile.status == PdfDownloadStatus::queued) {
            const PdfDownloadTileData paused =
                tile.copyWith({.failureReason = pdf_texts::interrupted, .status = PdfDownloadStatus::paused});
            store(paused);
            putMeta(paused);
        } else if (tile.status == PdfDownloadStatus::completed
                   && (tile.absolutePath.isEmpty() || !QFileInfo(tile.absolutePath).isFile())) {
            auto forgetting = forgetVanished(tile);
            co_await forgetting;
        }
    }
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
        deleteWhere(roots->pinned, orphan);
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
            store(moved);
            putMeta(moved);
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
