#pragma once

#include "core/async/awaitable_value.h"
#include "hls_playlist.h"
#include "utils/hls/hls_file_transfer.h"
#include "utils/hls/hls_playlist_fetch.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

#include <functional>

class HlsDiskWriter;
class QNetworkAccessManager;

// One download of an HLS stream into a folder of its own: the playlists are
// read once and the plan (which files, under which names) is kept in the
// folder, so that a task made again after a restart fetches only the files
// that are not there yet. Segments, keys and init sections are fetched
// several at a time; a file becomes visible under its name only once it is
// whole. The finished folder holds "index.m3u8", which names local files only.
class HlsDownloadTask : public QObject {
    Q_OBJECT
public:
    // The numbers the log lines carry.
    enum class State { running = 0, suspended = 1, canceling = 2, completed = 3 };

    struct Outcome {
        bool cancelled = false;
        QString error; // empty: finished
    };

    HlsDownloadTask(QNetworkAccessManager &network, HlsDiskWriter &diskWriter, QString contentId, QUrl url,
                    QString qualityLabel, QString folder, QObject *parent = nullptr);
    ~HlsDownloadTask() override;

    const QString &taskDescription() const { return m_contentId; }
    const QUrl &url() const { return m_url; }
    const QString &qualityLabel() const { return m_qualityLabel; }
    const QString &folder() const { return m_folder; }
    State state() const { return m_state; }

    void resume();
    void suspend();
    // Ends the task without a completion of its own beyond `finished` with
    // `cancelled` set; present files stay.
    void cancel();

    qint64 countOfBytesReceived() const;
    // An estimate from the files fetched so far; -1 while nothing is known.
    qint64 countOfBytesExpectedToReceive() const;
    double fractionCompleted() const;

    // Set once the playlists have been read and the files are known, or the
    // task ended before that.
    AwaitableValue<void> planned() const { return m_planned; }
    // The variant chosen, for the log; absent when the platform choice stood.
    std::optional<hls_playlist::Variant> chosenVariant() const { return m_chosen; }

    static constexpr int kParallelFetches = 6;
    static constexpr int kMaxAttempts = 4;

signals:
    void finished(const HlsDownloadTask::Outcome &outcome);

private:
    struct Playlist {
        QString name;
        QByteArray body;
    };
    struct Fetch {
        hls_playlist::Resource resource;
        int attempt = 0;
    };

    QCoro::Task<> prepare();
    QCoro::Task<QByteArray> fetchPlaylist(QUrl url);
    bool loadPlan();
    bool savePlan(QString *error);
    void startPending();
    void startFetch(Fetch fetch);
    void onFetchFinished(hls::FileTransfer *transfer);
    void retryOrFail(Fetch fetch, const QString &why);
    void abortAll(bool requeue);
    void finishWith(const Outcome &outcome);
    void writePlaylists();
    void completeIfDone();
    QString pathOf(const QString &name) const;

    QNetworkAccessManager &m_network;
    HlsDiskWriter &m_diskWriter;
    QString m_contentId;
    QUrl m_url;
    QString m_qualityLabel;
    QString m_folder;
    State m_state = State::suspended;
    bool m_preparing = false;
    bool m_hasPlan = false;
    AwaitableValue<void> m_planned;
    std::optional<hls_playlist::Variant> m_chosen;

    QList<Playlist> m_playlists;
    QList<hls_playlist::Resource> m_resources;
    QList<Fetch> m_pending;
    int m_done = 0;
    qint64 m_bytesDone = 0;
    QHash<hls::FileTransfer *, Fetch> m_running;
    int m_retryTimers = 0;
    // The playlists go to the disk while the segments come in; the task is
    // whole only once they are there.
    int m_playlistWrites = 0;
};

Q_DECLARE_METATYPE(HlsDownloadTask::Outcome)
