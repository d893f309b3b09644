#pragma once

#include "core/async/awaitable_value.h"
#include "utils/download_manager/hls_download_meta_entity.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class DesktopHlsDownloader;

enum class HlsTaskStatus { queued, downloading, completed, failed, paused, removing, removed, securing, needsSpace, unknown };

// One class-video download as the screens show it.
struct HlsDownloadTaskTileData {
    QString contentId;
    QString className;
    QString courseName;
    HlsTaskStatus status = HlsTaskStatus::unknown;
    double progress = 0.0;
    QString networkSpeedAsString;
    QString timeRemainingAsString;
    qint64 bytesDownloaded = 0;
    qint64 totalBytes = 0;
    bool isLegacy = false;
    QString filePath;
    int storageFormat = 0;
    QString courseId;
    QString courseBanner;
    qint64 downloadedAtMillis = 0;
    qint64 durationMs = 0;
    qint64 uploadedAtMillis = 0;

    bool operator==(const HlsDownloadTaskTileData &) const = default;
};

struct HlsQualityOption {
    QString quality;
    double sizeMb = 0.0;
    static HlsQualityOption fromMap(const QVariantMap &map);
    QString toString() const;
    bool operator==(const HlsQualityOption &) const = default;
};

// Everything the download screens show, published whole on every change.
struct HlsDownloadAndStorageData {
    struct CourseTiles {
        QString courseName;
        QList<HlsDownloadTaskTileData> tiles;
        bool operator==(const CourseTiles &) const = default;
    };
    // Courses in the order the tiles first name them, tiles in their order.
    QList<CourseTiles> tasksByCourse;
    double usedByAppMb = 0.0;
    double usedOnDiskMb = 0.0;
    double totalDiskMb = 0.0;

    QList<HlsDownloadTaskTileData> allTiles() const;
};

// The program's one owner of class-video downloads: a tile per download, a
// stored row per download in the local store, and the commands of the
// program's downloader behind them. Failures are logged and never reach the
// caller (except from getQualities); a start that failed answers false.
//
// Starts and deletions of one class run in the order they were asked, so a
// delete and a start tapped together end as the later tap says, with the
// files, the downloader's registry and the stored row agreeing.
class HlsVideoDownloadManager : public QObject {
    Q_OBJECT
public:
    // Mints a fresh signed address of a class, outside any page's requests.
    using UrlMinter = std::function<QCoro::Task<QString>(QString classId)>;
    struct Options {
        QString supportFolder; // whose volume the disk figures describe
        UrlMinter mintUrl;
    };

    static HlsVideoDownloadManager &instance();
    // Tests: drop the instance so the next instance() starts afresh.
    static void resetInstance();

    HlsVideoDownloadManager(DesktopHlsDownloader &downloader, Options options, QObject *parent = nullptr);
    ~HlsVideoDownloadManager() override;

    // Completes once the stored rows have been read.
    QCoro::Task<> ready();

    // ---- commands ---------------------------------------------------------
    // Fails when the downloader cannot read the stream.
    QCoro::Task<QList<HlsQualityOption>> getQualities(QString url);
    QCoro::Task<bool> startDownload(std::optional<QString> courseName, std::optional<QString> className, QString url,
                                    QString classId, QString quality, QString courseBanner = {}, QString courseId = {},
                                    std::optional<QDateTime> uploadedAt = std::nullopt);
    // The same start with its address still being fetched: a sign-out or a
    // wipe of every download before the address arrives starts nothing (no
    // row, no file), and a failed fetch answers false.
    QCoro::Task<bool> startDownload(std::optional<QString> courseName, std::optional<QString> className,
                                    QCoro::Task<QString> address, QString classId, QString quality,
                                    QString courseBanner = {}, QString courseId = {},
                                    std::optional<QDateTime> uploadedAt = std::nullopt);
    QCoro::Task<> pauseDownload(QString contentId);
    QCoro::Task<> resumeDownload(QString contentId);
    QCoro::Task<> retryDownload(QString contentId);
    QCoro::Task<> cancelDownload(HlsDownloadTaskTileData tile);
    QCoro::Task<> deleteDownload(HlsDownloadTaskTileData tile);
    QCoro::Task<> deleteDownloads(QList<HlsDownloadTaskTileData> tiles);
    // Fails only when the stored rows could not be cleared.
    QCoro::Task<> deleteAllDownloads();
    QCoro::Task<> getLatestDownloadList();

    // ---- queries (no wait) --------------------------------------------------
    std::optional<HlsDownloadTaskTileData> taskFor(const QString &contentId) const;
    bool hasDownload(const QString &contentId, const std::optional<QString> &className = std::nullopt) const;
    bool isDownloaded(const QString &contentId, const std::optional<QString> &className) const;
    std::optional<HlsDownloadTaskTileData> legacyDownloadFor(const std::optional<QString> &className) const;
    int downloadCount() const { return int(m_order.size()); }
    bool hasAnyDownload() const { return !m_order.isEmpty(); }
    QList<HlsDownloadTaskTileData> tiles() const;
    // The last publication; none before the first.
    const std::optional<HlsDownloadAndStorageData> &downloadData() const { return m_data; }
    double freeDiskMb() const { return m_freeDiskMb; }
    // The stored row of a download, as last written.
    std::optional<HlsDownloadMetaEntity> storedRow(const QString &contentId) const;

    // The texts of a tile.
    static QString formatSpeed(qint64 bytesPerSecond);
    static QString estimateTimeRemaining(qint64 bytesPerSecond, qint64 bytesDownloaded, qint64 totalBytes);
    static QString normaliseTitle(const QString &title);
    static HlsTaskStatus parseState(const QString &state);

signals:
    // After every publication: downloadData() holds the new value.
    void downloadDataChanged();

private:
    QCoro::Task<> loadMetaStore();
    QCoro::Task<> refreshStorage();
    void onProgressEvent(const QVariantMap &event);
    HlsDownloadTaskTileData taskFromNative(const QString &contentId, qint64 bytesDownloaded, HlsTaskStatus status,
                                           qint64 totalBytes, double progress, const QString &speed,
                                           const QString &timeLeft) const;
    void putTile(const HlsDownloadTaskTileData &tile);
    void dropTile(const QString &contentId);
    void recordCompletion(const QString &contentId, qint64 sizeBytes);
    QCoro::Task<> recordDuration(QString contentId, QString url);
    bool putMeta(HlsDownloadMetaEntity row);
    void removeMeta(const QString &contentId);
    void publish();
    QCoro::Task<QVariant> invoke(QString method, QVariantMap arguments);
    QCoro::Task<std::optional<QString>> mint(QString classId);
    // A fresh address, or a failure when none could be minted.
    QCoro::Task<QString> freshAddress(QString classId);
    // Whose downloads work begun now is for: a sign-out or a wipe of every
    // download ends it, and work begun before writes nothing after it.
    struct Era {
        int signOuts = 0;
        quint64 wipes = 0;
        bool operator==(const Era &) const = default;
    };
    Era currentEra() const;
    QCoro::Task<> deleteOne(HlsDownloadTaskTileData tile);
    QCoro::Task<bool> startNow(std::optional<QString> courseName, std::optional<QString> className, QString url,
                               QString classId, QString quality, QString courseBanner, QString courseId,
                               std::optional<QDateTime> uploadedAt);
    // The turn of one class's starts and deletions: completes when the calls
    // asked before it have ended; the returned value is set when this one ends.
    struct Turn {
        AwaitableValue<void> before;
        AwaitableValue<void> mine;
    };
    Turn takeTurn(const QString &contentId);

    DesktopHlsDownloader &m_downloader;
    Options m_options;
    QStringList m_order;
    QHash<QString, HlsDownloadTaskTileData> m_tiles;
    QHash<QString, QString> m_legacyByTitle;
    QHash<QString, HlsDownloadMetaEntity> m_meta;
    QHash<QString, AwaitableValue<void>> m_turns;
    AwaitableValue<void> m_ready;
    double m_totalDiskMb = 0, m_freeDiskMb = 0, m_usedOnDiskMb = 0;
    std::optional<HlsDownloadAndStorageData> m_data;
    quint64 m_wipes = 0;
    // The pauses asked of each class: a resume still waiting for its address
    // when one comes no longer stands.
    QHash<QString, quint64> m_pauses;
};
