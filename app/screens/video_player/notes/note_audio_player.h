#pragma once

#include "utils/sound/audio_source.h"

#include <QObject>
#include <optional>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct mpv_handle;

// The small player of a voice note: a remote address (any text starting
// with "http") or a file on this computer, played through libmpv without
// video. One tap plays, pauses, resumes, or replays a finished note.
class NoteAudioPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString audioPath READ audioPath WRITE setAudioPath NOTIFY audioPathChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY stateChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY stateChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY progressChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY progressChanged)
public:
    explicit NoteAudioPlayer(QObject *parent = nullptr);
    ~NoteAudioPlayer() override;

    QString audioPath() const { return m_audioPath; }
    void setAudioPath(const QString &path);
    bool playing() const { return m_playing; }
    bool completed() const { return m_completed; }
    bool starting() const { return m_starting; }
    qint64 positionMs() const { return m_position; }
    qint64 durationMs() const { return m_duration; }
    // What mpv is given for a note's sound: a web address (https; plain http
    // only on loopback), or a recording of ours inside the application's own
    // folders. None for anything else: the engine would open any protocol
    // FFmpeg knows (lavfi://, file://) and any file on the machine.
    static std::optional<QString> sourceOf(const QString &audioPath);
    static bool isRemote(const QString &audioPath) { return audio_source::isRemote(audioPath); }

    Q_INVOKABLE void tap();
    Q_INVOKABLE void seek(qint64 positionMs);
    // A seek the engine has not carried out yet.
    bool seeking() const { return m_seeksOnTheWay > 0; }

signals:
    void audioPathChanged();
    void stateChanged();
    void progressChanged();

private:
    Q_INVOKABLE void drainEvents();
    void ensurePlayer();
    bool playFromStart();
    bool enginePaused() const;
    bool engineAtEnd() const;
    void setPaused(bool paused);
    void sendSeek(qint64 positionMs);
    void seekDone();
    bool seekLanded();
    void showFinished();

    mpv_handle *m_mpv = nullptr;
    QString m_audioPath;
    bool m_playing = false;
    bool m_completed = false;
    bool m_starting = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    // A seek the engine has not carried out yet; a tap meanwhile waits for it.
    // Seeks sent since the engine last settled (seeking while any are), and
    // where the last one goes.
    int m_seeksOnTheWay = 0;
    qint64 m_seekTarget = 0;
    bool m_resumeAfterSeek = false;
    // Where to go once the note being loaded is in.
    std::optional<qint64> m_startAt;
};
