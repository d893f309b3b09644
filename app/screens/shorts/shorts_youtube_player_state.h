#pragma once

#include "screens/shorts/shorts_player_inputs.h"

#include <QVariant>
#include <optional>
#include <utility>

// Decides what one YouTube short in the site's embedded player does: a
// playing report while the page's wish or a covering page forbids playing
// pauses the video again, and an ended or cued video plays (again) only while
// both allow it, which is how the short loops. The view runs the commands it
// asks for.
class ShortsYoutubePlayerState : public ShortsPlayerInputs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoId READ videoId NOTIFY videoChanged)
    // Whether the embedded player starts by itself (the wish when it was made).
    Q_PROPERTY(bool autoplay READ autoplay NOTIFY videoChanged)
    Q_PROPERTY(bool startedSeen READ startedSeen NOTIFY startedSeenChanged)
public:
    // The site's player states as its API reports them.
    enum SiteState { Unstarted = -1, Ended = 0, Playing = 1, Paused = 2, Buffering = 3, Cued = 5 };
    Q_ENUM(SiteState)

    explicit ShortsYoutubePlayerState(QObject *parent = nullptr);
    ~ShortsYoutubePlayerState() override;

    // Whether a link plays in this player rather than as a network video.
    Q_INVOKABLE static bool handles(const QString &url);

    QString videoId() const { return m_videoId; }
    bool autoplay() const { return m_autoplayAtStart; }
    bool startedSeen() const { return m_startedSeen; }

    // Told by the view at every state report of the embedded player.
    Q_INVOKABLE void onSiteState(int state);
    // Told by the view: the player's (duration, current time) in seconds.
    Q_INVOKABLE void onSiteTime(double durationSeconds, double currentSeconds);
    // [durationMs, positionMs] once the video started, else null.
    Q_INVOKABLE QVariant progress() const;

signals:
    void videoChanged();
    void startedSeenChanged();
    // The first playing of this video (once per video).
    void started();
    // What the view runs on the embedded player: "play", "pause", "mute", "unMute".
    void command(const QString &name);

protected:
    void start() override { initController(); }
    void replaceUrl() override;
    void applyMuted(bool muted) override { send(muted ? "mute" : "unMute"); }
    void playVideo() override { send("play"); }
    void pauseVideo() override { send("pause"); }

private:
    void initController();
    void send(const char *name);

    QString m_videoId;
    bool m_autoplayAtStart = false;
    bool m_startedSeen = false;
    std::optional<std::pair<qint64, qint64>> m_time;
};
