/*
 * Plays one clip in a loop through a DesktopVideoController and reports its state through
 * changed() and an error callback. The constructor builds the controller only for an accepted
 * address; load() then opens the clip, and onLoaded() marks it initialized. Until that moment
 * play() and pause() record a wish in m_startWhenLoaded. A refused address or a controller that
 * could not be built is reported when load() is called, not during construction.
 */
#include "screens/shorts/shorts_playback.h"

#include "network/http_client.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/desktop_video_controller.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<ShortsPlayback> ShortsPlayback::forUrl(const QUrl &url)
{
    return std::unique_ptr<ShortsPlayback>(new ShortsPlayback(url));
}

bool ShortsPlayback::acceptedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    // Plain http is accepted only from this machine itself; other hosts need https.
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

ShortsPlayback::ShortsPlayback(const QUrl &url) : m_url(url)
{
    if (!acceptedAddress(url)) {
        m_refused = true;
        return;
    }
    try {
        // The controller's own events (errors, state) arrive through this handler.
        m_controller = std::make_unique<DesktopVideoController>([this](const QString &method, const QVariantMap &arguments) {
            // An error can arrive here and through onControllerUpdate(); m_error lets only the
            // first one be reported.
            if (method == QLatin1String("onError") && !m_error)
                fail(QStringLiteral("ShortsPlayback error: ") + arguments.value(QStringLiteral("errorMessage")).toString());
            return QVariant();
        });
    } catch (const std::exception &) {
        // With no controller the object stays usable: load() reports the failure and the other
        // calls do nothing.
        m_controller.reset();
        return;
    }
    DesktopVideoController *c = m_controller.get();
    for (auto signal : {&DesktopVideoController::playingChanged, &DesktopVideoController::bufferingChanged,
                        &DesktopVideoController::aspectRatioChanged, &DesktopVideoController::errorTextChanged})
        connect(c, signal, this, &ShortsPlayback::onControllerUpdate);
    // Pinned as soon as the pictures are known, before the engine decodes
    // one: the clip then starts on the pinned picture rather than switch.
    connect(c, &DesktopVideoController::qualitiesChanged, this, &ShortsPlayback::pinQuality);
    connect(c, &DesktopVideoController::loaded, this, &ShortsPlayback::onLoaded);
}

ShortsPlayback::~ShortsPlayback() { dispose(); }

// Picks the highest ranked track no taller than 720, else the lowest ranked one. Bitrates of 1, 2
// and 5 million at heights 360, 720 and 1080 give the 720 track; with only 1080 and 1440 on offer,
// the one with the lower rank is taken. Fewer than two tracks leave nothing to choose. An unknown
// height counts as 0 and so passes the limit.
std::optional<int> ShortsPlayback::pinnedTrack(QList<Track> tracks)
{
    if (tracks.size() < 2) return std::nullopt;
    const auto rank = [](const Track &t) {
        // Widened before multiplying, so that a large picture size cannot overflow int.
        return t.bitrate > 0 ? t.bitrate : qint64(std::max(0, t.width)) * qint64(std::max(0, t.height));
    };
    std::stable_sort(tracks.begin(), tracks.end(), [&](const Track &a, const Track &b) { return rank(a) < rank(b); });
    for (auto it = tracks.crbegin(); it != tracks.crend(); ++it)
        if (std::max(0, it->height) <= 720) return it->id;
    return tracks.first().id;
}

void ShortsPlayback::load(bool muted, bool autoplay)
{
    if (m_disposed) return;
    if (!m_controller) {
        fail(QStringLiteral("ShortsPlayback: load failed"));
        return;
    }
    m_startWhenLoaded = autoplay;
    m_controller->setLooping(true);
    // Opened playing when asked: the first picture then comes at once.
    m_controller->setVolume(muted ? 0 : 100);
    m_controller->invokeMethod(QStringLiteral("loadUrl"),
                               {{QStringLiteral("url"), m_url.toString(QUrl::FullyEncoded)},
                                {QStringLiteral("autoplay"), autoplay}});
}

void ShortsPlayback::onLoaded()
{
    // Further loaded signals are ignored, so they cannot restart a clip the student has paused.
    if (m_disposed || m_initialized) return;
    m_initialized = true;
    pinQuality();
    if (m_controller->aspectRatio() != m_aspect) {
        m_aspect = m_controller->aspectRatio();
        emit changed();
    }
    // Reads the wish as it stands now: a pause() during loading has cleared it, even if load()
    // asked for autoplay.
    if (m_startWhenLoaded) m_controller->invokeMethod(QStringLiteral("play"));
}

void ShortsPlayback::pinQuality()
{
    if (m_pinned || !m_controller) return;
    const QList<DesktopVideoController::VideoTrack> offered = m_controller->videoTracks();
    // An empty list leaves m_pinned false, so a later call tries again; the first list with tracks
    // settles the choice for good.
    if (offered.isEmpty()) return;
    m_pinned = true;
    QList<Track> tracks;
    for (const auto &t : offered) tracks.append({t.id, t.width, t.height, t.bitrate});
    if (const auto chosen = pinnedTrack(tracks)) m_controller->pinVideoTrack(*chosen);
}

void ShortsPlayback::play()
{
    // Before the video is loaded the wish waits for the end of loading.
    if (!m_initialized) m_startWhenLoaded = true;
    else if (m_controller) m_controller->invokeMethod(QStringLiteral("play"));
}

void ShortsPlayback::pause()
{
    // A video opened to start by itself is held as well.
    m_startWhenLoaded = false;
    if (m_controller) m_controller->invokeMethod(QStringLiteral("pause"));
}

void ShortsPlayback::setMuted(bool muted)
{
    if (m_controller) m_controller->setVolume(muted ? 0 : 100);
}

std::optional<std::pair<qint64, qint64>> ShortsPlayback::progress() const
{
    if (!m_initialized || !m_controller) return std::nullopt;
    // The controller counts in seconds: 7.5 becomes 7500 ms. The duration comes first in the pair.
    const auto ms = [](double seconds) { return qint64(std::llround(seconds * 1000.0)); };
    return std::pair{ms(m_controller->duration()), ms(m_controller->position())};
}

void ShortsPlayback::onControllerUpdate()
{
    if (m_disposed || !m_controller) return;
    if (m_controller->hasError() && !m_error) {
        fail(QStringLiteral("ShortsPlayback error: ") + m_controller->errorText());
        return;
    }
    m_playing = m_controller->isPlaying();
    m_buffering = m_controller->isBuffering();
    // Once the clip has played this stays true, through pauses and buffering.
    m_firstFrame = m_firstFrame || m_playing;
    // Before loading ends, an aspect ratio that is not yet known does not replace the stored one.
    if (m_initialized || m_controller->aspectRatio()) m_aspect = m_controller->aspectRatio();
    emit changed();
}

void ShortsPlayback::fail(const QString &logText)
{
    if (m_error) return;
    LoggingManager::logError(logText);
    // Set before the signal and the callback, so a failure raised from inside either returns at
    // once.
    m_error = true;
    emit changed();
    if (m_onError) m_onError();
}

void ShortsPlayback::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    if (m_controller) {
        // Disconnected first, so that signals sent while the controller shuts down no longer reach
        // this object.
        m_controller->disconnect(this);
        m_controller->dispose();
    }
}

#include "moc_shorts_playback.cpp"
