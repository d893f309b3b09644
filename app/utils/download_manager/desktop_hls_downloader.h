#pragma once

#include "core/async/awaitable_value.h"
#include "network/cancel_token.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QThread;
class QTimer;

namespace desktop_hls {
struct Plan;
struct Resource;
}
namespace hls {
class FileTransfer;
}

// The program's own downloader of class videos (HLS streams) for offline
// viewing. Each download gets a folder under "hls_downloads" in the
// application's data folder, with the stream's files, playlists rewritten
// to name them, and a local "master.m3u8" written last; "registry.json"
// remembers every download across restarts. It is driven through the
// commands of the host's "hls_download" channel (`invokeMethod`) and
// reports through `events`. All of it runs on the thread that made it,
// except the transfers of the files when given a thread for them.
class DesktopHlsDownloader : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString root; // the "hls_downloads" folder
        // Waits before the second and third attempt of a file: 1x and 2x this.
        std::chrono::milliseconds retryWait{2000};
        std::chrono::milliseconds tick{1000};
        // What the silence of a file and its deadline are measured on.
        Clock *clock = &Clock::system();
        // Where the stream's files are fetched and written, with connections
        // of their own (null: the thread that made the downloader). The
        // playlists, the registry and the events stay on that one.
        QThread *transferThread = nullptr;
    };

    // The one downloader of the program, made on first use and kept.
    static DesktopHlsDownloader &instance();
    static QString defaultRoot();

    explicit DesktopHlsDownloader(Options options, QObject *parent = nullptr);
    // Stops what runs; files and the registry stay for the next start.
    ~DesktopHlsDownloader() override;

    // getQualities, startDownload, pauseDownload, resumeDownload,
    // cancelDownload, deleteDownload, getDownloads. Fails as the operation did.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments = {});
    // The master playlist of a completed download still on disk.
    QCoro::Task<std::optional<QString>> localPlaylistPath(QString contentId);

    const QString &root() const { return m_options.root; }

signals:
    // {contentId, state, percentDownloaded, bytesDownloaded, totalBytes, speedBps}
    void events(const QVariantMap &event);

private:
    struct Entry {
        QString contentId;
        QString state = QStringLiteral("queued");
        QString url;
        QString qualityLabel = QStringLiteral("480p");
        double percent = 0.0;
        qint64 bytesDownloaded = 0;
        qint64 totalBytes = 0;
        QVariantMap toEvent(qint64 speedBps = 0) const;
    };
    struct Job;
    struct Lane;
    struct TransfersEnd;
    struct TransfersEndAwaiter;

    QCoro::Task<> ensureLoaded();
    void load();
    void rebuildFromFolders();
    // Replaced whole through a temporary file, so a crash leaves the old or
    // the new one. It does not wait for the disk: that would wait for every
    // segment just written, and a registry lost with the power only takes a
    // download back to a state from which a resume finds its files again.
    void saveRegistry();
    Entry *entryFor(const QString &contentId);
    QString dirFor(const QString &contentId) const;
    void emitEntry(const Entry &entry, qint64 speedBps = 0);

    QCoro::Task<QByteArray> getText(QUrl url, std::optional<CancelToken> token);
    QCoro::Task<desktop_hls::Plan> plan(QString url, QString qualityLabel, CancelToken token);
    QCoro::Task<QVariantList> getQualities(QString url);

    QCoro::Task<> start(QString contentId, QString qualityLabel, QString url);
    QCoro::Task<> pause(QString contentId);
    QCoro::Task<> resume(QString contentId, QString url);
    QCoro::Task<> remove(QString contentId);
    void launch(const QString &contentId);
    QCoro::Task<> run(QString contentId, std::shared_ptr<Job> previous, quint64 launch);
    void onTransferThread(std::function<void()> work);
    QCoro::Task<> transfers(std::shared_ptr<Job> job, std::shared_ptr<TransfersEnd> end);
    QCoro::Task<> worker(std::shared_ptr<Job> job);
    QCoro::Task<> fetch(std::shared_ptr<Job> job, desktop_hls::Resource resource, QString target,
                        std::unique_ptr<hls::FileTransfer> started, Lane &lane);
    std::unique_ptr<hls::FileTransfer> transferFor(const desktop_hls::Resource &resource, const QString &target);
    QCoro::Task<> stopJob(const QString &contentId);

    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_network; // the playlists'
    // On the transfers' thread: a context object owning their connections,
    // or this object and m_network when they share its thread.
    QObject *m_transferContext = nullptr;
    QNetworkAccessManager *m_transferNetwork = nullptr;
    QList<Entry> m_entries;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    // Counts the launches and stops of each download; a run goes ahead only
    // while it is the latest.
    QHash<QString, quint64> m_launches;
    bool m_loaded = false;
    bool m_closing = false;
    int m_runs = 0; // runs under way, waiting or transferring
    QString m_loadFailure;
};
