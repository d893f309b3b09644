#pragma once

#include "utils/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The state of one poll card: the countdown to the end of voting, the
// student's vote, and after the end each option's share and result colour.
// The poll itself stays in the chat store, which changes it as votes and
// results arrive; the card reads it whenever the store changes.
class LivePollCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pollId READ pollId WRITE setPollId NOTIFY pollChanged)
    Q_PROPERTY(qint64 start READ start WRITE setStart NOTIFY pollChanged)
    Q_PROPERTY(QString roomId READ roomId WRITE setRoomId NOTIFY pollChanged)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(bool ended READ ended NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(int myVote READ myVote NOTIFY changed)
    Q_PROPERTY(bool hasVoted READ hasVoted NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QVariantList leaderboard READ leaderboard NOTIFY changed)
public:
    explicit LivePollCard(QObject *parent = nullptr);
    ~LivePollCard() override;

    QString pollId() const { return m_pollId; }
    void setPollId(const QString &id);
    qint64 start() const { return m_start; }
    void setStart(qint64 start);
    QString roomId() const { return m_roomId; }
    void setRoomId(const QString &id);

    QString question() const;
    bool ended() const { return m_ended; }
    double fraction() const { return m_fraction; }
    int secondsLeft() const { return m_secondsLeft; }
    QString timeText() const;
    int myVote() const { return m_myVote; }
    bool hasVoted() const { return m_hasVoted; }
    QVariantList options() const;
    // Voters fastest first: name, seconds after the start ("3.25 s"), own row.
    QVariantList leaderboard() const;

    // Sends the vote for option `index`; the card counts as voted only once
    // the vote left for the room.
    Q_INVOKABLE bool vote(int index);
    // Sorts the poll's votes by time (the store's record itself) and opens
    // the leaderboard page on them.
    Q_INVOKABLE void openLeaderboard();

    void setClock(Clock *clock);
    static QString formatTimeLeft(int seconds);

signals:
    void pollChanged();
    void changed();

private:
    void restart();
    void tick();
    int myVoteIndex() const;
    double votePercentage(int index) const;
    QString resultColor(int index) const;

    Clock *m_clock = &Clock::system();
    QString m_pollId;
    QString m_roomId;
    qint64 m_start = 0;
    QDateTime m_end;
    bool m_ended = false;
    double m_fraction = 0;
    int m_secondsLeft = 0;
    int m_myVote = -1;
    bool m_hasVoted = false;
    Clock::TimerId m_ticker = 0;
};
