#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <functional>
#include <tuple>

struct mpv_handle;

// Short WAV sound effects played from memory through the media engine
// (libmpv). One per screen that plays effects: the screen opens it when it
// appears (or when the user turns effects on) and closes it when it goes.
// Nothing here fails to the caller: problems are logged.
class SfxPlayer : public QObject {
    Q_OBJECT
public:
    explicit SfxPlayer(QObject *parent = nullptr);
    ~SfxPlayer() override;

    // Creates the audio player when there is none.
    void openPlayer();
    bool isOpen() const { return m_mpv != nullptr; }

    // Plays `sound` (WAV bytes); completes once playing has started. Only the
    // latest `whenFinished` is called, at the end of its own effect.
    QCoro::Task<void> startPlayer(QByteArray sound, std::function<void()> whenFinished = {});
    QCoro::Task<void> stopPlayer();
    // Releases the audio player; a later openPlayer creates a new one.
    QCoro::Task<void> closePlayer();

signals:
    void started(quint64 playId, bool ok);
    void finished(quint64 playId);

private:
    Q_INVOKABLE void drainEvents();
    // The next effect that starts (or fails to), whichever it is.
    QCoro::Task<std::tuple<quint64, bool>> nextStart();
    void destroyPlayer(mpv_handle *handle);

    quint64 playOfEntry(qint64 entryId) const;

    mpv_handle *m_mpv = nullptr;
    std::function<void()> m_whenFinished;
    quint64 m_playing = 0; // the latest effect: only its end reaches whenFinished
    quint64 m_waiting = 0; // the effect whose start a caller still waits for
    quint64 m_nextPlay = 1;
    qint64 m_currentEntry = -1;
    QHash<qint64, quint64> m_entryToPlay; // mpv playlist entry -> effect
};
