#pragma once

#include "core/router/tab_on_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Decides what one YouTube short in the site's embedded player does. The
// page's wish (`play`/`pause`, first the `active` input) and a covering page
// decide: a playing report while either forbids playing pauses the video
// again, and an ended or cued video plays (again) only while both allow it,
// which is how the short loops. The view runs the commands it asks for.
class ShortsYoutubePlayerState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(QString videoId READ videoId NOTIFY urlChanged)
    // Whether the embedded player starts by itself (the wish when it was made).
    Q_PROPERTY(bool autoplay READ autoplay NOTIFY urlChanged)
    Q_PROPERTY(bool startedSeen READ startedSeen NOTIFY startedSeenChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    // The site's player states as its API reports them.
    enum SiteState { Unstarted = -1, Ended = 0, Playing = 1, Paused = 2, Buffering = 3, Cued = 5 };
    Q_ENUM(SiteState)

    explicit ShortsYoutubePlayerState(QObject *parent = nullptr);
    ~ShortsYoutubePlayerState() override;

    // Whether a link plays in this player rather than as a network video.
    Q_INVOKABLE static bool handles(const QString &url);

    void classBegin() override {}
    void componentComplete() override;
    void onCovered() override;
    void onUncovered() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool muted() const { return m_muted; }
    void setMuted(bool muted);
    QString videoId() const { return m_videoId; }
    bool autoplay() const { return m_autoplayAtStart; }
    bool startedSeen() const { return m_startedSeen; }
    bool covered() const { return m_covered; }
    bool wantsPlay() const { return m_wantsPlay; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void mute() { setMuted(true); }
    Q_INVOKABLE void unmute() { setMuted(false); }
    // Told by the view at every state report of the embedded player.
    Q_INVOKABLE void onSiteState(int state);
    // Told by the view: the player's (duration, current time) in seconds.
    Q_INVOKABLE void onSiteTime(double durationSeconds, double currentSeconds);
    // [durationMs, positionMs] once the video started, else null.
    Q_INVOKABLE QVariant progress() const;

signals:
    void urlChanged();
    void activeChanged();
    void mutedChanged();
    void startedSeenChanged();
    void coveredChanged();
    // The first playing of this video (once per video).
    void started();
    // What the view runs on the embedded player: "play", "pause", "mute", "unMute".
    void command(const QString &name);

private:
    void initController();
    void setCovered(bool covered);
    void send(const char *name);

    QString m_url;
    QString m_videoId;
    bool m_active = false;
    bool m_muted = true;
    bool m_complete = false;
    bool m_wantsPlay = false;
    bool m_autoplayAtStart = false;
    bool m_covered = false;
    bool m_startedSeen = false;
    std::optional<std::pair<qint64, qint64>> m_time;
};
