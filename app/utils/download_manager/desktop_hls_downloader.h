#pragma once

#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>

class QThread;

// The program's own downloader of class videos (HLS streams) for offline
// viewing. Each download gets a folder under "hls_downloads" in the
// application's data folder, with the stream's files, playlists rewritten
// to name them, and a local "master.m3u8" written last; "registry.json"
// remembers every download across restarts. It is driven through the
// commands of the host's "hls_download" channel (`invokeMethod`) and
// reports through `events`, both on the thread that made it.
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
        // Where the downloads run (null: the thread that made the
        // downloader): their playlists, plans, files and the registry, with
        // connections of their own. That thread owns the registry; the
        // commands are posted to it, and only their answers, the progress
        // and the ends come back.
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

    const QString &root() const { return m_root; }

signals:
    // {contentId, state, percentDownloaded, bytesDownloaded, totalBytes, speedBps}
    void events(const QVariantMap &event);

private:
    class Core;
    // Runs `work` on the downloads' thread and gives its answer on this one.
    template <class T>
    QCoro::Task<T> onCore(std::function<QCoro::Task<T>(Core &)> work);

    QString m_root;
    Core *m_core = nullptr; // owned; lives on the downloads' thread
};
