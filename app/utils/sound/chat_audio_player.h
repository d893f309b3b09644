#pragma once

#include <QObject>
#include <QString>
#include <optional>

struct mpv_handle;

// The one audio player of the program: chat voice messages and the day's
// audio and story clips of current affairs play through it, so only one
// clip sounds at a time. A clip is known by an id the caller gives.
class ChatAudioPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentId READ currentIdText NOTIFY currentIdChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playerStateChanged)
public:
    enum class Processing { idle, loading, buffering, ready, completed };

    static ChatAudioPlayer &instance();

    std::optional<QString> currentId() const { return m_currentId; }
    QString currentIdText() const { return m_currentId.value_or(QString()); }
    bool isCurrent(const QString &id) const { return m_currentId == id; }
    bool playing() const { return m_playing; }
    Processing processingState() const { return m_processing; }

    // Another clip: makes it current and plays it from `source` (a web
    // address). The current one: pauses it, or resumes it (from the start
    // once it had finished). False when the source cannot be played.
    bool toggle(const QString &id, const QString &source);
    void pause();
    void stop();

signals:
    void currentIdChanged();
    void playerStateChanged();

private:
    ChatAudioPlayer() = default;
    ~ChatAudioPlayer() override;
    Q_INVOKABLE void drainEvents();
    bool ensureEngine();
    void setPaused(bool paused);
    void setState(bool playing, Processing processing);

    mpv_handle *m_mpv = nullptr;
    std::optional<QString> m_currentId;
    bool m_playing = false;
    Processing m_processing = Processing::idle;
};
