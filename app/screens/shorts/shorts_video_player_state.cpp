/*
 * Runs one network video through a ShortsPlayback that it owns and replaces whole when the url
 * changes. Creating a playback wires it up and loads it, and its reports then arrive in
 * onPlaybackUpdate, which either pauses forbidden playing or passes the change on as signals. The
 * getters read the live playback and give an empty answer while there is none.
 */
#include "screens/shorts/shorts_video_player_state.h"

#include "analytics/app_events.h"
#include "screens/shorts/shorts_playback.h"
#include "utils/video/desktop_video_controller.h"

#include <QUrl>
#include <QVariantList>

ShortsVideoPlayerState::ShortsVideoPlayerState(QObject *parent) : ShortsPlayerInputs(parent) {}

ShortsVideoPlayerState::~ShortsVideoPlayerState()
{
    dispose();
    releasePlayback();
}

void ShortsVideoPlayerState::replaceUrl()
{
    releasePlayback();
    createPlayback();
}

void ShortsVideoPlayerState::applyMuted(bool muted)
{
    if (m_playback) m_playback->setMuted(muted);
}

void ShortsVideoPlayerState::createPlayback()
{
    // Both flags belong to one playback, so a replaced url can report its start again.
    m_startedReported = false;
    m_lastPlaying = false;
    m_playback = ShortsPlayback::forUrl(QUrl(url()));
    m_playback->setErrorListener([this] { emit failed(); });
    // Connected and announced before load(), so reports raised during loading are heard and the
    // view can already fetch the controller.
    connect(m_playback.get(), &ShortsPlayback::changed, this, &ShortsVideoPlayerState::onPlaybackUpdate);
    emit playbackChanged();
    m_playback->load(muted(), wantsPlay() && !covered());
    emit stateChanged();
}

void ShortsVideoPlayerState::releasePlayback()
{
    if (!m_playback) return;
    // Cut off first, so nothing emitted during dispose() can re-enter onPlaybackUpdate.
    m_playback->disconnect(this);
    m_playback->dispose();
    // The view lets go of the controller before it goes.
    std::unique_ptr<ShortsPlayback> old = std::move(m_playback);
    // m_playback is already null here, so bindings that read controller() again get nullptr while
    // the old object is still alive in `old`.
    emit playbackChanged();
    old.reset();
}

void ShortsVideoPlayerState::onPlaybackUpdate()
{
    const bool playing = m_playback->isPlaying();
    // Returns before touching a flag, so a forbidden start is not counted and a later allowed one
    // still emits started.
    if (playing && (covered() || !wantsPlay())) {
        m_playback->pause();
        return;
    }
    if (playing != m_lastPlaying) {
        m_lastPlaying = playing;
        emit playingChanged(playing);
    }
    if (playing && !m_startedReported) {
        m_startedReported = true;
        AppEvents::watchVideo(QString(), QString());
        emit started();
    }
    emit stateChanged();
}

void ShortsVideoPlayerState::playVideo()
{
    if (m_playback) m_playback->play();
}

void ShortsVideoPlayerState::pauseVideo()
{
    if (m_playback) m_playback->pause();
}

QVariant ShortsVideoPlayerState::progress() const
{
    const auto known = m_playback ? m_playback->progress() : std::nullopt;
    if (!known) return QVariant();
    return QVariantList{known->first, known->second};
}

void ShortsVideoPlayerState::onPageClosed() { releasePlayback(); }

DesktopVideoController *ShortsVideoPlayerState::controller() const
{
    return m_playback ? m_playback->controller() : nullptr;
}

bool ShortsVideoPlayerState::isPlaying() const { return m_playback && m_playback->isPlaying(); }

bool ShortsVideoPlayerState::showSpinner() const
{
    // Refusal is tested first, otherwise a refused video without a first frame would keep
    // spinning.
    if (!m_playback || m_playback->refused()) return false;
    return !m_playback->hasFirstFrame() || m_playback->isBuffering();
}

double ShortsVideoPlayerState::aspectRatio() const { return m_playback ? m_playback->aspectRatioOrZero() : 0; }

bool ShortsVideoPlayerState::unavailable() const { return m_playback && m_playback->refused(); }

#include "moc_shorts_video_player_state.cpp"
