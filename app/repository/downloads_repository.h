#pragma once

#include "model/download/revision_tag.h"
#include "model/user/user_models.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/download_manager/pdf_download_records.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class LocalCache;
class PdfDownloadManager;

// Disk figures of the downloads, in bytes; 0 where a figure is not known.
struct DownloadsStorage {
    qint64 usedBytes = 0;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    bool operator==(const DownloadsStorage &) const = default;
};

// Everything kept for offline use, as one value.
struct DownloadsSnapshot {
    QList<HlsDownloadTaskTileData> videos; // course after course, as the video manager groups them
    QList<PdfDownloadTileData> pdfs;       // kept PDFs that are not e-books
    QList<PdfDownloadTileData> ebooks;     // kept e-books
    QHash<QString, RevisionTag> tags;      // by download key
    DownloadsStorage storage;

    static DownloadsSnapshot build(const HlsDownloadAndStorageData &videos, const PdfDownloadAndStorageData &pdfs,
                                   const QList<RevisionTag> &tags);
    bool operator==(const DownloadsSnapshot &) const = default;
};

// The downloads screens' one road to what is kept offline: it merges the
// class-video tiles, the kept PDF records and the revision tags into one
// snapshot, forwards the screens' actions to the right manager, and reads and
// writes revision tags. Every open() makes a new one over the single
// managers; it keeps no state beyond the latest values of its three sources.
class DownloadsRepository : public QObject {
    Q_OBJECT
public:
    // Waits for the local store; fails when it cannot be opened.
    static QCoro::Task<std::unique_ptr<DownloadsRepository>> open();
    ~DownloadsRepository() override;

    // Starts merging the three sources (once). snapshotChanged follows the
    // first time all three have a value, then after every change of any.
    void watch();
    const std::optional<DownloadsSnapshot> &snapshot() const { return m_snapshot; }

    QCoro::Task<> refresh();
    // Tags go only with the downloads that are gone once the managers return.
    QCoro::Task<> deleteVideos(QList<HlsDownloadTaskTileData> tiles);
    QCoro::Task<> deletePdfs(QStringList keys);
    QCoro::Task<> retryVideo(QString contentId);
    QCoro::Task<> resumeVideo(QString contentId);
    QCoro::Task<> pauseVideo(QString contentId);
    // A text for the student when the PDF cannot come back, else none.
    QCoro::Task<std::optional<QString>> retryPdf(QString key);
    void cancelPdf(const QString &key);

    // ---- revision tags -------------------------------------------------------
    // Stores the item's tag (replacing an earlier one); no exam removes it.
    void tag(const QString &downloadKey, const QList<RevisionExam> &exams, RevisionKind kind, const QString &title);
    void untag(const QString &downloadKey);
    // Whether the download is still on this computer: a video the manager
    // lists, a PDF or e-book kept for offline reading.
    static bool holds(const QString &downloadKey, RevisionKind kind);
    std::optional<RevisionTag> tagFor(const QString &downloadKey) const;
    // Never fails: a failure is logged.
    static QCoro::Task<> clearRevisionTags();
    // The exams a tag can name: the service's catalogue, read once a session.
    static QCoro::Task<QList<MainCategoryItem>> getExamCategories();
    // The signed-in student's exams, as the profile holds them.
    static QList<CategoryItem> currentExams();

    // The saved-PDF retry: a fresh address when one can be minted, then the
    // PDF manager's retry.
    static QCoro::Task<std::optional<QString>> retrySavedPdf(QString key, PdfDownloadManager &manager);

signals:
    void snapshotChanged();
    // After a tag of this repository was stored or removed; other writers
    // reach the snapshot only.
    void tagsChanged(QString downloadKey);

private:
    DownloadsRepository();
    void rebuild();
    // `self` is null once the repository went: the tags still go, unannounced.
    static void removeTags(DownloadsRepository *self, const QStringList &keys);

    std::unique_ptr<LocalCache> m_cache;
    struct Sources;
    std::unique_ptr<Sources> m_sources;
    std::optional<DownloadsSnapshot> m_snapshot;
};
