#pragma once

#include "core/router/tab_on_screen.h"
#include "core/socket/socketio_client.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>


// The challenge hub: the student's points and rank, the start of a match and
// the links to the leaderboard and the past matches. It owns the challenge
// socket: one connection opened when the hub opens, handed to the matchmaking
// page, opened again when the hub shows after a match closed it, and closed
// when the hub itself closes.
class StartChallengeState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    // The name on the hero card: "You" when the student has none.
    Q_PROPERTY(QString heroName READ heroName NOTIFY changed)
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY changed)
    Q_PROPERTY(QString heroSubtitle READ heroSubtitle NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled NOTIFY changed)
    Q_PROPERTY(double nextRankProgress READ nextRankProgress NOTIFY changed)
    Q_PROPERTY(QString nextRankText READ nextRankText NOTIFY changed)
    Q_PROPERTY(QString nextRankSpoken READ nextRankSpoken NOTIFY changed)

public:
    explicit StartChallengeState(QObject *parent = nullptr);
    ~StartChallengeState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosed() override;

    // Opens the hub: the socket, the student, the sound flag and the figures.
    void open();
    // The figures again (also the pull-to-refresh); completes when they are in.
    QCoro::Task<> refresh();
    Q_INVOKABLE void pullToRefresh() { refresh(); }
    // Sends the join request and opens the matchmaking page, once: further
    // taps while that page is open do nothing.
    Q_INVOKABLE void startChallenge();
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void openLeaderboard();
    Q_INVOKABLE void toggleSfx();
    Q_INVOKABLE void back();

    QString displayName() const { return m_displayName; }
    QString heroName() const;
    QString pictureUrl() const { return m_pictureUrl; }
    QString heroSubtitle() const;
    bool loaded() const { return !m_pointsText.isEmpty(); }
    bool loading() const { return m_loading; }
    bool sfxEnabled() const { return m_sfx; }
    double nextRankProgress() const;
    QString nextRankText() const;
    QString nextRankSpoken() const;
    bool isRanked() const { return !m_rankText.isEmpty() && m_rankText != QLatin1String("0"); }

    SocketIoClient *socket() const { return m_socket; }
    bool played() const { return m_played; }
    // The join request as the service expects it.
    QJsonObject startPayload() const;

signals:
    void changed();

private:
    void connectSocket();
    void closeSocket();
    void readSfx();
    bool topRank() const;
    bool ownPageOnTop() const;

    QString m_displayName;
    QString m_userId;
    QString m_pictureUrl;
    QString m_pointsText;
    QString m_rankText;
    QString m_toGoText;
    bool m_sfx = true;
    bool m_played = false;
    bool m_loading = false;
    bool m_leaderboardOpened = false;
    // The matchmaking page this hub opened is still on the stack.
    bool m_matchOpen = false;
    bool m_opened = false;
    int m_loadGeneration = 0;
    QPointer<SocketIoClient> m_socket;
};
