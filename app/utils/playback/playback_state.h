#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"
#include "utils/video/desktop_video_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct PrefetchedPlayback;
struct PlaybackData;

// The state behind the one playback element of class videos. For a class it
// plays the short-lived signed address that the service mints, renews it
// before it expires, swaps a renewed address into the running player at the
// current position, and re-mints it when the media server refuses it. A
// YouTube link is left to the page's embedded site player.
class AppropriateVideoPlayerState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString classId MEMBER m_classId NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseId MEMBER m_courseId NOTIFY argumentsChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrlArgument NOTIFY videoUrlChanged)
    Q_PROPERTY(bool isDirectUrl MEMBER m_isDirectUrl NOTIFY argumentsChanged)
    // The class is a live one: notes taken on it carry no video position.
    Q_PROPERTY(bool isLive READ isLive WRITE setLive NOTIFY argumentsChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait WRITE setPortrait NOTIFY portraitChanged)
    // Milliseconds; below 0 means no start position.
    Q_PROPERTY(qint64 initialPositionMs MEMBER m_initialPositionMs NOTIFY argumentsChanged)
    // Decided once the element is complete (its bindings are read before).
    Q_PROPERTY(bool isYoutube READ isYoutube NOTIFY kindChanged)
    Q_PROPERTY(QString youtubeId READ youtubeIdText NOTIFY kindChanged)
    Q_PROPERTY(QString urlState READ urlStateText NOTIFY urlStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY urlStateChanged)
    Q_PROPERTY(int errorStatus READ errorStatusOrZero NOTIFY urlStateChanged)
    Q_PROPERTY(DesktopVideoController *controller READ controller NOTIFY controllerChanged)
    // The class cannot play and a reason shows: the error view, or the
    // desktop player's overlay over a source it could not open or draw.
    Q_PROPERTY(bool cannotPlay READ cannotPlay NOTIFY cannotPlayChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool hasContentAhead READ hasContentAhead NOTIFY hasContentAheadChanged)
    // Whether the element stands in a window's item tree; the element binds it.
    Q_PROPERTY(bool inTree READ inTree WRITE setInTree NOTIFY inTreeChanged)

public:
    enum class UrlState { loading, ready, error };

    explicit AppropriateVideoPlayerState(QObject *parent = nullptr);
    ~AppropriateVideoPlayerState() override;

    void classBegin() override {}
    void componentComplete() override;

    QString videoUrl() const { return m_videoUrl; }
    void setVideoUrlArgument(const QString &url);
    bool isPortrait() const { return m_isPortrait; }
    void setPortrait(bool portrait);
    bool isYoutube() const { return m_isYoutube; }
    bool isLive() const { return m_isLive; }
    void setLive(bool live)
    {
        if (m_isLive == live) return;
        m_isLive = live;
        emit argumentsChanged();
    }
    QString youtubeIdText() const;
    UrlState urlState() const { return m_urlState; }
    QString urlStateText() const;
    QString errorMessage() const { return m_errorMessage; }
    std::optional<int> errorStatus() const { return m_errorStatus; }
    int errorStatusOrZero() const { return m_errorStatus.value_or(0); }
    DesktopVideoController *controller() const { return m_controller; }
    bool cannotPlay() const { return m_urlState == UrlState::error || (m_controller && m_controller->hasError()); }
    bool isPlaying() const { return m_isPlaying; }
    bool hasContentAhead() const;

    Q_INVOKABLE void seekTo(qint64 positionMs);
    // Whole seconds, or -1 when unknown.
    Q_INVOKABLE int currentPositionSeconds() const;
    std::optional<int> currentPosition() const;
    // JPEG bytes of the current frame; empty when there is none.
    Q_INVOKABLE QByteArray takeScreenshot();
    QCoro::Task<> refreshPlaybackUrl();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void play();
    // The error view's Retry.
    Q_INVOKABLE void retry();
    // What the site player of a YouTube class reports: its playing state
    // and, about once a second, its current time.
    Q_INVOKABLE void noteSitePlaying(bool playing);
    Q_INVOKABLE void noteSitePosition(double seconds);
    // The site player cannot play the YouTube class: it could not be
    // fetched (`unreachable`) or it declined the video. Shows the error view;
    // its Retry starts a new site player.
    Q_INVOKABLE void noteSiteFailure(bool unreachable);

    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    bool isCovered() const { return m_covered; }
    bool inTree() const { return m_inTree; }
    // Out of the tree no renewal is planned; back in, one that fell due runs.
    void setInTree(bool inTree);
    bool renewalPlanned() const { return m_renewalTimer.has_value(); }

    // Another page over the player's page pauses it; its closing resumes.
    void onCovered() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosedWhileHidden() override { pageUncovered(); }
    // Re-mints after refusals of the media server that brought no progress.
    int refusedRemints() const { return m_forbiddenStrikes; }

signals:
    void argumentsChanged();
    void videoUrlChanged();
    void kindChanged();
    void portraitChanged();
    void urlStateChanged();
    void controllerChanged();
    void cannotPlayChanged();
    void playingChanged();
    void hasContentAheadChanged();
    void playbackError(int status, const QString &message);
    void caughtUp();
    void paused();
    void started();
    void toggleFullscreen(bool portrait);
    // A new address was put into the running player.
    void addressSwapped();
    // For the site player of a YouTube class: "play", "pause" or "seekTo"
    // (to `seconds`, whole seconds).
    void siteCommand(const QString &command, qint64 seconds);
    void inTreeChanged();

private:
    // A page that covered the player closed.
    void pageUncovered();
    QCoro::Task<> fetchPlaybackUrl();
    QCoro::Task<PlaybackData> mintPlaybackUrl(CancelToken token, std::optional<PrefetchedPlayback> prefetched);
    void setPlaybackError(std::optional<int> status, const QString &message);
    void setUrlState(UrlState state);
    void scheduleRenewal();
    void renewIfStampIsStale();
    void startTimer(qint64 ms);
    void ensureController();
    // Below 0: from the beginning.
    void loadUrl(qint64 startAtMs);
    void swapUrl(const QString &url);
    void notePlaying(bool playing);
    void setHasContentAhead(bool ahead);
    void trackPlaybackProgress(qint64 positionMs, qint64 durationMs, bool playing);
    QVariant handleNativeMethodCall(const QString &method, const QVariantMap &arguments);
    void onForbidden();
    void onLifecycleChanged(AppLifecycle::State state);

    Clock *m_clock;
    QString m_classId;
    QString m_courseId;
    QString m_videoUrl;
    bool m_isDirectUrl = false;
    bool m_isLive = false;
    bool m_isPortrait = true;
    qint64 m_initialPositionMs = -1;
    bool m_isYoutube = false;
    bool m_started = false;
    QDateTime m_startTime;

    QPointer<DesktopVideoController> m_controller;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    bool m_isPlaying = true;
    // The site player's last reported time; none before it reported one.
    std::optional<double> m_sitePosition;
    bool m_lastNotedPlaying = false;
    bool m_watchSent = false;
    bool m_completionSent = false;
    bool m_surfaceFullscreen = false;
    bool m_resumeAfterPause = false;
    bool m_pausedByLifecycle = false;

    UrlState m_urlState = UrlState::loading;
    QString m_errorMessage;
    std::optional<int> m_errorStatus;
    std::optional<QDateTime> m_stamp;
    qint64 m_expiresAt = 0;
    std::optional<Clock::TimerId> m_renewalTimer;
    std::optional<CancelToken> m_token;
    bool m_hasContentAhead = false;

    bool m_covered = false;
    // The pause of a covering page, due shortly after it came.
    std::optional<Clock::TimerId> m_coverCheck;
    bool m_inTree = true;
    bool m_wasOutOfTree = false;
    int m_forbiddenStrikes = 0;
    qint64 m_positionAtStrike = 0;
};
