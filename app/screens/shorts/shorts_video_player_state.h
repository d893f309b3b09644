#pragma once

#include "core/router/tab_on_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DesktopVideoController;
class ShortsPlayback;

// Decides what one short's looping network video does. Two inputs decide
// whether it plays: the wish of the page (`play`/`pause`, first the
// `active` input) and whether a page covers its own; a playing report that
// arrives while either forbids playing pauses it again at once. The start is
// told once per playback (the analytics event and `started`), never at a loop.
class ShortsVideoPlayerState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(DesktopVideoController *controller READ controller NOTIFY playbackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY stateChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY playbackChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    explicit ShortsVideoPlayerState(QObject *parent = nullptr);
    ~ShortsVideoPlayerState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onCovered() override;
    void onUncovered() override;
    void onPageClosed() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    // The page's wish when the player is made; later the page calls play/pause.
    bool active() const { return m_active; }
    void setActive(bool active);
    bool muted() const { return m_muted; }
    void setMuted(bool muted);

    DesktopVideoController *controller() const;
    ShortsPlayback *playback() const { return m_playback.get(); }
    bool isPlaying() const;
    bool showSpinner() const;
    double aspectRatio() const;
    bool unavailable() const;
    bool covered() const { return m_covered; }
    bool wantsPlay() const { return m_wantsPlay; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void mute() { setMuted(true); }
    Q_INVOKABLE void unmute() { setMuted(false); }
    Q_INVOKABLE void togglePlayPause();
    // [durationMs, positionMs], or null while nothing is known.
    Q_INVOKABLE QVariant progress() const;

signals:
    void urlChanged();
    void activeChanged();
    void mutedChanged();
    void playbackChanged();
    void stateChanged();
    void coveredChanged();
    // The first playing of this playback (once, never at a loop).
    void started();
    // Every change of the playing flag.
    void playingChanged(bool playing);
    void failed();

private:
    void createPlayback();
    void releasePlayback();
    void onPlaybackUpdate();
    void setCovered(bool covered);

    QString m_url;
    bool m_active = false;
    bool m_muted = true;
    bool m_complete = false;
    bool m_wantsPlay = false;
    bool m_covered = false;
    bool m_startedReported = false;
    bool m_lastPlaying = false;
    std::unique_ptr<ShortsPlayback> m_playback;
};
