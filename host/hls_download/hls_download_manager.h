#pragma once

#include "hls_disk_writer.h"
#include "hls_download_entry.h"
#include "hls_download_task.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>

class QNetworkAccessManager;

// The host's downloader of HLS class videos for offline viewing, behind the
// method channel "hls_download" and the event channel "hls_download_progress".
//
// Every download has an entry in the registry ("registry.json" in the
// download folder) and, while it runs or is paused, a task. The tasks are
// remembered in "session.json" beside it, so that after a restart they are
// made again and go on where they stopped: a file already fetched is not
// fetched again. All state lives on the main thread.
class HlsDownloadManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto kMethodChannel = "hls_download";
    static constexpr auto kEventChannel = "hls_download_progress";

    // The one instance of the program, on the application's own data folder.
    static HlsDownloadManager &shared();
    static QString defaultDownloadsDirectory();

    // Loads the registry of `downloadsDirectory` and takes up the tasks that
    // an earlier run left.
    explicit HlsDownloadManager(QString downloadsDirectory, QObject *parent = nullptr);
    ~HlsDownloadManager() override;

    // Serves both channels from now on.
    void attach(bool isDebug);
    void detach();

    QCoro::Task<QVariant> handle(QString method, QVariant arguments);

    // The download folder; made on first use.
    QString downloadsDirectory();
    const QHash<QString, HlsDownloadEntry> &registry() const { return m_registry; }
    HlsDownloadTask *activeTask(const QString &contentId) const { return m_activeTasks.value(contentId); }
    bool isPolling() const { return m_progressPollTimer != nullptr; }
    // The local playlist of a finished download; empty when there is none.
    QString localPlaylist(const QString &contentId);

    void loadRegistry();
    // Writes the registry now; the file holds it when this returns.
    void saveRegistry();
    // What the engine calls after a change: the registry is written on the
    // disk writer's thread, changes made while a write is under way going
    // together into the next one.
    void scheduleRegistrySave();
    void updateState(const QString &contentId, HlsDownloadState state);
    void startPollingIfNeeded();
    void pollProgress();
    void reconnectExistingTasks();
    void deleteDownload(const QString &contentId);
    void emitProgress(const QString &contentId, qint64 speedBps);
    void emitRemoved(const QString &contentId);
    QCoro::Task<> startDownload(QString urlString, QString contentId, QString title, QString qualityLabel);
    QCoro::Task<QStringList> fetchQualities(QString urlString);

private:
    void onListen();
    void onCancel();
    void onTaskFinished(HlsDownloadTask *task, const HlsDownloadTask::Outcome &outcome);
    HlsDownloadTask *makeTask(const QString &contentId, const QUrl &url, const QString &qualityLabel);
    void dropTask(const QString &contentId);
    void saveSession();
    QString folderFor(const QString &contentId);
    // Removes a folder of a download, only when it lies inside the download folder.
    bool removeInsideRoot(const QString &contentId, const QString &path);
    QString registryPath();
    QByteArray encodeRegistry() const;
    void writeRegistryInBackground();
    QString sessionPath();

    bool m_isDebug = false;
    QString m_downloadsDirectory;
    bool m_directoryReady = false;
    QHash<QString, HlsDownloadEntry> m_registry;
    QHash<QString, QPointer<HlsDownloadTask>> m_activeTasks;
    QHash<QString, qint64> m_lastPollBytes;
    QHash<QString, double> m_lastPollTimestamp;
    std::unique_ptr<QTimer> m_progressPollTimer;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Two, so that a download's playlists never wait behind a registry write.
    std::unique_ptr<HlsDiskWriter> m_registryWriter;
    std::unique_ptr<HlsDiskWriter> m_fileWriter;
    bool m_registryDirty = false;
    bool m_registryWriting = false;
    bool m_attached = false;
};
