#include "screens/shorts/shorts_youtube_player_state.h"

#include "utils/playback/youtube_links.h"

#include <QVariantList>
#include <cmath>

ShortsYoutubePlayerState::ShortsYoutubePlayerState(QObject *parent) : QObject(parent) {}

ShortsYoutubePlayerState::~ShortsYoutubePlayerState() { dispose(); }

bool ShortsYoutubePlayerState::handles(const QString &url)
{
    return !url.isEmpty() && AppropriateVideoPlayer::youtubeId(url).has_value();
}

void ShortsYoutubePlayerState::componentComplete()
{
    m_complete = true;
    m_wantsPlay = m_active;
    placeIn(this);
    initController();
}

void ShortsYoutubePlayerState::initController()
{
    m_videoId = AppropriateVideoPlayer::youtubeId(m_url).value_or(QString());
    m_autoplayAtStart = m_wantsPlay && !m_covered;
    m_time.reset();
    emit urlChanged();
}

void ShortsYoutubePlayerState::setUrl(const QString &url)
{
    if (url == m_url) return;
    m_url = url;
    if (!m_complete) {
        emit urlChanged();
        return;
    }
    if (m_startedSeen) {
        m_startedSeen = false;
        emit startedSeenChanged();
    }
    m_wantsPlay = m_active;
    initController();
}

void ShortsYoutubePlayerState::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    if (!m_complete) m_wantsPlay = active;
    emit activeChanged();
}

void ShortsYoutubePlayerState::setMuted(bool muted)
{
    if (muted == m_muted) return;
    m_muted = muted;
    send(muted ? "mute" : "unMute");
    emit mutedChanged();
}

void ShortsYoutubePlayerState::send(const char *name)
{
    // Without a video id there is no player: every operation does nothing.
    if (!m_videoId.isEmpty()) emit command(QString::fromLatin1(name));
}

void ShortsYoutubePlayerState::play()
{
    m_wantsPlay = true;
    if (!m_covered) send("play");
}

void ShortsYoutubePlayerState::pause()
{
    m_wantsPlay = false;
    send("pause");
}

void ShortsYoutubePlayerState::onSiteState(int state)
{
    if (m_videoId.isEmpty()) return;
    const bool allowed = m_wantsPlay && !m_covered;
    switch (state) {
    case Playing:
        if (!m_startedSeen) {
            m_startedSeen = true;
            emit startedSeenChanged();
            emit started();
        }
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
    const auto ms = [](double s) { return qint64(std::llround(std::max(0.0, s) * 1000.0)); };
    m_time = std::pair{ms(durationSeconds), ms(currentSeconds)};
}

QVariant ShortsYoutubePlayerState::progress() const
{
    if (m_videoId.isEmpty() || !m_startedSeen || !m_time) return QVariant();
    return QVariantList{m_time->first, m_time->second};
}

void ShortsYoutubePlayerState::setCovered(bool covered)
{
    if (covered == m_covered) return;
    m_covered = covered;
    emit coveredChanged();
}

void ShortsYoutubePlayerState::onCovered()
{
    setCovered(true);
    send("pause");
}

void ShortsYoutubePlayerState::onUncovered()
{
    TabOnScreen::onUncovered();
    if (!m_covered) return;
    setCovered(false);
    if (m_wantsPlay) send("play");
}
