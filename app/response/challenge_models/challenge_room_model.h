#pragma once

#include <QJsonObject>
#include <QString>

struct MatchHistoryItem;

namespace challenge {

// One player of a challenge room, in the order the service sent them: the
// client never decides which player is the student by position.
struct UserData {
    QString userId;
    QString firstName;
    QString profilePic;
    qint64 customerId = 0;

    // Every key must be there with its kind; anything else fails the room.
    static UserData fromJson(const QJsonObject &json);
    QString toString() const;
};

} // namespace challenge

// The room of one match, as the matchmaking hands it on or as a past match
// rebuilds it. Immutable once read.
struct ChallengeRoomModel {
    QString roomId;
    QString seriesId;
    challenge::UserData user1Data;
    challenge::UserData user2Data;

    static ChallengeRoomModel fromJson(const QJsonObject &json);
    // The room of a past match, for its report and solutions. A player's
    // customer id must be a whole number (0 when absent); anything else
    // fails with json::JsonTypeError.
    static ChallengeRoomModel fromHistoryItem(const MatchHistoryItem &item);
    QString toString() const;
};
