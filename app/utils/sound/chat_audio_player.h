#pragma once

#include <QObject>
#include <QString>
#include <optional>

struct mpv_handle;

// The one audio player of the program for short clips known by an id: chat
// voice messages and the day's audio and story clips of current affairs play
// through it, so starting one stops the other, and every play button follows
// the current id. A clip stays current while it plays, is paused or has
// finished, until stop() or another clip.
class ChatAudioPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentId READ currentIdText NOTIFY currentIdChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playerStateChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    // -1 while the clip's length is not known.
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY durationChanged)
public:
    enum class Processing { idle, loading, buffering, ready, completed };

    static ChatAudioPlayer &instance();

    std::optional<QString> currentId() const { return m_currentId; }
    QString currentIdText() const { return m_currentId.value_or(QString()); }
    bool isCurrent(const QString &id) const { return m_currentId == id; }
    bool playing() const { return m_playing; }
    Processing processingState() const { return m_processing; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs.value_or(-1); }
    std::optional<qint64> duration() const { return m_durationMs; }

    // Another clip: makes it current and plays it from `source` (see
    // audio_source: a web address or a file of the program's own). The
    // current one: pauses it, or resumes it (from the start once it had
    // finished). False when the source is refused or cannot be loaded; a clip
    // that fails later is announced by failed(). Either way the current id is
    // reset first.
    bool toggle(const QString &id, const QString &source);
    void pause();
    void stop();
    // Only for the current clip.
    void seek(qint64 positionMs);

signals:
    void currentIdChanged();
    void playerStateChanged();
    void positionChanged();
    void durationChanged();
    // The clip could not be played after toggle() had accepted it.
    void failed(const QString &id);

private:
    ChatAudioPlayer() = default;
    ~ChatAudioPlayer() override;
    Q_INVOKABLE void drainEvents();
    bool ensureEngine();
    void setPaused(bool paused);
    void setState(bool playing, Processing processing);
    void setProgress(qint64 positionMs, std::optional<qint64> durationMs);
    void forgetCurrent();

    mpv_handle *m_mpv = nullptr;
    std::optional<QString> m_currentId;
    bool m_playing = false;
    Processing m_processing = Processing::idle;
    qint64 m_positionMs = 0;
    std::optional<qint64> m_durationMs;
};
