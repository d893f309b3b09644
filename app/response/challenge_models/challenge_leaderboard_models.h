#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One player of the challenge points table. Ids and names are read in their
// text form whatever their kind; only `rank` must be a whole JSON number.
struct LeaderboardUserModel {
    QString userId;
    QString profilePicture;
    qint64 totalPoints = 0;
    QString userName;
    qint64 rank = 0;

    static LeaderboardUserModel fromJson(const QJsonObject &json);
    QString toString() const;
};

// A page of the table.
struct AllLeaderboardResponseModel {
    qint64 state = 0;
    QString msg;
    QList<LeaderboardUserModel> data;
    static AllLeaderboardResponseModel fromJson(const QJsonObject &json);
};

// The student's own row; none when the service sends none.
struct UserLeaderboardResponseModel {
    qint64 state = 0;
    QString msg;
    std::optional<LeaderboardUserModel> data;
    static UserLeaderboardResponseModel fromJson(const QJsonObject &json);
};
