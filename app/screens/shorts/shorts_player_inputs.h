#pragma once

#include "core/router/tab_on_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What both short players take from their page and decide alike: the link,
// the page's wish to play (first the `active` input, then `play`/`pause`),
// the sound, and whether a page covers theirs. A covering page holds the
// video; its leaving plays it again only when the page still wants it.
class ShortsPlayerInputs : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    using QObject::QObject;

    void classBegin() override {}
    void componentComplete() override;
    void onCovered() override;
    void onUncovered() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    // The page's wish when the player is made; later the page calls play/pause.
    bool active() const { return m_active; }
    void setActive(bool active);
    bool muted() const { return m_muted; }
    void setMuted(bool muted);
    bool covered() const { return m_covered; }
    bool wantsPlay() const { return m_wantsPlay; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // A tap or Space turns the page's wish over, not what the video does
    // this moment: while it loads, stalls or changes quality it is not
    // playing, and the student who stops it there means to stop it.
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void mute() { setMuted(true); }
    Q_INVOKABLE void unmute() { setMuted(false); }

signals:
    void urlChanged();
    void activeChanged();
    void mutedChanged();
    void coveredChanged();

protected:
    bool complete() const { return m_complete; }
    void setWantsPlay(bool wants) { m_wantsPlay = wants; }
    // The player's own work: start (once complete), a new link, the sound,
    // and the video told to play or to hold.
    virtual void start() = 0;
    virtual void replaceUrl() = 0;
    virtual void applyMuted(bool muted) = 0;
    virtual void playVideo() = 0;
    virtual void pauseVideo() = 0;

private:
    void setCovered(bool covered);

    QString m_url;
    bool m_active = false;
    bool m_muted = true;
    bool m_complete = false;
    bool m_wantsPlay = false;
    bool m_covered = false;
};
