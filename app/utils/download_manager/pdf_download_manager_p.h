#pragma once

// The manager's state and its inner operations, shared by the files that
// make up PdfDownloadManager (records, transfer, opening, start-up). Not for
// use outside this folder.

#include "core/async/awaitable_value.h"
#include "network/cancel_token.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/download_manager/pdf_download_meta_entity.h"
#include "utils/download_manager/pdf_vault.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <map>
#include <memory>

class LocalCache;
class QNetworkAccessManager;

namespace pdf_texts {
inline const QString unavailable = QStringLiteral("Saved PDFs aren't available on this device");
inline const QString securing = QStringLiteral("Securing this PDF… it will open in a moment");
inline const QString couldNotOpen = QStringLiteral("Couldn't open this PDF. Try again.");
inline const QString downloadFailed = QStringLiteral("Download failed");
inline const QString noLongerInDownloads = QStringLiteral("This PDF is no longer in Downloads");
inline const QString fileMissingAgain = QStringLiteral("This file is missing. Download it again from Downloads.");
inline const QString fileMissing = QStringLiteral("File missing");
inline const QString stillDownloading = QStringLiteral("Still downloading");
inline const QString paused = QStringLiteral("Paused");
inline const QString linkExpired = QStringLiteral("Link expired — open the PDF again");
inline const QString checkInternet = QStringLiteral("Check internet connection");
inline const QString insecure = QStringLiteral("This link isn't secure");
inline const QString notPdf = QStringLiteral("That file isn't a PDF");
inline const QString noSpace = QStringLiteral("Not enough space");
inline const QString interrupted = QStringLiteral("Interrupted");
inline const QString openAgain = QStringLiteral("Open the PDF again to download it");
} // namespace pdf_texts

namespace pdf_prefs {
inline const QString pinMigrationDone = QStringLiteral("pdfDownloadsPinMigrationDone");
inline const QString vaultMigrationDone = QStringLiteral("pdfVaultMigrationV1Done");
} // namespace pdf_prefs

struct PdfDownloadManager::State : std::enable_shared_from_this<PdfDownloadManager::State> {
    QPointer<PdfDownloadManager> owner;
    QPointer<PdfDownloadDataStream> stream;
    PdfDownloadFolders folders;
    QNetworkAccessManager *network = nullptr; // owned; deleted with the state
    std::unique_ptr<LocalCache> cache;        // none until the local store opened

    AwaitableValue<> ready;
    std::map<QString, PdfDownloadTileData> saved;
    std::map<QString, PdfDownloadTileData> viewOnly;
    QHash<QString, qint64> rowIds;
    QHash<QString, CancelToken> tokens;
    QHash<QString, QPointer<FileDownloadProgressValue>> notifiers;
    QHash<QString, AwaitableValue<bool>> running;
    QHash<QString, int> openCounts;
    QHash<QString, QSet<QString>> deferredDeletions;
    QHash<QString, QString> viewCopies;
    std::optional<AwaitableValue<>> migration;

    std::optional<PdfVaultRoots> roots;
    QString documentsPdfs; // older layout: kept files
    QString cachePdfs;     // older layout: not kept
    QString cachePartials; // older layout: partial files
    std::optional<QString> legacyDownloads; // the older registry's folder; none here
    double freeMb = 0;
    double totalMb = 0;
    bool disposed = false;
    bool loadedRows = false; // the local store had rows when this run started

    ~State();

    // ---- records and rows (pdf_download_manager.cpp) ----
    LocalCache *localCache();
    std::optional<PdfDownloadTileData> taskFor(const QString &key) const;
    void store(const PdfDownloadTileData &tile);
    void persist(const PdfDownloadTileData &tile);
    bool putMeta(const PdfDownloadTileData &tile);
    void removeMeta(const QString &key);
    // The revision filing of a PDF that is no longer kept goes with it,
    // whichever screen let it go.
    void forgetRevisionTag(const QString &key);
    void emitUpdatedData();
    void refreshStorageNumbers();
    FileDownloadProgressValue *notifierFor(const QString &key);
    void resetNotifier(const QString &key);
    void disposeNotifier(const QString &key);
    void deleteQuietly(const QString &path);
    // Whether the file begins with the PDF signature "%PDF-".
    static bool startsAsPdf(const QString &path);
    // Whether the file's last kilobyte holds the end-of-file marker "%%EOF",
    // as the last line of every whole PDF does.
    static bool endsAsPdf(const QString &path);
    // Moving a download between areas happens in two steps around its row
    // write: the file is placed (renamed, or copied across volumes), the row
    // is written, and only then is a copied source let go of; a row that
    // could not be written puts the file back.
    struct PlacedFile {
        QString target;
        bool renamed = false;
        bool copied = false;
    };
    PlacedFile placeFile(const QString &path, const QString &folder);
    void settlePlacedFile(const QString &key, const QString &path, const PlacedFile &placed, bool rowWritten);
    void cancelToken(const QString &key, const QString &reason);
    QCoro::Task<> deleteOne(QString key);
    QCoro::Task<> deleteAll();

    PdfDownloadMetaEntity entityFromTile(const PdfDownloadTileData &tile) const;
    PdfDownloadTileData tileFromEntity(const PdfDownloadMetaEntity &row) const;
    static QString persistableUrl(const QString &url);
    QString relativePathFor(const PdfDownloadTileData &tile) const;
    QString absolutePathFor(const QString &relativePath, bool pinned) const;
    static QString vaultBaseName(const QString &key);
    static QString vaultFileName(const QString &key);
    static QString ephemeralFileName(const QString &key);
    QString partPathFor(const QString &key, bool ephemeral = false) const;
    static std::optional<QString> legacyVaultRefFor(const PdfDownloadTileData &tile, const QString &relativePath);

    // ---- transfer (pdf_download_transfer.cpp) ----
    // Whether the transfer may fetch `hop` on a chain of redirects that
    // started at `firstHop`.
    static bool acceptsHop(const QUrl &hop, const QUrl &firstHop);
    QCoro::Task<bool> ensureRun(QString key);
    QCoro::Task<bool> run(QString key);
    void failTask(const QString &key, const QString &reason);
    void pauseTask(const QString &key, const QString &reason);

    // ---- opening (pdf_download_opening.cpp) ----
    std::optional<PdfDownloadTileData> findSaved(const QString &pdfId, const QString &sourceUrl,
                                                 const QString &resolvedUrl) const;
    QCoro::Task<PdfOpenResult> openEphemeral(QString key, QString sourceUrl, QString resolvedUrl, QString title);
    QCoro::Task<std::optional<QString>> viewFor(PdfDownloadTileData tile);
    QCoro::Task<PdfOpenResult> viewResult(PdfDownloadTileData tile);
    QCoro::Task<> closeView(QString key);
    void deferOrDelete(const QString &key, const QString &path);

    // ---- start-up (pdf_download_startup.cpp) ----
    QCoro::Task<> init();
    void loadMetaStore();
    void migrateLegacyRowsToPinned();
    QCoro::Task<> reconcileOnStartup();
    void recoverKeptFiles();
    static QString recoveredKeyFor(const QString &baseName);
    // A record rebuilt from a kept file whose name is the hash of `key`
    // takes that key (and what the caller knows of the PDF).
    std::optional<PdfDownloadTileData> adoptRecovered(const QString &key, const QString &sourceUrl,
                                                      const PdfDownloadTileChanges &known = {});
    bool adoptFinishedFile(const QString &key);
    void putBackMovedFile(const PdfDownloadTileData &tile);
    static bool fileMatchesRecord(const PdfDownloadTileData &tile);
    void sweepOrphanFiles();
    void deleteWhere(const QString &folder, const std::function<bool(const QFileInfo &)> &test);
    void deleteDirectoryQuietly(const QString &folder);
    AwaitableValue<> migrateToVault();
    QCoro::Task<> awaitMigration();
    QCoro::Task<> runVaultMigration();
    QCoro::Task<> forgetVanished(PdfDownloadTileData tile);
};
