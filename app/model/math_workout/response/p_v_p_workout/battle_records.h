#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The records of a player-versus-player battle: the room both players were
// put in, the live progress they exchange over the battle socket and the
// service's answer to a battle submission. Required keys that are missing,
// null or of another kind fail the reading (json::JsonTypeError); the caller
// drops such a payload.
namespace mathbattle {

// One question of the battle; typed answers are compared with
// `questionAnswer` as text.
struct WorkoutChallengeQuestion {
    QString id; // "_id", sent back as question_id
    QString questionText;
    QString questionAnswer;

    static WorkoutChallengeQuestion fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One player of the room, as the room names them.
struct ChallengePlayer {
    QString userId;
    std::optional<QString> firstName;

    static ChallengePlayer fromJson(const QJsonObject &json, const QString &key);
    QJsonObject toJson() const;
};

struct WorkoutChallengeRoomData {
    static constexpr int defaultDurationSeconds = 600;

    QString roomId;
    int duration = defaultDurationSeconds; // whole seconds
    QList<WorkoutChallengeQuestion> questions;
    ChallengePlayer user1;
    ChallengePlayer user2;

    static WorkoutChallengeRoomData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The player who is not `ownUserId`: user 1 when user 2 is the owner, else user 2.
    const ChallengePlayer &opponentOf(const QString &ownUserId) const;
};

// Live progress, sent at each answer step and once more, finished, at the end.
struct GameChallengeSyncProgress {
    QString roomId;
    QString userId; // empty when the sender was not named
    double score = 0;
    qint64 attempted = 0;
    qint64 total = 0;
    bool isFinished = false;

    static GameChallengeSyncProgress fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct PvpHistory {
    QString id;
    QString roomId;
    QString userId;
    QString questionId;
    QString questionText;
    qint64 durationSeconds = 0;
    qint64 timeSpentSeconds = 0;
    QString selectedAnswer;
    bool isCorrect = false;
    bool isSkipped = false;
    std::optional<QString> correctAnswer;

    static PvpHistory fromJson(const QJsonObject &json);
};

struct SubmittedPVPData {
    QString roomId;
    QString userId;
    qint64 timeSpentSeconds = 0;
    qint64 submittedCount = 0;
    QDateTime submittedAt;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> unansweredQuestions;
    std::optional<qint64> wrongAnswers;
    QString difficulty;
    QString score;
    QString accuracy;
    QList<PvpHistory> history;

    static SubmittedPVPData fromJson(const QJsonObject &json);
};

// The whole answer to a battle submission.
struct SubmitPVPResponse {
    qint64 state = 0;
    QString message;
    SubmittedPVPData data;

    static SubmitPVPResponse fromJson(const QJsonObject &json);
};

} // namespace mathbattle
