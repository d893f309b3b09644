#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class SfxPlayer;

// The sound effects of one challenge page: the player and the clips it
// loaded. A clip asked for before its bytes arrived is skipped, as is every
// clip while effects are off.
class ChallengeSounds : public QObject {
    Q_OBJECT
public:
    // Whether the challenge pages play their effects; on when absent.
    static inline const QString preferenceKey = QStringLiteral("isSfxEnabled");

    // Clip names are file names under "assets/audio_files/".
    explicit ChallengeSounds(QStringList clips, QObject *parent = nullptr);
    ~ChallengeSounds() override;

    // Opens the player and loads every clip again.
    void open();
    void stop();
    void close();
    bool isOpen() const;
    void play(const QString &clip);
    // Plays the clip, then runs `next`; at once when it cannot play (effects
    // off, not loaded), and as soon as it fails to start or the player is
    // stopped or closed, so nothing waits for a clip that will not end.
    void playThen(const QString &clip, std::function<void()> next);
    // The student turned effects on or off: stored, and the player opened
    // (clips loaded again) or stopped and closed.
    void switchTo(bool on);
    bool loaded(const QString &clip) const { return !m_bytes.value(clip).isEmpty(); }

signals:
    void clipLoaded(const QString &clip);

private:
    QStringList m_clips;
    QHash<QString, QByteArray> m_bytes;
    SfxPlayer *m_player = nullptr;
    std::function<void()> m_afterPlay;

    void runAfterPlay();
};
