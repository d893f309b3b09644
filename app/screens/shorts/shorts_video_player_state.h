#pragma once

#include "screens/shorts/shorts_player_inputs.h"

#include <QVariant>
#include <memory>

class DesktopVideoController;
class ShortsPlayback;

// Decides what one short's looping network video does: a playing report
// that arrives while the page's wish or a covering page forbids playing
// pauses it again at once. The start is told once per playback (the
// analytics event and `started`), never at a loop.
class ShortsVideoPlayerState : public ShortsPlayerInputs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DesktopVideoController *controller READ controller NOTIFY playbackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY stateChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY playbackChanged)
public:
    explicit ShortsVideoPlayerState(QObject *parent = nullptr);
    ~ShortsVideoPlayerState() override;

    void onPageClosed() override;

    DesktopVideoController *controller() const;
    ShortsPlayback *playback() const { return m_playback.get(); }
    bool isPlaying() const;
    bool showSpinner() const;
    double aspectRatio() const;
    bool unavailable() const;

    // [durationMs, positionMs], or null while nothing is known.
    Q_INVOKABLE QVariant progress() const;

signals:
    void playbackChanged();
    void stateChanged();
    // The first playing of this playback (once, never at a loop).
    void started();
    // Every change of the playing flag.
    void playingChanged(bool playing);
    void failed();

protected:
    void start() override { createPlayback(); }
    void replaceUrl() override;
    void applyMuted(bool muted) override;
    void playVideo() override;
    void pauseVideo() override;

private:
    void createPlayback();
    void releasePlayback();
    void onPlaybackUpdate();

    bool m_startedReported = false;
    bool m_lastPlaying = false;
    std::unique_ptr<ShortsPlayback> m_playback;
};
