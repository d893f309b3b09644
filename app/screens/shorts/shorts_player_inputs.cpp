/*
 * Keeps the page's wish to play apart from what the video is told: the wish outlives a cover, and
 * the video is asked to play only while nothing covers it.
 */
#include "screens/shorts/shorts_player_inputs.h"

void ShortsPlayerInputs::componentComplete()
{
    m_complete = true;
    m_wantsPlay = m_active;
    placeIn(this);
    start();
}

void ShortsPlayerInputs::setUrl(const QString &url)
{
    if (url == m_url) return;
    m_url = url;
    // An early link is only stored, as start() has yet to run.
    if (m_complete) replaceUrl();
    emit urlChanged();
}

void ShortsPlayerInputs::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    // Once complete, a change of `active` leaves the wish alone.
    if (!m_complete) m_wantsPlay = active;
    emit activeChanged();
}

void ShortsPlayerInputs::setMuted(bool muted)
{
    if (muted == m_muted) return;
    m_muted = muted;
    // Can run before start(), so applyMuted() must cope with a player not yet started.
    applyMuted(muted);
    emit mutedChanged();
}

void ShortsPlayerInputs::play()
{
    m_wantsPlay = true;
    if (!m_covered) playVideo();
}

void ShortsPlayerInputs::pause()
{
    m_wantsPlay = false;
    pauseVideo();
}

void ShortsPlayerInputs::togglePlayPause()
{
    if (m_wantsPlay) pause();
    else play();
}

void ShortsPlayerInputs::setCovered(bool covered)
{
    if (covered == m_covered) return;
    m_covered = covered;
    emit coveredChanged();
}

void ShortsPlayerInputs::onCovered()
{
    setCovered(true);
    pauseVideo();
}

void ShortsPlayerInputs::onUncovered()
{
    TabOnScreen::onUncovered();
    if (!m_covered) return;
    setCovered(false);
    if (m_wantsPlay) playVideo();
}

#include "moc_shorts_player_inputs.cpp"
