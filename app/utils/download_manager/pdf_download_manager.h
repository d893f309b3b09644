#pragma once

#include "core/download/file_download_progress.h"
#include "utils/download_manager/pdf_download_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The latest PdfDownloadAndStorageData, handed to every new listener at once
// and then after each publication. It has no value before the first one.
class PdfDownloadDataStream : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the PDF download manager")
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
public:
    using Listener = std::function<void(const PdfDownloadAndStorageData &)>;
    explicit PdfDownloadDataStream(QObject *parent = nullptr);

    bool hasValue() const { return m_value.has_value(); }
    const std::optional<PdfDownloadAndStorageData> &value() const { return m_value; }
    // Calls `listener` with the latest value (when there is one) and with
    // every later one while `context` lives.
    QMetaObject::Connection listen(QObject *context, Listener listener);

    void add(PdfDownloadAndStorageData data);

signals:
    void changed();

private:
    std::optional<PdfDownloadAndStorageData> m_value;
};

// Where the manager finds the platform's folders: the store lives below the
// support folder; the older layout used documents/pdfs and cache/pdfs.
struct PdfDownloadFolders {
    QString documents;
    QString cache;
    QString support;
    static PdfDownloadFolders standard();
};

// The one owner of PDF downloads: saved downloads (a row each in the local
// store, published to the downloads screens), view-only downloads (memory
// only, gone when their reader closes), their transfers, the reading copies
// and the copies for saving elsewhere.
//
// A reader: key = keyFor(...); retainOpen(key); openForViewing(...) or
// openSaved(key); follow progressFor(key) meanwhile; releaseOpen(key) when it
// closes or switches to another PDF.
//
// Every asynchronous operation first waits for the start-up sequence, and
// those that open or change a saved download for a running move of older
// downloads into the store. Expected
// failures never reach the caller: transfers end in a record state with a
// text for the user, opening answers a PdfOpenResult with a file or a message.
class PdfDownloadManager : public QObject {
    Q_OBJECT
public:
    // Created on first use, with its start-up sequence.
    static PdfDownloadManager &instance();
    // Tests: drop the instance (its transfers are cancelled) so the next
    // instance() starts afresh, with these folders when given.
    static void resetInstance();
    static void setFoldersOverride(std::optional<PdfDownloadFolders> folders);

    static bool isLegacyKey(const QString &key);

    ~PdfDownloadManager() override;

    // Completes when the start-up sequence has ended; it never fails.
    QCoro::Task<> ready();

    // ---- published state (no wait) --------------------------------------
    PdfDownloadDataStream *downloadDataStream() const { return m_stream; }
    // The key's progress, created on first use. The manager disposes of it
    // when the key's download goes away: hold it in a QPointer.
    FileDownloadProgressValue *progressFor(const QString &key);
    // Kept (pinned) completed saved downloads.
    int downloadCount() const;
    bool hasAnyDownload() const;
    std::optional<PdfAccessSource> accessSourceOf(const QString &key) const;

    // ---- keeping, deleting, retrying -------------------------------------
    // Keeps a saved download for offline reading (moves it to the pinned
    // area). False when there is no saved record or the file cannot move.
    QCoro::Task<bool> pin(QString key, QString courseLabel, std::optional<QDateTime> uploadedAt = std::nullopt);
    // Releases a kept download to the cache area; legacy keys stay.
    QCoro::Task<> unpin(QString key);
    QCoro::Task<> deleteDownload(QString key);
    QCoro::Task<> deleteDownloads(QStringList keys);
    // Fails when the rows could not be cleared, so that a change of user
    // tries again rather than leave the earlier student's rows behind.
    QCoro::Task<> deleteAllDownloads();
    // Restarts a saved download with `url`, or its last resolved link.
    QCoro::Task<bool> retryDownload(QString key, QString url = QString());
    QCoro::Task<> failDownload(QString key, QString reason);
    // Pauses the key's running transfer ("Paused"); no wait.
    void cancelDownload(const QString &key);

    // ---- opening ----------------------------------------------------------
    QCoro::Task<std::optional<PdfDownloadTileData>> find(QString pdfId, QString sourceUrl, QString resolvedUrl);
    QCoro::Task<QString> keyFor(QString pdfId, QString sourceUrl, QString resolvedUrl);
    // A local file to render for the PDF: a reading copy of the saved
    // download, or of a new download (kept as a cached saved download when
    // `allowSaving`, else view-only until the key is released).
    QCoro::Task<PdfOpenResult> openForViewing(std::optional<PdfAccessSource> accessSource, QString courseLabel,
                                              std::optional<QString> pdfId, bool allowSaving, QString sourceUrl,
                                              std::optional<QString> resolvedUrl, QString title);
    // A reading copy of a saved download; never downloads.
    QCoro::Task<PdfOpenResult> openSaved(QString key);
    // Readers holding the key; the reading copy and any view-only download
    // live until the last one releases it. No wait.
    int retainOpen(const QString &key);
    void releaseOpen(const QString &key);
    // A copy of a completed download under `displayName`.pdf for saving
    // elsewhere; none when there is nothing to export.
    QCoro::Task<std::optional<QString>> prepareExport(QString key, QString displayName);
    // Deletes an export copy; does not wait for the start-up sequence.
    QCoro::Task<> discardExport(QString path);

    // The manager's insides (pdf_download_manager_p.h), named here so the
    // tests of its path and row rules can reach them.
    struct State;

private:
    explicit PdfDownloadManager(PdfDownloadFolders folders, QObject *parent = nullptr);

    std::shared_ptr<State> d;
    PdfDownloadDataStream *m_stream = nullptr;
};
