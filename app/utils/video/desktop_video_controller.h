#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include "network/cancel_token.h"
#include "utils/provider/display_wake_lock.h"
#include "utils/time/clock.h"
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct mpv_handle;
struct mpv_node;
class VideoRenderSlot;

// Thrown by DesktopVideoController::invokeMethod for a method it does not know.
class MissingVideoMethod : public std::runtime_error {
public:
    explicit MissingVideoMethod(const QString &method)
        : std::runtime_error(("DesktopVideoController does not implement '" + method + "'").toStdString())
    {
    }
};

// Drives one libmpv player for a host element through a small method-call
// vocabulary ("loadUrl", "updateUrl", "play", ...) and reports back through
// one event callback. It also keeps what the desktop view shows: the error
// overlay text, the live edge, the qualities and the preferred quality.
// Positions and durations cross the host boundary as whole milliseconds.
class DesktopVideoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the element that plays")
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorTextChanged)
    Q_PROPERTY(bool atLiveEdge READ atLiveEdge NOTIFY atLiveEdgeChanged)
    Q_PROPERTY(QVariantList qualities READ qualityList NOTIFY qualitiesChanged)
    Q_PROPERTY(int preferredHeight READ preferredHeightOrZero NOTIFY preferredHeightChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool keepsDisplayAwake READ keepsDisplayAwake NOTIFY playingChanged)
    // A live class not yet on the air: its playlist answers without a
    // segment, and the player asks it again until the first ones come.
    Q_PROPERTY(bool waitingForAir READ waitingForAir NOTIFY waitingForAirChanged)
    // A live class's playlist is being read for the first time, with nothing
    // playing meanwhile: a slow answer shows the spinner, not a bare black box.
    Q_PROPERTY(bool readingAir READ readingAir NOTIFY waitingForAirChanged)

public:
    using EventHandler = std::function<QVariant(const QString &method, const QVariantMap &arguments)>;

    explicit DesktopVideoController(EventHandler onEvent, QObject *parent = nullptr);
    ~DesktopVideoController() override;

    // Fails with MissingVideoMethod for a name outside the vocabulary; the
    // result is the JPEG bytes of the current frame for "screenshot".
    QVariant invokeMethod(const QString &method, const QVariantMap &arguments = {});

    Q_INVOKABLE void seekBy(double deltaSeconds);
    // The seek bar: clamped to the source's known duration.
    Q_INVOKABLE void seekToSeconds(double seconds);
    Q_INVOKABLE void goLive();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void togglePlay();
    // 0 (or below) means the engine's automatic choice.
    Q_INVOKABLE void selectQuality(int height);
    void selectQuality(std::optional<int> height);
    Q_INVOKABLE QVariant requestHostFullscreenToggle();
    // The source plays again from its start at every end (a looping clip).
    void setLooping(bool looping);
    // One picture of the source as the engine lists it: the stream's
    // declared bitrate (0 when unknown) and the picture's size.
    struct VideoTrack {
        int id = 0;
        int width = 0;
        int height = 0;
        qint64 bitrate = 0;
    };
    QList<VideoTrack> videoTracks() const { return m_tracks; }
    // Plays this picture of the current source until the next open, whatever
    // the preferred quality says.
    void pinVideoTrack(int id);
    // Width / height of the picture, once the engine decodes it.
    std::optional<double> aspectRatio() const { return m_aspect; }
    // The source is opened and its tracks known (the engine loaded it).
    bool isLoaded() const { return m_source && !m_loadPending && !m_startPending; }
    Q_INVOKABLE void onFullscreenChanged(bool fullscreen);

    QList<int> qualities() const;
    QVariantList qualityList() const;
    std::optional<int> preferredHeight() const { return m_preferredHeight; }
    int preferredHeightOrZero() const { return m_preferredHeight.value_or(0); }
    QString errorText() const { return m_errorText.value_or(QString()); }
    bool hasError() const { return m_errorText.has_value(); }
    bool atLiveEdge() const { return m_atLiveEdge; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double buffered() const { return m_buffered; }
    bool isPlaying() const { return m_playing; }
    bool isBuffering() const { return m_buffering; }
    double rate() const { return m_rate; }
    void setRate(double rate);
    int volume() const { return m_volume; }
    void setVolume(int volume);
    QString source() const { return m_source.value_or(QString()); }
    bool isDisposed() const { return m_disposed; }
    // A live stream: no duration known, or one the engine cannot seek in (a
    // live HLS playlist has a duration that grows with what was loaded).
    bool isLiveStream() const { return m_duration <= 0 || !m_seekable; }
    // The sources opened from now on are a live class's stream, which may
    // not be on the air yet: a playlist is asked for its first segment
    // before the engine opens it.
    void setLiveClass(bool live) { m_liveClass = live; }
    bool waitingForAir() const { return m_waitingForAir; }
    bool readingAir() const { return m_readingAir; }
    // How often a live class's playlist is asked while it has no segment
    // (or some of its renditions have none).
    static constexpr qint64 kAirPollMs = 5000;
    // The screen saver is held off while the picture plays.
    bool keepsDisplayAwake() const { return m_wakeLock.held(); }

    // The current frame as the engine decoded it (null when there is none).
    QImage currentFrame() const;
    // The picture drawn by the software renderer at `size` (null before the
    // first frame, and while an OpenGL picture draws); frameReady says when a
    // new one is due.
    QImage renderFrame(const QSize &size);
    mpv_handle *handle() const { return m_mpv; }
    // The source of "now" for how long a source has been open and for the
    // bound on its first picture (a test's manual clock; the system's
    // otherwise).
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    // The clock of controllers made from now on (none: the system's): a
    // test holds the bound on a first picture of players the program makes.
    static void setDefaultClock(Clock *clock);
    // How long an open may go without the engine playing its first moment
    // before the player says it cannot play the source.
    static constexpr qint64 kFirstPictureBoundMs = 30000;
    // The surface drew no picture over this much played time of a source
    // that has one: the engine plays but its picture cannot be shown.
    static constexpr double kUndrawnPlaySeconds = 5.0;
    // The surface showing this player reports that the engine keeps playing
    // a picture it cannot draw: the player stops and says so.
    void reportUndrawnPicture();
    // The engine plays, waits for no data and seeks nowhere, yet its time
    // stands still this long on the player's clock: its picture cannot be
    // shown (a video output that takes no frames stalls the engine's clock).
    static constexpr qint64 kStandstillMs = 10000;
    // Where the player draws, shared with an OpenGL picture (null once disposed).
    std::shared_ptr<VideoRenderSlot> renderSlot() const { return m_renderSlot; }

    void dispose();

signals:
    void errorTextChanged();
    void atLiveEdgeChanged();
    void qualitiesChanged();
    void preferredHeightChanged();
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void rateChanged();
    void volumeChanged();
    void bufferingChanged();
    void sourceOpened();
    void loaded();
    void aspectRatioChanged();
    void frameReady();
    void waitingForAirChanged();

private:
    using Track = VideoTrack;

    void open(const QString &source, std::optional<double> startSeconds, bool play, bool localFile);
    bool pauseAsked() const;
    std::optional<double> resumePosition() const;
    void startOverIfPastTheEnd();
    Q_INVOKABLE void drainEvents();
    // The engine has a frame: frameReady at the time it is to be shown.
    Q_INVOKABLE void onEngineFrame();
    // The engine's list of the source's tracks: the pictures offered.
    void takeTracks(const mpv_node *list);
    void onPosition(double seconds);
    void onPlaying(bool playing);
    void emitState();
    void emitError(const QString &text);
    // The source cannot be played: the overlay says so at once, with the
    // engine paused where it was.
    void failSource(const QString &text);
    void armFirstPictureBound();
    // The engine opens the current source.
    void startEngine();
    QCoro::Task<> awaitAir(quint64 serial, CancelToken token);
    void askForAirLater(quint64 serial, const CancelToken &token);
    void stopAskingForAir();
    void setWaitingForAir(bool waiting);
    void setReadingAir(bool reading);
    void stopUnshowable(const QString &text);
    void setPaused(bool paused, bool atOnce = false);
    bool timeShouldMove() const;
    void watchStandstill();
    void armStandstillWatch(qint64 ms);
    void keepRefusalWhileStarting(const QString &level, const QString &text);
    void onLog(const QString &level, const QString &text);
    void onStopped(bool atEndOfFile);
    void clearErrorIfPlaying(double position);
    void applyPreferredQuality();
    void setErrorText(std::optional<QString> text);
    void setAtLiveEdge(bool value);
    void updatePlaying();
    QVariant send(const QString &method, const QVariantMap &arguments);
    void command(const QList<QByteArray> &args);
    void seekTo(double seconds);

    EventHandler m_onEvent;
    mpv_handle *m_mpv = nullptr;
    std::shared_ptr<VideoRenderSlot> m_renderSlot;
    std::optional<QString> m_errorText;
    bool m_atLiveEdge = true;
    std::optional<QString> m_source;
    // A downloaded file (local protocols) rather than a streamed address.
    bool m_sourceIsLocal = false;
    std::optional<double> m_start;
    Clock *m_clock;
    QDateTime m_openedAt;
    QDateTime m_lastStateEvent;
    bool m_reported403 = false;
    // The host took this source's refusal to mend (a fresh signed address).
    bool m_refusalTaken = false;
    // Counts opens, so that the bound of an earlier open does not judge a later one.
    quint64 m_openSerial = 0;
    std::optional<Clock::TimerId> m_firstPictureBound;
    std::optional<Clock::TimerId> m_standstillWatch;
    bool m_liveClass = false;
    bool m_waitingForAir = false;
    bool m_readingAir = false;
    // The ask of a live class's playlist under way, and the next one due.
    std::optional<CancelToken> m_airAsk;
    std::optional<Clock::TimerId> m_airPoll;
    // The engine plays the renditions of a class that were on the air when
    // it opened, while the others are still asked after.
    bool m_airInPart = false;
    // When the position last moved (or a seek or a stretch of play began).
    QDateTime m_movedAt;
    bool m_disposed = false;
    bool m_qualityApplied = false;
    std::optional<QString> m_pendingError;
    std::optional<double> m_stoppedAt;
    double m_lastPosition = 0;
    double m_lastDuration = 0;
    std::optional<int> m_preferredHeight = 480;
    QList<Track> m_tracks;
    std::optional<int> m_pinnedTrack;
    std::optional<double> m_aspect;

    double m_position = 0;
    double m_duration = 0;
    double m_buffered = 0;
    // Whether the engine can seek in the source; it says so once it is loaded.
    bool m_seekable = true;
    bool m_paused = false;
    // The pause flag as the engine last reported it.
    bool m_pauseReported = false;
    bool m_idle = true;
    bool m_eof = false;
    // No time is known between an open and the engine's first position.
    bool m_timeKnown = false;
    // An open was asked and the engine has not started / loaded it yet.
    bool m_startPending = false;
    // A refusal of the media server told while the engine had not yet said it
    // started the source: it may be the old source's, so it only explains a
    // failed load of the new one.
    std::optional<QString> m_refusalWhileStarting;
    bool m_loadPending = false;
    bool m_playing = false;
    // Reopening what played: reported as playing until the new source plays
    // or fails, or the student pauses.
    bool m_reopenPlaying = false;
    bool m_buffering = false;
    bool m_seeking = false;
    double m_rate = 1.0;
    int m_volume = 100;
    DisplayWakeLock m_wakeLock;
    // Holds a frame notice that came ahead of the frame's time. On the
    // engine's clock, not the program's: the engine times its frames itself.
    QTimer *m_frameDue = nullptr;
};
