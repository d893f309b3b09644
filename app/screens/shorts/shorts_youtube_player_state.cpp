/*
 * Turns the embedded player's state and time reports into commands, a start signal and a progress
 * pair. The video id taken from the url gates all of it: while it is empty, commands and state
 * reports are dropped and progress stays empty.
 */
#include "screens/shorts/shorts_youtube_player_state.h"

#include "utils/playback/youtube_links.h"

#include <QVariantList>
#include <cmath>

ShortsYoutubePlayerState::ShortsYoutubePlayerState(QObject *parent) : ShortsPlayerInputs(parent) {}

ShortsYoutubePlayerState::~ShortsYoutubePlayerState() { dispose(); }

bool ShortsYoutubePlayerState::handles(const QString &url)
{
    return !url.isEmpty() && AppropriateVideoPlayer::youtubeId(url).has_value();
}

void ShortsYoutubePlayerState::initController()
{
    m_videoId = AppropriateVideoPlayer::youtubeId(url()).value_or(QString());
    m_autoplayAtStart = wantsPlay() && !covered();
    m_time.reset();
    emit videoChanged();
}

void ShortsYoutubePlayerState::replaceUrl()
{
    // Cleared before the new video is announced, so its first playing emits started again.
    if (m_startedSeen) {
        m_startedSeen = false;
        emit startedSeenChanged();
    }
    // Must come before initController(), which reads the wish to fix autoplay for the new video.
    setWantsPlay(active());
    initController();
}

void ShortsYoutubePlayerState::send(const char *name)
{
    // Without a video id there is no player: every operation does nothing.
    if (!m_videoId.isEmpty()) emit command(QString::fromLatin1(name));
}

void ShortsYoutubePlayerState::onSiteState(int state)
{
    if (m_videoId.isEmpty()) return;
    const bool allowed = wantsPlay() && !covered();
    switch (state) {
    case Playing:
        if (!m_startedSeen) {
            m_startedSeen = true;
            emit startedSeenChanged();
            emit started();
        }
        // The start has been recorded by now, so even a forbidden one counts as seen.
        if (!allowed) send("pause");
        break;
    case Ended:
    case Cued:
        if (allowed) send("play");
        break;
    default:
        break;
    }
}

void ShortsYoutubePlayerState::onSiteTime(double durationSeconds, double currentSeconds)
{
    // Seconds become whole milliseconds: 12.3456 gives 12346 and -1 gives 0. With 0.0 as the first
    // argument of max, a NaN also ends up as 0.
    const auto ms = [](double s) { return qint64(std::llround(std::max(0.0, s) * 1000.0)); };
    m_time = std::pair{ms(durationSeconds), ms(currentSeconds)};
}

QVariant ShortsYoutubePlayerState::progress() const
{
    if (m_videoId.isEmpty() || !m_startedSeen || !m_time) return QVariant();
    return QVariantList{m_time->first, m_time->second};
}

#include "moc_shorts_youtube_player_state.cpp"
