#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// One player of a past match as the history lists it. The customer id is
// kept as sent: only building a room from it asks for an integer.
struct HistoryUserData {
    QString firstName;
    QString profilePic;
    QJsonValue customerId;

    static HistoryUserData fromJson(const QJsonObject &json);
};

// One past match of the student. A match whose status is "active" or
// "processing" (or absent) is still in progress.
struct MatchHistoryItem {
    QString seriesId;
    QString user1;
    QString user2;
    QString roomId;
    QString status = QStringLiteral("active");
    HistoryUserData user1Data;
    HistoryUserData user2Data;
    double user1Score = 0;
    double user2Score = 0;
    QString winnerId;

    // Every typed key must hold its kind, the two players and both dates
    // must be there; anything else fails the item (and with it its page).
    static MatchHistoryItem fromJson(const QJsonObject &json);
    bool inProgress() const;
};

// A page of history: the answer's `data`, none when absent.
QList<MatchHistoryItem> matchHistoryPage(const QJsonValue &answer);
