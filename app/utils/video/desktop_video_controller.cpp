#include "utils/video/desktop_video_controller.h"
#include "utils/video/mpv_sound.h"

#include <cstdlib>

#include "core/async/owned_task.h"
#include "utils/hls/hls_playlist_fetch.h"
#include "utils/hls/live_air.h"
#include "utils/logging/logging_manager.h"
#include "utils/video/decoder_messages.h"
#include "utils/video/video_render_slot.h"

#include <QBuffer>
#include <QTimeZone>
#include <QUrl>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSize>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <mpv/client.h>
#include <mpv/render.h>

namespace desktop_video_impl {

enum Observed : uint64_t {
    kTimePos = 1, kDuration, kCacheTime, kPause, kIdle, kEof, kTracks, kSpeed, kVolume, kCacheWait, kSeekable, kAspect, kSeeking
};
// The hook that runs between a source's opening and its first decoding.
constexpr uint64_t kPreloaded = 100;

const QRegularExpression &httpStatusPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(?:HTTP error|Server returned) ([45]\\d\\d)"));
    return pattern;
}

// Remote sources must not reach local files through a playlist's entries.
const char *const kRemoteProtocols = "udp,rtp,tcp,tls,data,http,https,crypto";
const char *const kLocalProtocols = "file,crypto,data";

void setLavfOptions(mpv_handle *mpv, bool localFile)
{
    QByteArray keys[2] = {"protocol_whitelist", "allowed_extensions"};
    QByteArray values[2] = {localFile ? kLocalProtocols : kRemoteProtocols, "ALL"};
    mpv_node entries[2];
    char *names[2];
    const int count = localFile ? 2 : 1; // downloaded copies keep their AES keys as local files
    for (int i = 0; i < count; ++i) {
        entries[i].format = MPV_FORMAT_STRING;
        entries[i].u.string = values[i].data();
        names[i] = keys[i].data();
    }
    mpv_node_list list{count, entries, names};
    mpv_node node;
    node.format = MPV_FORMAT_NODE_MAP;
    node.u.list = &list;
    mpv_set_property(mpv, "demuxer-lavf-o", MPV_FORMAT_NODE, &node);
}

const mpv_node *member(const mpv_node &map, const char *name)
{
    if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], name) == 0) return &map.u.list->values[i];
    return nullptr;
}

qint64 intOf(const mpv_node *node)
{
    if (!node) return 0;
    if (node->format == MPV_FORMAT_INT64) return node->u.int64;
    if (node->format == MPV_FORMAT_DOUBLE) return qint64(node->u.double_);
    return 0;
}

QString textOf(const mpv_node *node)
{
    return node && node->format == MPV_FORMAT_STRING ? QString::fromUtf8(node->u.string) : QString();
}

qint64 ms(double seconds) { return qint64(std::floor(seconds * 1000.0)); }

Clock *defaultClock = nullptr;

// A streamed address is fetched over the web and nothing else: the engine
// would open any other text as a local file (a "file:" link, a bare path, a
// scheme it does not know) or through an outside protocol.
bool isWebAddress(const QString &source)
{
    const QUrl url(source);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace desktop_video_impl

DesktopVideoController::DesktopVideoController(EventHandler onEvent, QObject *parent)
    : QObject(parent), m_onEvent(std::move(onEvent)),
      m_clock(desktop_video_impl::defaultClock ? desktop_video_impl::defaultClock : &Clock::system()),
      m_openedAt(m_clock->now()),
      m_lastStateEvent(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
    using namespace desktop_video_impl;
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (!m_mpv) throw std::runtime_error("the media engine could not be created");
    mpv_set_option_string(m_mpv, "vo", "libmpv");
    mpv_set_option_string(m_mpv, "terminal", "no");
    mpv_set_option_string(m_mpv, "osc", "no");
    mpv_set_option_string(m_mpv, "osd-level", "0");
    mpv_set_option_string(m_mpv, "input-default-bindings", "no");
    mpv_set_option_string(m_mpv, "idle", "yes");
    mpv_set_option_string(m_mpv, "keep-open", "yes");
    // The engine's own pause at an end of file lands a moment after the end
    // is reported; a Retry in that moment had its "play" overtaken by it and
    // the reopened source sat paused. The end is known from eof-reached.
    mpv_set_option_string(m_mpv, "keep-open-pause", "no");
    mpv_set_option_string(m_mpv, "demuxer-max-bytes", "33554432");
    mpv_set_option_string(m_mpv, "demuxer-max-back-bytes", "33554432");
    mpv_set_option_string(m_mpv, "hwdec", "no");
    // A machine without a sound output plays the class silently on the null
    // output: the sound track stays in play as the clock the picture follows,
    // rather than being dropped with the picture left to keep time alone.
    mpv_set_option_string(m_mpv, "ao", mpv_sound::audioOutput().toUtf8().constData());
    mpv_set_option_string(m_mpv, "audio-fallback-to-null", "yes");
    // Only what the program asks: no user configuration or scripts, and no
    // site resolver that would fetch an outside program for a link.
    mpv_set_option_string(m_mpv, "config", "no");
    mpv_set_option_string(m_mpv, "load-scripts", "no");
    mpv_set_option_string(m_mpv, "ytdl", "no");
    if (mpv_initialize(m_mpv) < 0) {
        mpv_terminate_destroy(std::exchange(m_mpv, nullptr));
        throw std::runtime_error("the media engine could not be started");
    }
    mpv_request_log_messages(m_mpv, "warn");
    // A refusal of the media server is FFmpeg's message, which reaches every
    // player; a downloaded file has no server to refuse it.
    connect(&DecoderMessages::instance(), &DecoderMessages::message, this,
            [this](const QString &level, const QString &text) {
                if (!m_source || m_sourceIsLocal || m_disposed) return;
                if (m_startPending) keepRefusalWhileStarting(level, text);
                else onLog(level, text);
            });
    mpv_observe_property(m_mpv, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kCacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kIdle, "idle-active", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kEof, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kTracks, "track-list", MPV_FORMAT_NODE);
    mpv_observe_property(m_mpv, kSpeed, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kVolume, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kCacheWait, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kSeekable, "seekable", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kAspect, "video-params/aspect", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kSeeking, "seeking", MPV_FORMAT_FLAG);
    mpv_hook_add(m_mpv, kPreloaded, "on_preloaded", 0);
    // The engine draws only into a render context; without one it refuses
    // video altogether. The software one draws wherever the surface shows,
    // until an OpenGL picture takes the engine over.
    m_renderSlot = std::make_shared<VideoRenderSlot>(m_mpv, this, "onEngineFrame");
    m_frameDue = new QTimer(this);
    m_frameDue->setSingleShot(true);
    m_frameDue->setTimerType(Qt::PreciseTimer);
    connect(m_frameDue, &QTimer::timeout, this, &DesktopVideoController::frameReady);
    mpv_set_wakeup_callback(
        m_mpv,
        [](void *context) {
            QMetaObject::invokeMethod(static_cast<DesktopVideoController *>(context), "drainEvents",
                                      Qt::QueuedConnection);
        },
        this);
}

DesktopVideoController::~DesktopVideoController() { dispose(); }

void DesktopVideoController::setDefaultClock(Clock *clock) { desktop_video_impl::defaultClock = clock; }

void DesktopVideoController::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    m_wakeLock.release();
    if (m_firstPictureBound) m_clock->cancel(*std::exchange(m_firstPictureBound, std::nullopt));
    if (m_standstillWatch) m_clock->cancel(*std::exchange(m_standstillWatch, std::nullopt));
    stopAskingForAir();
    if (!m_mpv) return;
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    m_frameDue->stop();
    m_mpv = nullptr;
    // The slot owns the player: it goes now, or once an OpenGL picture has
    // freed its render context on the render thread.
    std::exchange(m_renderSlot, nullptr)->retire();
}

void DesktopVideoController::command(const QList<QByteArray> &args)
{
    if (!m_mpv) return;
    std::vector<const char *> argv;
    for (const QByteArray &arg : args) argv.push_back(arg.constData());
    argv.push_back(nullptr);
    mpv_command_async(m_mpv, 0, argv.data());
}

QVariant DesktopVideoController::invokeMethod(const QString &method, const QVariantMap &arguments)
{
    if (method == QLatin1String("loadUrl")) {
        const QVariant startAt = arguments.value(QStringLiteral("startAt"));
        std::optional<double> start;
        if (startAt.isValid() && !startAt.isNull() && startAt.toLongLong() >= 1) start = startAt.toLongLong() / 1000.0;
        // "autoplay": false opens the source paused (a clip made ready ahead).
        const QVariant autoplay = arguments.value(QStringLiteral("autoplay"));
        open(arguments.value(QStringLiteral("url")).toString(), start, !autoplay.isValid() || autoplay.toBool(), false);
    } else if (method == QLatin1String("loadFile")) {
        open(arguments.value(QStringLiteral("filePath")).toString(), std::nullopt, true, true);
    } else if (method == QLatin1String("updateUrl")) {
        // A source still starting (or waiting for data) when a renewed
        // address comes in plays on; one the student paused stays paused.
        open(arguments.value(QStringLiteral("url")).toString(), resumePosition(), !pauseAsked() && !m_eof, false);
    } else if (method == QLatin1String("play")) {
        setPaused(false);
    } else if (method == QLatin1String("pause")) {
        setPaused(true);
    } else if (method == QLatin1String("seekForward")) {
        seekBy(10);
    } else if (method == QLatin1String("seekBackward")) {
        seekBy(-10);
    } else if (method == QLatin1String("seekTo")) {
        double target = std::max<qint64>(0, arguments.value(QStringLiteral("positionMs")).toLongLong()) / 1000.0;
        if (m_duration > 0) target = std::min(target, m_duration);
        seekTo(target);
    } else if (method == QLatin1String("mute")) {
        setVolume(0);
    } else if (method == QLatin1String("unmute")) {
        setVolume(100);
    } else if (method == QLatin1String("screenshot")) {
        const QImage frame = currentFrame();
        if (frame.isNull()) return QVariant();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPEG");
        return bytes;
    } else if (method == QLatin1String("onOrientationChanged") || method == QLatin1String("toggleController")) {
        // Accepted: the desktop surface does not depend on the orientation.
    } else {
        throw MissingVideoMethod(method);
    }
    return QVariant();
}

void DesktopVideoController::open(const QString &source, std::optional<double> startSeconds, bool play,
                                  bool localFile)
{
    // A playing source reopened to play on (a renewed address, going live) is
    // no pause: the host would count the reload as one.
    m_reopenPlaying = play && m_playing;
    m_source = source;
    m_sourceIsLocal = localFile;
    m_start = startSeconds;
    m_openedAt = m_clock->now();
    m_qualityApplied = false;
    m_pinnedTrack.reset();
    m_reported403 = false;
    m_refusalTaken = false;
    ++m_openSerial;
    m_refusalWhileStarting.reset();
    m_pendingError.reset();
    m_stoppedAt.reset();
    stopAskingForAir();
    // A live class's playlist is asked first (an HLS address; its signed
    // form keeps the file name last): before its teacher starts it has no
    // segment, and the engine would give it up at once.
    const bool asksForAir = m_liveClass && !localFile && desktop_video_impl::isWebAddress(source)
        && QUrl(source).path().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive);
    // A class that waits goes on waiting through a fresh address or a retry
    // until the next answer says otherwise; the wait does not blink out.
    if (!asksForAir) setWaitingForAir(false);
    if (m_firstPictureBound) m_clock->cancel(*std::exchange(m_firstPictureBound, std::nullopt));
    m_eof = false;
    m_timeKnown = false;
    // Until the engine starts the new source, what it reports is about the old one.
    m_startPending = true;
    m_loadPending = true;
    updatePlaying();
    setErrorText(std::nullopt);
    setAtLiveEdge(true);
    if (!m_mpv) return;
    if (!localFile && !desktop_video_impl::isWebAddress(source)) {
        // Nothing of the engine's is asked: it stops whatever played before.
        m_startPending = false;
        m_loadPending = false;
        command({"stop"});
        emit sourceOpened();
        failSource(QStringLiteral("Not a web address of a video"));
        return;
    }
    desktop_video_impl::setLavfOptions(m_mpv, localFile);
    setPaused(!play);
    if (asksForAir) {
        CancelToken token;
        m_airAsk = token;
        setReadingAir(!m_reopenPlaying && !m_waitingForAir);
        awaitAir(m_openSerial, token);
    } else {
        startEngine();
    }
    emit sourceOpened();
}

void DesktopVideoController::startEngine()
{
    if (!m_mpv || !m_source) return;
    const QByteArray options = "start=" + (m_start ? QByteArray::number(*m_start, 'f', 3) : QByteArray("none"));
    command({"loadfile", m_source->toUtf8(), "replace", options});
    armFirstPictureBound();
}

QCoro::Task<> DesktopVideoController::awaitAir(quint64 serial, CancelToken token)
{
    const auto asked = co_await settle(this, hls::liveAir(hls::mediaNetwork(), QUrl(*m_source), token));
    if (asked.ownerGone || m_disposed || serial != m_openSerial || token.isCancelled()) co_return;
    setReadingAir(false);
    if (asked.failure && m_airInPart) {
        // The engine plays what was on the air, and meets any refusal itself.
        m_airAsk.reset();
        co_return;
    }
    if (asked.failure) {
        m_airAsk.reset();
        QString text = QStringLiteral("The live class could not be read");
        int status = 0;
        try {
            std::rethrow_exception(asked.failure);
        } catch (const hls::FetchFailure &failure) {
            if (failure.cancelled) co_return;
            text = failure.text;
            status = failure.status;
        } catch (...) {
        }
        LoggingManager::logWarning(QStringLiteral("DesktopVideoController: the live playlist failed: ") + text);
        // The engine has not opened it: the old source, if any, stops here.
        command({"stop"});
        m_startPending = false;
        m_loadPending = false;
        m_reopenPlaying = false;
        updatePlaying();
        // An expired or refused address is the host's to mend, as the
        // engine's own refusal is; a class that waits waits on through the
        // fresh address.
        if (status == 403) {
            emitError(QStringLiteral("HTTP error 403 Forbidden"));
            if (m_refusalTaken) co_return;
        }
        setWaitingForAir(false);
        failSource(text);
        co_return;
    }
    const hls::Air air = *asked.value;
    if (m_airInPart) {
        // Every rendition on the air at last: the class opens again at its
        // edge with all of them, the one the student chose among them. A
        // paused class is left where it stands until it plays.
        if (air == hls::Air::onAir && m_playing) {
            m_airAsk.reset();
            open(*m_source, std::nullopt, true, false);
            co_return;
        }
        askForAirLater(serial, token);
        co_return;
    }
    if (air != hls::Air::notYet) {
        setWaitingForAir(false);
        startEngine();
        if (air == hls::Air::onAir) {
            m_airAsk.reset();
            co_return;
        }
        // The engine leaves out the renditions not yet on the air for as
        // long as it plays: they are asked after on.
        m_airInPart = true;
        askForAirLater(serial, token);
        co_return;
    }
    if (!m_waitingForAir) {
        // What played before (an earlier address of the class) gives way to the wait.
        command({"stop"});
        m_reopenPlaying = false;
        updatePlaying();
        setWaitingForAir(true);
    }
    askForAirLater(serial, token);
}

void DesktopVideoController::askForAirLater(quint64 serial, const CancelToken &token)
{
    m_airPoll = m_clock->callLater(kAirPollMs, this, [this, serial, token] {
        m_airPoll.reset();
        if (m_disposed || serial != m_openSerial || token.isCancelled()) return;
        awaitAir(serial, token);
    });
}

void DesktopVideoController::stopAskingForAir()
{
    m_airInPart = false;
    if (m_airPoll) m_clock->cancel(*std::exchange(m_airPoll, std::nullopt));
    if (m_airAsk) std::exchange(m_airAsk, std::nullopt)->cancel(QStringLiteral("the source changed"));
    setReadingAir(false);
}

void DesktopVideoController::setReadingAir(bool reading)
{
    if (m_readingAir == reading) return;
    m_readingAir = reading;
    emit waitingForAirChanged();
}

void DesktopVideoController::setWaitingForAir(bool waiting)
{
    if (m_waitingForAir == waiting) return;
    m_waitingForAir = waiting;
    emit waitingForAirChanged();
}

void DesktopVideoController::armFirstPictureBound()
{
    if (m_firstPictureBound) m_clock->cancel(*m_firstPictureBound);
    // A source that opens and never plays (a stream whose segments never
    // come, a server that answers nothing) would leave a black box with a
    // spinner for as long as the engine waits on it.
    m_firstPictureBound = m_clock->callLater(kFirstPictureBoundMs, this, [this, serial = m_openSerial] {
        m_firstPictureBound.reset();
        if (m_disposed || serial != m_openSerial || m_timeKnown || m_errorText) return;
        LoggingManager::logWarning(QStringLiteral("DesktopVideoController: nothing played %1 s after the open")
                                       .arg(kFirstPictureBoundMs / 1000));
        command({"stop"});
        failSource(QStringLiteral("Nothing played in time"));
    });
}

void DesktopVideoController::failSource(const QString &text)
{
    if (m_disposed) return;
    m_reopenPlaying = false;
    m_pendingError = text;
    // From here a moving position means the engine went on to play after
    // all (a playlist's next entry): the overlay then hides.
    m_stoppedAt = m_timeKnown ? m_position : 0.0;
    updatePlaying();
    setErrorText(text);
}

void DesktopVideoController::reportUndrawnPicture()
{
    if (m_disposed || m_errorText || !m_source) return;
    LoggingManager::logWarning(QStringLiteral("DesktopVideoController: the picture could not be drawn at %1 s").arg(m_position));
    stopUnshowable(QStringLiteral("The picture could not be drawn"));
}

void DesktopVideoController::setPaused(bool paused, bool atOnce)
{
    if (m_mpv) mpv_set_property_string(m_mpv, "pause", paused ? "yes" : "no");
    // The engine reports the flag with its next events, and only when it
    // differs from the one it last reported: set back to that before the
    // events were read (a stop and its retry in one go), it reports nothing,
    // and a class that plays on would be said to be paused. Then, or when it
    // must hold now, it is taken as asked.
    if (!atOnce && paused != m_pauseReported) return;
    m_paused = paused;
    updatePlaying();
}

void DesktopVideoController::stopUnshowable(const QString &text)
{
    // Paused from now: the overlay must not stand over a player still said to play.
    setPaused(true, true);
    m_pendingError = text;
    // Paused, the position stands still: only Retry hides this overlay.
    m_stoppedAt.reset();
    setErrorText(m_pendingError);
    watchStandstill();
}

bool DesktopVideoController::timeShouldMove() const
{
    return m_playing && m_timeKnown && !m_paused && !m_buffering && !m_seeking && !m_errorText && !m_disposed;
}

void DesktopVideoController::watchStandstill()
{
    if (!timeShouldMove()) {
        if (m_standstillWatch) m_clock->cancel(*std::exchange(m_standstillWatch, std::nullopt));
        return;
    }
    if (m_standstillWatch) return;
    // Time stood still only from when it should have moved.
    m_movedAt = m_clock->now();
    armStandstillWatch(kStandstillMs);
}

void DesktopVideoController::armStandstillWatch(qint64 ms)
{
    // One call per stretch rather than one per frame: the moves only leave
    // their time, and the call looks back at the last of them.
    m_standstillWatch = m_clock->callLater(ms, this, [this] {
        m_standstillWatch.reset();
        if (!timeShouldMove()) return;
        const qint64 still = m_movedAt.msecsTo(m_clock->now());
        if (still < kStandstillMs) {
            armStandstillWatch(kStandstillMs - still);
            return;
        }
        // The engine says it plays, waits for no data and seeks nowhere, yet
        // its time does not move: a picture it cannot put out (a video output
        // that takes no frames holds the clock with it).
        LoggingManager::logWarning(QStringLiteral("DesktopVideoController: playing, the time stood still at %1 s").arg(m_position));
        stopUnshowable(QStringLiteral("The picture could not be shown"));
    });
}

void DesktopVideoController::startOverIfPastTheEnd()
{
    // A recording resumed at or past its end (a class watched to the end, a
    // position kept from a longer recording) starts over rather than end the
    // moment it opens. Once the duration is known, and only for the start.
    if (!m_start || *m_start <= 0 || m_duration <= 0 || m_loadPending || isLiveStream()) return;
    if (*m_start < m_duration - 1) return;
    m_start = 0.0;
    m_lastPosition = 0;
    command({"seek", "0", "absolute"});
}

bool DesktopVideoController::pauseAsked() const
{
    // Whether the student asked for a pause, not whether frames move.
    int asked = m_paused ? 1 : 0;
    if (m_mpv) mpv_get_property(m_mpv, "pause", MPV_FORMAT_FLAG, &asked);
    return asked != 0;
}

std::optional<double> DesktopVideoController::resumePosition() const
{
    if (m_lastPosition <= 0) return m_start;
    // A live stream goes on at its edge.
    if (m_lastDuration < 1e-6 || !m_seekable) return std::nullopt;
    return m_lastPosition;
}

void DesktopVideoController::seekTo(double seconds)
{
    // A class that waits for its teacher has nothing to seek in yet.
    if (m_waitingForAir) return;
    m_movedAt = m_clock->now();
    command({"seek", QByteArray::number(std::max(0.0, seconds), 'f', 3), "absolute"});
}

void DesktopVideoController::seekBy(double delta)
{
    if (m_waitingForAir) return;
    if (isLiveStream()) {
        if (delta >= 1e-6) return;
        setAtLiveEdge(false);
    }
    double target = std::max(0.0, m_position + delta);
    if (!isLiveStream()) target = std::min(target, m_duration);
    seekTo(target);
}

void DesktopVideoController::seekToSeconds(double seconds)
{
    double target = std::max(0.0, seconds);
    if (m_duration > 0) target = std::min(target, m_duration);
    seekTo(target);
}

void DesktopVideoController::goLive()
{
    if (m_source) open(*m_source, std::nullopt, true, m_sourceIsLocal);
}

void DesktopVideoController::retry()
{
    if (m_source) open(*m_source, resumePosition(), true, m_sourceIsLocal);
}

void DesktopVideoController::togglePlay() { invokeMethod(m_playing ? QStringLiteral("pause") : QStringLiteral("play")); }

void DesktopVideoController::setRate(double rate)
{
    if (!m_mpv || rate <= 0) return;
    mpv_set_property(m_mpv, "speed", MPV_FORMAT_DOUBLE, &rate);
}

void DesktopVideoController::setVolume(int volume)
{
    double value = std::clamp(volume, 0, 100);
    if (m_mpv) mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &value);
}

QList<int> DesktopVideoController::qualities() const
{
    QList<int> heights;
    for (const Track &track : m_tracks)
        if (track.height > 0 && !heights.contains(track.height)) heights.append(track.height);
    std::sort(heights.begin(), heights.end(), std::greater<int>());
    return heights;
}

QVariantList DesktopVideoController::qualityList() const
{
    QVariantList list;
    for (int height : qualities()) list.append(height);
    return list;
}

void DesktopVideoController::selectQuality(int height)
{
    selectQuality(height > 0 ? std::optional<int>(height) : std::nullopt);
}

void DesktopVideoController::selectQuality(std::optional<int> height)
{
    m_preferredHeight = height;
    emit preferredHeightChanged();
    m_qualityApplied = false;
    // Switched while a recording plays, the engine takes the new picture's
    // stream up from as far as it had read ahead, and the time leaps there:
    // half a minute on, or to the very end, where the class stands finished.
    // Reopened where the student is, the quality is chosen before anything
    // is decoded, as on any open.
    if (m_mpv && m_source && !m_pinnedTrack && !m_loadPending && m_timeKnown && !m_eof && !m_sourceIsLocal
        && !isLiveStream() && m_seekable && m_position < m_duration - 1 && qualities().size() >= 2) {
        open(*m_source, resumePosition(), !pauseAsked(), false);
        return;
    }
    applyPreferredQuality();
}

void DesktopVideoController::setLooping(bool looping)
{
    if (m_mpv) mpv_set_property_string(m_mpv, "loop-file", looping ? "inf" : "no");
}

void DesktopVideoController::pinVideoTrack(int id)
{
    m_pinnedTrack = id;
    if (!m_mpv) return;
    const QByteArray value = QByteArray::number(id);
    mpv_set_property_string(m_mpv, "vid", value.constData());
}

void DesktopVideoController::applyPreferredQuality()
{
    if (m_qualityApplied || m_pinnedTrack) return;
    const QList<int> heights = qualities();
    if (heights.isEmpty()) return;
    m_qualityApplied = true;
    if (!m_mpv) return;
    for (const Track &track : m_tracks) {
        if (m_preferredHeight && track.height == *m_preferredHeight) {
            const QByteArray id = QByteArray::number(track.id);
            mpv_set_property_string(m_mpv, "vid", id.constData());
            return;
        }
    }
    mpv_set_property_string(m_mpv, "vid", "auto");
}

QVariant DesktopVideoController::requestHostFullscreenToggle()
{
    return m_onEvent ? m_onEvent(QStringLiteral("onFullscreen"), {}) : QVariant();
}

void DesktopVideoController::onFullscreenChanged(bool fullscreen)
{
    send(QStringLiteral("onFullscreenChanged"), {{QStringLiteral("isFullscreen"), fullscreen}});
}

QVariant DesktopVideoController::send(const QString &method, const QVariantMap &arguments)
{
    if (m_onEvent && !m_disposed) return m_onEvent(method, arguments);
    return {};
}

void DesktopVideoController::setErrorText(std::optional<QString> text)
{
    if (m_errorText == text) return;
    m_errorText = std::move(text);
    emit errorTextChanged();
    watchStandstill();
}

void DesktopVideoController::setAtLiveEdge(bool value)
{
    if (m_atLiveEdge == value) return;
    m_atLiveEdge = value;
    emit atLiveEdgeChanged();
}

void DesktopVideoController::drainEvents()
{
    using namespace desktop_video_impl;
    while (m_mpv && !m_disposed) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            // The old source's last reads (an expired address) are not the new one's refusal.
            const auto *log = static_cast<mpv_event_log_message *>(event->data);
            if (m_startPending) keepRefusalWhileStarting(QString::fromUtf8(log->level), QString::fromUtf8(log->text).trimmed());
            else onLog(QString::fromUtf8(log->level), QString::fromUtf8(log->text).trimmed());
            break;
        }
        case MPV_EVENT_START_FILE:
            m_startPending = false;
            break;
        case MPV_EVENT_HOOK: {
            // The source is open and its tracks known, and nothing is decoded
            // yet: a picture chosen now is the one the engine starts with.
            // Chosen once playback runs, the switch makes a stream's demuxer
            // restart itself, which now and then waits for packets that never
            // come and the picture never starts.
            const uint64_t hook = static_cast<mpv_event_hook *>(event->data)->id;
            mpv_node list;
            if (mpv_get_property(m_mpv, "track-list", MPV_FORMAT_NODE, &list) >= 0) {
                takeTracks(&list);
                mpv_free_node_contents(&list);
            }
            // Whoever heard of the tracks may have let the engine go.
            if (m_mpv) mpv_hook_continue(m_mpv, hook);
            break;
        }
        case MPV_EVENT_FILE_LOADED: {
            m_loadPending = false;
            startOverIfPastTheEnd();
            emit loaded();
            break;
        }
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR && !m_startPending) {
                m_loadPending = false;
                m_reopenPlaying = false;
                updatePlaying();
                // A source whose refusal the host took to mend is the host's
                // to end (a fresh address or its own error view).
                if (m_refusalTaken) break;
                // The refusal may have been told before the engine said it started this source.
                const QString text = m_refusalWhileStarting.value_or(QStringLiteral("Failed to open the media: ")
                                                                     + QString::fromUtf8(mpv_error_string(end->error)));
                emitError(text);
                // The engine gave the source up: say so now rather than wait
                // for it to report itself idle, which it may not (gone idle
                // and back between two reads, it reports no change). A
                // refusal the host mends with a fresh address is its own.
                if (!m_refusalTaken) failSource(CrashScrubber::scrub(text));
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *prop = static_cast<mpv_event_property *>(event->data);
            const bool has = prop->format != MPV_FORMAT_NONE && prop->data;
            const double number = has && prop->format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(prop->data) : 0;
            const bool flag = has && prop->format == MPV_FORMAT_FLAG && *static_cast<int *>(prop->data) != 0;
            switch (event->reply_userdata) {
            case kTimePos:
                if (has && !m_loadPending) {
                    const bool first = !m_timeKnown;
                    m_timeKnown = true;
                    onPosition(number);
                    if (first) updatePlaying();
                }
                break;
            case kDuration:
                m_duration = has ? number : 0;
                if (m_duration > 0) m_lastDuration = m_duration;
                startOverIfPastTheEnd();
                emit durationChanged();
                break;
            case kCacheTime:
                m_buffered = has ? number : 0;
                break;
            case kPause:
                m_paused = flag;
                m_pauseReported = flag;
                updatePlaying();
                break;
            case kIdle:
                m_idle = flag;
                updatePlaying();
                if (flag) onStopped(false);
                break;
            case kEof:
                // The old source's end, reported late, is not the new one's.
                if (m_loadPending) break;
                m_eof = flag;
                updatePlaying();
                if (flag) onStopped(true);
                break;
            case kTracks:
                takeTracks(has && prop->format == MPV_FORMAT_NODE ? static_cast<mpv_node *>(prop->data) : nullptr);
                break;
            case kSpeed:
                if (has) {
                    m_rate = number;
                    emit rateChanged();
                }
                break;
            case kVolume:
                if (has) {
                    m_volume = int(std::lround(number));
                    emit volumeChanged();
                }
                break;
            case kAspect: {
                const std::optional<double> aspect = has && number > 0 ? std::optional(number) : std::nullopt;
                if (aspect && aspect != m_aspect) {
                    m_aspect = aspect;
                    emit aspectRatioChanged();
                }
                break;
            }
            case kSeekable:
                // Unknown between sources: the last one's answer stands until the next one's.
                if (has) m_seekable = flag;
                break;
            case kCacheWait:
                if (m_buffering != flag) {
                    m_buffering = flag;
                    emit bufferingChanged();
                }
                watchStandstill();
                break;
            case kSeeking:
                m_seeking = flag;
                if (flag) m_movedAt = m_clock->now();
                watchStandstill();
                break;
            }
            break;
        }
        default:
            break;
        }
    }
}

void DesktopVideoController::takeTracks(const mpv_node *list)
{
    using namespace desktop_video_impl;
    m_tracks.clear();
    if (list && list->format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list->u.list->num; ++i) {
            const mpv_node &entry = list->u.list->values[i];
            if (textOf(member(entry, "type")) != QLatin1String("video")) continue;
            if (member(entry, "albumart") && member(entry, "albumart")->u.flag) continue;
            qint64 bitrate = intOf(member(entry, "hls-bitrate"));
            if (bitrate <= 0) bitrate = intOf(member(entry, "demux-bitrate"));
            m_tracks.append({int(intOf(member(entry, "id"))), int(intOf(member(entry, "demux-w"))),
                             int(intOf(member(entry, "demux-h"))), std::max<qint64>(0, bitrate)});
        }
    }
    emit qualitiesChanged();
    applyPreferredQuality();
}

void DesktopVideoController::updatePlaying()
{
    bool playing = m_timeKnown && !m_paused && !m_idle && !m_eof;
    if (playing || m_paused) m_reopenPlaying = false;
    else if (m_reopenPlaying) playing = true;
    if (playing == m_playing) return;
    m_playing = playing;
    if (playing && !m_disposed) m_wakeLock.acquire(QStringLiteral("A video is playing"));
    else m_wakeLock.release();
    emit playingChanged();
    onPlaying(playing);
    watchStandstill();
}

void DesktopVideoController::onPosition(double seconds)
{
    clearErrorIfPlaying(seconds);
    if (seconds != m_position) m_movedAt = m_clock->now();
    m_position = seconds;
    emit positionChanged();
    if (seconds > 0) m_lastPosition = seconds;
    if (m_duration > 0) m_lastDuration = m_duration;
    if (m_lastStateEvent.msecsTo(QDateTime::currentDateTimeUtc()) >= 1000) emitState();
}

void DesktopVideoController::onPlaying(bool playing)
{
    if (!playing && isLiveStream() && m_openedAt.msecsTo(m_clock->now()) > 2000)
        setAtLiveEdge(false);
    emitState();
}

void DesktopVideoController::emitState()
{
    using desktop_video_impl::ms;
    m_lastStateEvent = QDateTime::currentDateTimeUtc();
    send(QStringLiteral("onPlaybackStateUpdate"), {{QStringLiteral("position"), ms(m_position)},
                                                   {QStringLiteral("duration"), ms(m_duration)},
                                                   {QStringLiteral("buffered"), ms(m_buffered)},
                                                   {QStringLiteral("isPlaying"), m_playing}});
}

void DesktopVideoController::emitError(const QString &rawText)
{
    // Engine texts name the signed address; it must not travel further.
    const QString text = CrashScrubber::scrub(rawText);
    const auto match = desktop_video_impl::httpStatusPattern().match(text);
    const QVariant status = match.hasMatch() ? QVariant(match.captured(1).toInt()) : QVariant();
    const bool refusal = status.isValid() && status.toInt() == 403;
    if (refusal) {
        if (m_reported403) return;
        m_reported403 = true;
    } else {
        LoggingManager::logDebug(QStringLiteral("DesktopVideoController mpv error: ") + text);
        m_pendingError = text;
    }
    const QVariant taken = send(QStringLiteral("onError"), {{QStringLiteral("errorMessage"), text},
                                                            {QStringLiteral("cause"), QStringLiteral("libmpv")},
                                                            {QStringLiteral("httpStatusCode"), status}});
    // The host answers true when it mends the refusal itself: it opens the
    // fresh address or says why it cannot, however long the mint takes, so
    // this address's bound on a first picture no longer judges anything.
    if (refusal && taken.toBool()) {
        m_refusalTaken = true;
        // The engine tells its log apart from its events, so the refusal may
        // come after it gave the source up and the overlay went up: the
        // refusal was the cause, and its mending is the host's.
        m_pendingError.reset();
        if (m_errorText) {
            m_stoppedAt.reset();
            setErrorText(std::nullopt);
        }
        if (m_firstPictureBound) m_clock->cancel(*std::exchange(m_firstPictureBound, std::nullopt));
    }
}

void DesktopVideoController::keepRefusalWhileStarting(const QString &level, const QString &text)
{
    if (level != QLatin1String("warn") && level != QLatin1String("error")) return;
    const auto match = desktop_video_impl::httpStatusPattern().match(text);
    if (match.hasMatch() && match.captured(1) == QLatin1String("403")) m_refusalWhileStarting = text;
}

void DesktopVideoController::onLog(const QString &level, const QString &text)
{
    if (level != QLatin1String("warn") && level != QLatin1String("error")) return;
    const auto match = desktop_video_impl::httpStatusPattern().match(text);
    if (match.hasMatch() && match.captured(1) == QLatin1String("403")) emitError(text);
}

void DesktopVideoController::onStopped(bool atEndOfFile)
{
    if (m_disposed || m_refusalTaken) return;
    if (m_duration > 0 && m_position >= m_duration - 3) return;
    if (!m_pendingError && !(atEndOfFile && m_duration > 0)) return;
    const QString message = m_pendingError.value_or(QStringLiteral("Playback stopped unexpectedly"));
    LoggingManager::logWarning(QStringLiteral("DesktopVideoController playback stopped (atEof=%1, position=%2, duration=%3): %4")
                                   .arg(atEndOfFile ? QStringLiteral("true") : QStringLiteral("false"))
                                   .arg(m_position)
                                   .arg(m_duration)
                                   .arg(message));
    m_stoppedAt = m_position;
    setErrorText(message);
}

void DesktopVideoController::clearErrorIfPlaying(double position)
{
    if (!m_errorText || !m_stoppedAt) return;
    if (position - *m_stoppedAt <= 0.5) return;
    LoggingManager::logInfo(QStringLiteral("DesktopVideoController playback resumed at %1, hiding the error overlay").arg(position));
    m_stoppedAt.reset();
    m_pendingError.reset();
    setErrorText(std::nullopt);
}

QImage DesktopVideoController::currentFrame() const
{
    if (!m_mpv) return {};
    const char *args[] = {"screenshot-raw", "video", nullptr};
    mpv_node args_node;
    mpv_node result;
    mpv_node_list list;
    mpv_node values[2];
    values[0].format = MPV_FORMAT_STRING;
    values[0].u.string = const_cast<char *>(args[0]);
    values[1].format = MPV_FORMAT_STRING;
    values[1].u.string = const_cast<char *>(args[1]);
    list.num = 2;
    list.values = values;
    list.keys = nullptr;
    args_node.format = MPV_FORMAT_NODE_ARRAY;
    args_node.u.list = &list;
    if (mpv_command_node(m_mpv, &args_node, &result) < 0) return {};
    using namespace desktop_video_impl;
    QImage image;
    const int w = int(intOf(member(result, "w")));
    const int h = int(intOf(member(result, "h")));
    const int stride = int(intOf(member(result, "stride")));
    const mpv_node *data = member(result, "data");
    if (w > 0 && h > 0 && data && data->format == MPV_FORMAT_BYTE_ARRAY
        && data->u.ba->size >= size_t(stride) * size_t(h))
        image = QImage(static_cast<const uchar *>(data->u.ba->data), w, h, stride, QImage::Format_RGB32).copy();
    mpv_free_node_contents(&result);
    return image;
}

// The engine hands its frames over ahead of their time (its timing offset)
// and a draw of one would sleep in the engine until then: on the window's
// thread, drawing in software, through most of every frame of a class, with
// its input, its pages and the downloads' news waiting behind it. The notice
// waits here instead, on a timer, and the thread stays free. It comes a
// little ahead of the frame's time: the picture drawn reaches the screen
// with the window's next frame, and a thread held up by other work a moment
// still draws it before the engine counts it late.
void DesktopVideoController::onEngineFrame()
{
    constexpr qint64 kAheadUs = 10000;
    if (!m_renderSlot) return;
    if (m_frameDue->isActive()) return; // the frame due draws what is up then
    const qint64 wait = m_renderSlot->microsecondsUntilNextFrame() - kAheadUs;
    if (wait >= 1000) m_frameDue->start(int(std::min<qint64>(wait / 1000, 1000)));
    else emit frameReady();
}

QImage DesktopVideoController::renderFrame(const QSize &size)
{
    if (!m_renderSlot) return {};
    return m_renderSlot->renderSoftware(size);
}

#include "moc_desktop_video_controller.cpp"
