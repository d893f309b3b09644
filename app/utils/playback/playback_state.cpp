/*
 * Plays one class and keeps its time-limited address fresh. componentComplete() starts it: a
 * YouTube address is left to a site player steered through siteCommand and reported back through
 * the noteSite calls, a direct address goes straight to the controller, and otherwise
 * fetchPlaybackUrl() obtains one. First loads, retries, renewals and re-mints after a refusal go
 * through that one coroutine, and a newer call cancels the token of the older. m_urlState decides
 * whether a call counts as a renewal, m_renewalTimer is the single slot for delayed fetches, and
 * reports from the controller arrive in handleNativeMethodCall().
 */
#include "utils/playback/playback_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/async/awaitable_value.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/player_warmup/player_warmup.h"
#include "utils/playback/youtube_links.h"

#include <cmath>

namespace playback_state_impl {

const QString kUnableToPlay = QStringLiteral("Unable to play this class right now.");
const QString kNoConnection = QStringLiteral("Check internet connection");
// Refusals of the media server without playback in between: re-mint at once,
// then after 5 s and 10 s; the next one shows the error view.
constexpr int kMaxRefusedRemints = 3;
constexpr qint64 kRefusalBackoffMs = 5000;

// Turns a clock callback into something to co_await. The callback sets its own copy of done, which
// works because copies share one state.
QCoro::Task<> waitOn(Clock *clock, qint64 ms, QObject *context)
{
    AwaitableValue<void> done;
    clock->callLater(ms, context, [done]() mutable { done.set(); });
    co_await done;
}

} // namespace playback_state_impl

AppropriateVideoPlayerState::AppropriateVideoPlayerState(QObject *parent)
    : QObject(parent), m_clock(&Clock::system())
{
}

// The order matters: pause() still needs the controller, for the last position and the pause
// itself; then the timer and the request are ended. The controller is deleted here, not left to
// the QObject parent, because its callback uses this object's members, which are gone by the time
// the base class deletes its children.
AppropriateVideoPlayerState::~AppropriateVideoPlayerState()
{
    if (m_started) pause();
    if (m_renewalTimer) m_clock->cancel(*m_renewalTimer);
    if (m_token) m_token->cancel(QStringLiteral("player closed"));
    if (m_controller) {
        m_controller->dispose();
        delete m_controller.data();
    }
}

void AppropriateVideoPlayerState::setVideoUrlArgument(const QString &url)
{
    // The address decides the player once; later changes are not acted upon.
    if (m_started) return;
    m_videoUrl = url;
    emit videoUrlChanged();
}

void AppropriateVideoPlayerState::setPortrait(bool portrait)
{
    if (m_isPortrait == portrait) return;
    LoggingManager::logDebug(QStringLiteral("player arguments changed: portrait %1 -> %2").arg(m_isPortrait).arg(portrait));
    m_isPortrait = portrait;
    emit portraitChanged();
    if (m_controller)
        m_controller->invokeMethod(QStringLiteral("onOrientationChanged"), {{QStringLiteral("isLandscape"), !portrait}});
}

QString AppropriateVideoPlayerState::youtubeIdText() const
{
    return AppropriateVideoPlayer::youtubeId(m_videoUrl).value_or(QString());
}

QString AppropriateVideoPlayerState::urlStateText() const
{
    switch (m_urlState) {
    case UrlState::loading: return QStringLiteral("loading");
    case UrlState::ready: return QStringLiteral("ready");
    case UrlState::error: return QStringLiteral("error");
    }
    return {};
}

// Reads the address once to settle which of three ways the class is played; from m_started on,
// setVideoUrlArgument() ignores new addresses. A YouTube class gets no controller and makes no
// request.
void AppropriateVideoPlayerState::componentComplete()
{
    m_started = true;
    m_startTime = m_clock->now();
    m_isYoutube = AppropriateVideoPlayer::isYoutubeUrl(m_videoUrl);
    if (m_isYoutube) emit kindChanged();
    placeIn(this);
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
            &AppropriateVideoPlayerState::onLifecycleChanged);
    if (m_isYoutube) return;
    if (m_isDirectUrl) {
        setUrlState(UrlState::ready);
        ensureController();
        return;
    }
    fetchPlaybackUrl();
}

bool AppropriateVideoPlayerState::hasContentAhead() const
{
    return !m_isYoutube && m_urlState == UrlState::ready && m_hasContentAhead;
}

void AppropriateVideoPlayerState::setUrlState(UrlState state)
{
    m_urlState = state;
    if (state != UrlState::error) {
        m_errorMessage.clear();
        m_errorStatus.reset();
    }
    emit urlStateChanged();
    emit hasContentAheadChanged();
    emit cannotPlayChanged();
}

void AppropriateVideoPlayerState::setPlaybackError(std::optional<int> status, const QString &message)
{
    m_urlState = UrlState::error;
    m_errorMessage = message;
    m_errorStatus = status;
    emit urlStateChanged();
    emit hasContentAheadChanged();
    emit cannotPlayChanged();
    emit playbackError(status.value_or(0), message);
}

QCoro::Task<> AppropriateVideoPlayerState::refreshPlaybackUrl()
{
    if (m_isYoutube) co_return;
    co_await fetchPlaybackUrl();
}

QCoro::Task<> AppropriateVideoPlayerState::fetchPlaybackUrl()
{
    using namespace playback_state_impl;
    if (m_classId.isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("class playback requested without a class id"));
        setPlaybackError(std::nullopt, kUnableToPlay);
        co_return;
    }
    // An address that is already ready makes this a renewal: the player goes on with the old one
    // while the new one is on its way, and a failure is handled apart below. Otherwise it is a
    // first load or a retry, whose failure shows the error view.
    const bool renewal = m_urlState == UrlState::ready;
    // One request at a time may deliver. The local token is the one this call checks after its
    // wait, so a newer call that replaces m_token leaves this one to end quietly.
    if (m_token) m_token->cancel(QStringLiteral("replaced by a newer playback request"));
    CancelToken token;
    m_token = token;
    std::optional<PrefetchedPlayback> prefetched;
    // Taken for a first load or a retry, where it can save a round trip; a renewal needs an
    // address newer than the one in use.
    if (!renewal) prefetched = CourseRepository::getInstance().takePrefetchedPlaybackUrl(m_classId);

    const auto minted = co_await settle(this, mintPlaybackUrl(token, prefetched));
    // The wait may outlast this object, so ownerGone is tested before a member is touched.
    if (minted.ownerGone || token.isCancelled()) co_return;
    std::exception_ptr failure = minted.failure;
    if (!failure) {
        try {
            const PlaybackData &data = *minted.value;
            // A prefetched address has been ageing since it was fetched, so its stamp is that
            // moment, not now; the lifetime is the span from the stamp to m_expiresAt.
            m_stamp = prefetched ? prefetched->fetchedAt : m_clock->now();
            m_expiresAt = data.expiresAt;
            m_videoUrl = data.url;
            if (!renewal) PlayerWarmup::preconnect(m_classId, m_videoUrl);
            setUrlState(UrlState::ready);
            if (renewal) swapUrl(m_videoUrl);
            else ensureController();
            scheduleRenewal();
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failures::isPageLeft(failure)) co_return;
    std::optional<int> status;
    QString message = kUnableToPlay;
    QString kind = QStringLiteral("-");
    // Rethrown to sort it by type: an API error gives status and message; a transport error, bare
    // or as the cause of an API error, gives the kind for the log. A cancelled transport ends the
    // call silently. Other types keep the defaults.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        status = e.statusCode();
        message = e.message();
        if (e.cause()) {
            try {
                std::rethrow_exception(e.cause());
            } catch (const TransportError &t) {
                if (t.kind() == TransportErrorKind::cancel) co_return;
                kind = transportErrorKindName(t.kind());
            } catch (...) {
            }
        }
    } catch (const TransportError &t) {
        if (t.kind() == TransportErrorKind::cancel) co_return;
        kind = transportErrorKindName(t.kind());
    } catch (...) {
    }
    LoggingManager::logError(QStringLiteral("playback mint failed status=%1 type=%2 renewal=%3")
                                 .arg(status ? QString::number(*status) : QStringLiteral("-"), kind,
                                      renewal ? QStringLiteral("true") : QStringLiteral("false")),
                             failure);
    // The old address is still in use, so a failed renewal is normally tried again after 30 s
    // instead of stopping playback.
    if (renewal && m_urlState == UrlState::ready) {
        // After a refusal of the media server the current address plays no
        // more: a refused re-mint counts as another refusal, so the asking
        // is bounded and ends in the error view.
        if (m_forbiddenStrikes > 0) onForbidden();
        else startTimer(30000);
        co_return;
    }
    setPlaybackError(status, message.isEmpty() ? kUnableToPlay : message);
    // 425 stands for a recording that is not ready yet: the error view is up, and a new request
    // goes out after 20 s. A missing status does not compare equal.
    if (status == 425) startTimer(20000);
}

// Tries up to three times, waiting 1 s and then 2 s. An API error with no status, or with one of
// 500 and above, is retried; a 404, or an exception of another type, goes straight to the caller.
// The prefetched answer stands in for the first attempt alone.
QCoro::Task<PlaybackData> AppropriateVideoPlayerState::mintPlaybackUrl(CancelToken token,
                                                                        std::optional<PrefetchedPlayback> prefetched)
{
    for (int attempt = 0;; ++attempt) {
        std::exception_ptr failure;
        try {
            if (attempt == 0 && prefetched) co_return co_await prefetched->pending;
            co_return co_await CourseRepository::getInstance().getPlaybackUrl(m_classId, token);
        } catch (const ApiStatusException &e) {
            // A closed player cancels its token as it goes: the answer may
            // come after it, and nothing of it may be touched then.
            if (token.isCancelled()) throw;
            const bool transient = !e.statusCode() || *e.statusCode() >= 500;
            if (!transient || attempt >= 2) throw;
            failure = std::current_exception();
        }
        // The wait sits after the catch block because co_await is not allowed inside a handler;
        // the failure is carried over in the pointer.
        const int wait = attempt + 1;
        LoggingManager::logWarning(QStringLiteral("playback mint attempt %1 failed, retrying: ").arg(wait)
                                   + LoggingManager::describe(failure));
        const auto waited = co_await settle(this, playback_state_impl::waitOn(m_clock, wait * 1000, this));
        if (waited.ownerGone || token.isCancelled()) std::rethrow_exception(failure);
    }
}

void AppropriateVideoPlayerState::startTimer(qint64 ms)
{
    if (m_renewalTimer) m_clock->cancel(*m_renewalTimer);
    m_renewalTimer = m_clock->callLater(ms, this, [this] {
        // Emptied first, because a filled m_renewalTimer means a timer still to come: setInTree()
        // reads it that way.
        m_renewalTimer.reset();
        if (!m_inTree) return;
        // A covered player renews when it is uncovered.
        if (m_covered && m_urlState == UrlState::ready) return;
        fetchPlaybackUrl();
    });
}

// Arms the renewal with 80% of the address's lifetime, counted in seconds: 300 gives 240. For
// short ones a floor of 5 s applies, capped at the lifetime itself: 6 gives 5, 4 gives 4. Without
// a stamp or an expiry no renewal is planned, and the previous timer is gone in either case.
void AppropriateVideoPlayerState::scheduleRenewal()
{
    if (m_renewalTimer) {
        m_clock->cancel(*m_renewalTimer);
        m_renewalTimer.reset();
    }
    // Planned again when the element is back in a window.
    if (!m_inTree) return;
    if (!m_stamp || m_expiresAt <= 0) return;
    const qint64 lifetime = m_expiresAt - m_stamp->toSecsSinceEpoch();
    if (lifetime <= 0) return;
    // Very short lifetimes renew when they end rather than hammering the service.
    const qint64 delay = std::min(lifetime, std::max<qint64>(5, qint64(std::floor(0.8 * double(lifetime)))));
    startTimer(delay * 1000);
}

// Catches up on a renewal that was skipped while the player was covered or out of a window. With a
// lifetime of 300 s, an age of 239 s arms the timer again and 240 s fetches at once.
void AppropriateVideoPlayerState::renewIfStampIsStale()
{
    if (m_isYoutube || m_isDirectUrl || m_urlState != UrlState::ready || !m_stamp || m_expiresAt <= 0) return;
    const qint64 lifetime = m_expiresAt - m_stamp->toSecsSinceEpoch();
    if (lifetime <= 0) return;
    const qint64 elapsed = m_stamp->secsTo(m_clock->now());
    if (elapsed < qint64(std::floor(0.8 * double(lifetime)))) scheduleRenewal();
    else fetchPlaybackUrl();
}

// Creates the controller on first use and keeps it for later addresses. A failure to create it
// ends in the error view, with m_controller still null so that a Retry tries again.
void AppropriateVideoPlayerState::ensureController()
{
    if (m_controller) {
        // A Retry after the error view: the new address plays on from where
        // the student was, not from the element's first start position.
        loadUrl(m_position > 0 ? m_position : m_initialPositionMs);
        return;
    }
    try {
        m_controller = new DesktopVideoController(
            [this](const QString &method, const QVariantMap &arguments) {
                return handleNativeMethodCall(method, arguments);
            },
            this);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("the media player could not be created"), std::current_exception());
        setPlaybackError(std::nullopt, playback_state_impl::kUnableToPlay);
        return;
    }
    connect(m_controller, &DesktopVideoController::errorTextChanged, this, &AppropriateVideoPlayerState::cannotPlayChanged);
    // A live class may be opened before its teacher starts: the player waits for the air.
    m_controller->setLiveClass(m_isLive);
    emit controllerChanged();
    loadUrl(m_initialPositionMs);
}

// A negative start is passed as a null value, while 0 is passed as a position. A failure is logged
// and recorded but leaves m_urlState as it is.
void AppropriateVideoPlayerState::loadUrl(qint64 startAtMs)
{
    if (!m_controller) return;
    try {
        m_controller->invokeMethod(QStringLiteral("loadUrl"),
                                   {{QStringLiteral("url"), m_videoUrl},
                                    {QStringLiteral("startAt"), startAtMs >= 0 ? QVariant(startAtMs) : QVariant()}});
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Failed to load URL: ") + LoggingManager::describe(std::current_exception()));
        CrashReporter::recordError(std::current_exception(), QString(), QStringLiteral("Failed to load URL"));
    }
}

// Gives the running player a new address without a reload; addressSwapped follows just when that
// went through. If the call throws, the address is loaded afresh at the last known position.
// loadUrl() reads m_videoUrl, which the caller has already set.
void AppropriateVideoPlayerState::swapUrl(const QString &url)
{
    if (!m_controller) {
        ensureController();
        return;
    }
    try {
        m_controller->invokeMethod(QStringLiteral("updateUrl"), {{QStringLiteral("url"), url}});
        emit addressSwapped();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("updateUrl failed, falling back to a reload"), std::current_exception());
        loadUrl(m_position > 0 ? m_position : m_initialPositionMs);
    }
}

void AppropriateVideoPlayerState::seekTo(qint64 positionMs)
{
    if (m_isYoutube) {
        // The site player is told whole seconds: 12700 ms becomes 12, and a negative position
        // becomes 0. The controller takes milliseconds as given.
        emit siteCommand(QStringLiteral("seekTo"), std::max<qint64>(0, positionMs) / 1000);
        return;
    }
    if (!m_controller) return;
    try {
        m_controller->invokeMethod(QStringLiteral("seekTo"), {{QStringLiteral("positionMs"), positionMs}});
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Failed to send seekTo command: ")
                                   + LoggingManager::describe(std::current_exception()));
    }
}

// In whole seconds. The site's position is rounded up (12.2 gives 13) and the controller's down
// (12900 ms gives 12); with a site player there is no answer before its first report.
std::optional<int> AppropriateVideoPlayerState::currentPosition() const
{
    if (m_isYoutube) {
        if (!m_sitePosition) return std::nullopt;
        return int(std::ceil(*m_sitePosition));
    }
    return int(m_position / 1000);
}

void AppropriateVideoPlayerState::noteSitePlaying(bool playing)
{
    if (!m_isYoutube) return;
    if (playing != m_isPlaying) {
        m_isPlaying = playing;
        emit playingChanged();
    }
    notePlaying(playing);
}

void AppropriateVideoPlayerState::noteSitePosition(double seconds)
{
    if (!m_isYoutube || seconds < 0) return;
    m_sitePosition = seconds;
}

void AppropriateVideoPlayerState::noteSiteFailure(bool unreachable)
{
    using namespace playback_state_impl;
    if (!m_isYoutube || m_urlState == UrlState::error) return;
    LoggingManager::logWarning(unreachable ? QStringLiteral("the site player could not be fetched for ") + m_classId
                                           : QStringLiteral("the site player declined the video of ") + m_classId);
    if (m_isPlaying) {
        m_isPlaying = false;
        emit playingChanged();
    }
    notePlaying(false);
    setPlaybackError(std::nullopt, unreachable ? kNoConnection : kUnableToPlay);
}

int AppropriateVideoPlayerState::currentPositionSeconds() const { return currentPosition().value_or(-1); }

QByteArray AppropriateVideoPlayerState::takeScreenshot()
{
    if (m_isYoutube || !m_controller) return {};
    try {
        return m_controller->invokeMethod(QStringLiteral("screenshot")).toByteArray();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Failed to take screenshot: ")
                                   + LoggingManager::describe(std::current_exception()));
        return {};
    }
}

void AppropriateVideoPlayerState::pause()
{
    // The pause is told where playback stands now: the controller's state
    // events come at most once a second, and later when the event loop is busy.
    if (m_controller && !m_isYoutube && m_controller->position() > 0)
        m_position = qint64(m_controller->position() * 1000);
    // Comes after the position is refreshed, because paused goes out from here and a listener may
    // ask for currentPosition(). A controller position of 0 has not overwritten a known one.
    notePlaying(false);
    if (m_isYoutube) emit siteCommand(QStringLiteral("pause"), 0);
    if (m_controller) {
        try {
            m_controller->invokeMethod(QStringLiteral("pause"));
        } catch (...) {
            LoggingManager::logWarning(QStringLiteral("Failed to send pause command: ")
                                       + LoggingManager::describe(std::current_exception()));
        }
    }
    if (m_isPlaying) {
        m_isPlaying = false;
        emit playingChanged();
    }
}

void AppropriateVideoPlayerState::play()
{
    if (m_isYoutube) emit siteCommand(QStringLiteral("play"), 0);
    if (m_controller) {
        try {
            m_controller->invokeMethod(QStringLiteral("play"));
        } catch (...) {
            LoggingManager::logWarning(QStringLiteral("Failed to send play command: ")
                                       + LoggingManager::describe(std::current_exception()));
        }
    }
    // Set without waiting for the player to confirm; started is not emitted here but when a report
    // reaches notePlaying().
    if (!m_isPlaying) {
        m_isPlaying = true;
        emit playingChanged();
    }
}

void AppropriateVideoPlayerState::retry()
{
    // A retry by hand starts the count of refusals afresh. Loading must be set before
    // fetchPlaybackUrl(), which would take a ready state for a renewal.
    m_forbiddenStrikes = 0;
    setUrlState(UrlState::loading);
    // The element starts a new site player once the error is cleared.
    if (m_isYoutube) {
        if (!m_isPlaying) {
            m_isPlaying = true;
            emit playingChanged();
        }
        return;
    }
    fetchPlaybackUrl();
}

void AppropriateVideoPlayerState::notePlaying(bool playing)
{
    // Changes are signalled, not repeats, so pause() followed by the player's own report gives one
    // paused.
    if (m_lastNotedPlaying && !playing) emit paused();
    if (!m_lastNotedPlaying && playing) emit started();
    m_lastNotedPlaying = playing;
}

void AppropriateVideoPlayerState::setHasContentAhead(bool ahead)
{
    const bool was = m_hasContentAhead;
    m_hasContentAhead = ahead;
    if (was && !ahead) emit caughtUp();
    if (was != ahead) emit hasContentAheadChanged();
}

void AppropriateVideoPlayerState::trackPlaybackProgress(qint64 positionMs, qint64 durationMs, bool playing)
{
    // Each event is sent once in the life of this object. Completion is 95% of a known duration:
    // 3420000 ms of 3600000. The time reported runs from componentComplete(), pauses included.
    if (!m_watchSent && playing) {
        m_watchSent = true;
        AppEvents::watchVideo(m_courseId, m_classId);
    }
    if (!m_completionSent && durationMs > 0 && double(positionMs) >= 0.95 * double(durationMs)) {
        m_completionSent = true;
        AppEvents::videoCompleted(m_classId, m_courseId, m_startTime.secsTo(m_clock->now()));
    }
}

// The single entry for callbacks from the controller, told apart by name; unknown names do
// nothing. An invalid value is the answer except for a refusal that is handled here.
QVariant AppropriateVideoPlayerState::handleNativeMethodCall(const QString &method, const QVariantMap &arguments)
{
    if (method == QLatin1String("onFullscreen")) {
        emit toggleFullscreen(m_isPortrait);
    } else if (method == QLatin1String("onFullscreenChanged")) {
        m_surfaceFullscreen = arguments.value(QStringLiteral("isFullscreen")).toBool();
    } else if (method == QLatin1String("onPlaybackStateUpdate")) {
        m_position = arguments.value(QStringLiteral("position")).toLongLong();
        m_duration = arguments.value(QStringLiteral("duration")).toLongLong();
        const bool playing = arguments.value(QStringLiteral("isPlaying")).toBool();
        if (playing != m_isPlaying) {
            m_isPlaying = playing;
            emit playingChanged();
        }
        notePlaying(playing);
        // Playback moving on again means the last refusal was mended.
        if (m_forbiddenStrikes > 0 && playing && m_position >= m_positionAtStrike + 3000) m_forbiddenStrikes = 0;
        std::optional<qint64> ahead;
        if (arguments.contains(QStringLiteral("liveEdgeOffset")))
            ahead = arguments.value(QStringLiteral("liveEdgeOffset")).toLongLong();
        else if (m_duration >= 1)
            ahead = m_duration - m_position;
        // More than 5 s must remain: at 594000 of 600000 ms there is content ahead, at 595000
        // there is not.
        setHasContentAhead(!arguments.value(QStringLiteral("ended")).toBool() && ahead && *ahead > 5000);
        trackPlaybackProgress(m_position, m_duration, playing);
    } else if (method == QLatin1String("onError")) {
        const QVariant code = arguments.value(QStringLiteral("httpStatusCode"));
        LoggingManager::logWarning(QStringLiteral("Native Player Error: %1 (Cause: %2) httpStatusCode: %3")
                                       .arg(arguments.value(QStringLiteral("errorMessage"), QStringLiteral("Unknown Error")).toString(),
                                            arguments.value(QStringLiteral("cause"), QStringLiteral("No specific cause")).toString(),
                                            code.isValid() && !code.isNull() ? code.toString() : QStringLiteral("null")));
        if (code.isValid() && !code.isNull() && code.toInt() == 403 && !m_isYoutube && !m_isDirectUrl) {
            onForbidden();
            // A fresh address mends it, or the error view says why: the
            // player's own overlay stays out of it.
            return true;
        }
        setHasContentAhead(false);
    }
    return QVariant();
}

// Answers a refused address by asking for a new one, at most three times in a row. It is reached
// from a 403 of the player and from a failed re-mint, and m_forbiddenStrikes carries the count
// between them.
void AppropriateVideoPlayerState::onForbidden()
{
    using namespace playback_state_impl;
    if (m_urlState != UrlState::ready) return;
    if (m_forbiddenStrikes >= kMaxRefusedRemints) {
        // Fresh addresses keep being refused: stop asking and let the student retry.
        LoggingManager::logError(QStringLiteral("playback refused %1 times after fresh addresses, giving up")
                                     .arg(m_forbiddenStrikes));
        if (m_renewalTimer) m_clock->cancel(*m_renewalTimer);
        m_renewalTimer.reset();
        if (m_token) m_token->cancel(QStringLiteral("playback refused"));
        // Where the student was is kept for Retry: the refused addresses
        // brought no state reports of their own.
        pause();
        setPlaybackError(403, kUnableToPlay);
        return;
    }
    // Strikes 0, 1 and 2 give 0, 5000 and 10000 ms: the shift doubles the base from the second
    // wait on.
    const qint64 delay = m_forbiddenStrikes == 0 ? 0 : kRefusalBackoffMs << (m_forbiddenStrikes - 1);
    ++m_forbiddenStrikes;
    // Playback must get 3 s beyond this point before the strikes are cleared: from 60000 ms, at
    // 63000.
    m_positionAtStrike = m_position;
    // The refused address's own renewal is moot: the re-mint stands for it,
    // and a renewal falling due while the re-mint is on its way would cancel
    // it and ask again.
    if (delay == 0) {
        if (m_renewalTimer) m_clock->cancel(*m_renewalTimer);
        m_renewalTimer.reset();
        fetchPlaybackUrl();
    } else {
        startTimer(delay);
    }
}

// Stops the timer while the element is in no window and makes up for it on return: a ready address
// is checked for age, and a pending wait after status 425 is turned into an immediate request.
void AppropriateVideoPlayerState::setInTree(bool inTree)
{
    if (m_inTree == inTree) return;
    m_inTree = inTree;
    emit inTreeChanged();
    if (!inTree) {
        // Whatever timer was running (renewal, the 30 s after a failed
        // renewal, the 20 s of a recording not ready) waits for the return.
        m_wasOutOfTree = m_renewalTimer.has_value();
        if (m_renewalTimer) m_clock->cancel(*m_renewalTimer);
        m_renewalTimer.reset();
        return;
    }
    if (!m_started || m_isYoutube || m_isDirectUrl) return;
    if (m_urlState == UrlState::ready) {
        renewIfStampIsStale();
    } else if (std::exchange(m_wasOutOfTree, false) && m_urlState == UrlState::error && m_errorStatus == 425) {
        fetchPlaybackUrl();
    }
}

void AppropriateVideoPlayerState::onCovered()
{
    // A surface entering its own full screen reports that first.
    if (m_coverCheck) m_clock->cancel(*m_coverCheck);
    // The 10 ms leave time for onFullscreenChanged to set m_surfaceFullscreen; in that case the
    // class is told to play instead of pausing.
    m_coverCheck = m_clock->callLater(10, this, [this] {
        m_coverCheck.reset();
        if (m_surfaceFullscreen) {
            play();
            return;
        }
        m_covered = true;
        // Must be read before pause(), which clears m_isPlaying.
        m_resumeAfterPause = m_isPlaying;
        // The page decides from here; a hidden window's pause is spent.
        m_pausedByLifecycle = false;
        pause();
    });
}

void AppropriateVideoPlayerState::onTabShown(bool afterPageClosed)
{
    if (afterPageClosed) pageUncovered();
}

void AppropriateVideoPlayerState::pageUncovered()
{
    // A page gone before its pause was due never paused the class.
    if (m_coverCheck) m_clock->cancel(*m_coverCheck);
    m_coverCheck.reset();
    // With a ready address the renewal timer does nothing while covered and is not armed again, so
    // the age check below makes up for it.
    m_covered = false;
    renewIfStampIsStale();
    // Spent here: a pause the student makes later is theirs, and the window
    // coming back to the front must not undo it.
    if (std::exchange(m_resumeAfterPause, false)) play();
}

void AppropriateVideoPlayerState::onLifecycleChanged(AppLifecycle::State state)
{
    // A page over the player decides when it is shown again.
    if (m_covered) return;
    // On the desktop an inactive application only has its focus elsewhere
    // (notes in another window): the class keeps playing.
    if (state == AppLifecycle::State::inactive || state == AppLifecycle::State::detached) return;
    if (state == AppLifecycle::State::resumed) {
        renewIfStampIsStale();
        if (m_resumeAfterPause) play();
        m_pausedByLifecycle = false;
        m_resumeAfterPause = false;
        return;
    }
    // Several states may pass before resumed; the first one alone records whether the class was
    // playing, since pause() has made m_isPlaying false by the second.
    if (!m_pausedByLifecycle) {
        m_pausedByLifecycle = true;
        m_resumeAfterPause = m_isPlaying;
    }
    pause();
}

#include "moc_playback_state.cpp"
