/*
 * Reads the room, live progress and submission result of a two-player maths battle from JSON, and
 * writes the first two back. The outer readers call those of their parts, so one bad question or
 * history row fails the entire payload. Some keys are checked but not kept, which makes the
 * written room a shorter form than the one read. Progress is the lenient case: all but one of its
 * keys have a default.
 */
#include "model/math_workout/response/p_v_p_workout/battle_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace mathbattle {

namespace {

using course_json::requiredText;

// Present as a number; the record keeps its whole part.
qint64 requiredInt(const QJsonObject &o, const QString &key)
{
    // A present 0 is a valid value; only an empty optional throws.
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// Present as a number; the value itself is not kept.
void requireNumber(const QJsonObject &o, const QString &key) { requiredInt(o, key); }

// T needs a static fromJson() that takes just the object, so ChallengePlayer, which also wants a
// key, does not fit. An empty array gives an empty list, so a room without questions is still
// read.
template<typename T>
QList<T> requiredObjects(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> array = course_json::optArray(o, key);
    if (!array) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    QList<T> items;
    items.reserve(array->size());
    for (const QJsonValue &item : *array) {
        if (!item.isObject()) course_json::fail(key + QStringLiteral("[]"), QStringLiteral("an object"), item);
        items.append(T::fromJson(item.toObject()));
    }
    return items;
}

} // namespace

// Three keys are read only for their check, and the results are dropped. A question lacking one of
// them is refused although the record has no field for it.
WorkoutChallengeQuestion WorkoutChallengeQuestion::fromJson(const QJsonObject &json)
{
    WorkoutChallengeQuestion q;
    q.id = requiredText(json, QStringLiteral("_id"));
    requiredText(json, QStringLiteral("operationType"));
    requireNumber(json, QStringLiteral("difficultyLevel"));
    requiredText(json, QStringLiteral("difficultyLabel"));
    q.questionText = requiredText(json, QStringLiteral("questionText"));
    q.questionAnswer = requiredText(json, QStringLiteral("questionAnswer"));
    return q;
}

QJsonObject WorkoutChallengeQuestion::toJson() const
{
    return {{"_id", id}, {"questionText", questionText}, {"questionAnswer", questionAnswer}};
}

// Takes the enclosing room object and the key of the player inside it, not the player object
// itself. Only the first name may be absent.
ChallengePlayer ChallengePlayer::fromJson(const QJsonObject &json, const QString &key)
{
    const QJsonObject player = course_json::requiredObject(json, key);
    ChallengePlayer p;
    // Progress is taken only from the opponent the room names, so a room
    // without its players' ids cannot be played.
    p.userId = requiredText(player, QStringLiteral("user_id"));
    p.firstName = course_json::optText(player, QStringLiteral("first_name"));
    return p;
}

QJsonObject ChallengePlayer::toJson() const
{
    return {{"user_id", userId}, {"first_name", firstName ? QJsonValue(*firstName) : QJsonValue()}};
}

WorkoutChallengeRoomData WorkoutChallengeRoomData::fromJson(const QJsonObject &json)
{
    WorkoutChallengeRoomData room;
    room.roomId = requiredText(json, QStringLiteral("roomId"));
    // These two must be present but are not compared with the ids kept below, which come from the
    // players' own objects.
    requiredText(json, QStringLiteral("user_1"));
    requiredText(json, QStringLiteral("user_2"));
    const std::optional<qint64> duration = json::optInt(json, QStringLiteral("duration"));
    if (duration) {
        // The limits are inclusive: 0 and 86400 (24 * 3600) pass, -1 and 86401 throw. Testing the
        // 64-bit value first ensures that the cast to int cannot lose digits. With no duration the
        // default of 600 stays.
        if (*duration < 0 || *duration > 24 * 3600)
            throw json::JsonTypeError(QStringLiteral("'duration' is out of range"));
        room.duration = int(*duration);
    }
    room.questions = requiredObjects<WorkoutChallengeQuestion>(json, QStringLiteral("questions"));
    room.user1 = ChallengePlayer::fromJson(json, QStringLiteral("user_1_data"));
    room.user2 = ChallengePlayer::fromJson(json, QStringLiteral("user_2_data"));
    requireNumber(json, QStringLiteral("customer_id"));
    requiredText(json, QStringLiteral("status"));
    return room;
}

// The duration is written even when it came from the default. Keys that were only checked on
// reading, such as "status", are left out, so fromJson() does not accept this form.
QJsonObject WorkoutChallengeRoomData::toJson() const
{
    QJsonArray written;
    for (const WorkoutChallengeQuestion &q : questions) written.append(q.toJson());
    return {{"roomId", roomId}, {"duration", duration}, {"questions", written},
            {"user_1_data", user1.toJson()}, {"user_2_data", user2.toJson()}};
}

// An id that matches neither player yields user 2, so callers must pass the id of someone in the
// room. The reference points into this room and is valid only as long as the room is.
const ChallengePlayer &WorkoutChallengeRoomData::opponentOf(const QString &ownUserId) const
{
    return user2.userId == ownUserId ? user1 : user2;
}

// A message with nothing but a total of 10 reads as score 0, attempted 0 and not finished, with
// empty ids. An empty id thus means either not sent or sent empty.
GameChallengeSyncProgress GameChallengeSyncProgress::fromJson(const QJsonObject &json)
{
    GameChallengeSyncProgress p;
    p.roomId = json::optText(json, QStringLiteral("roomId")).value_or(QString());
    p.userId = json::optText(json, QStringLiteral("userId")).value_or(QString());
    p.score = json::optReal(json, QStringLiteral("score")).value_or(0.0);
    p.attempted = json::optInt(json, QStringLiteral("attempted")).value_or(0);
    // The one key without a default: with no total the message fails, so a 0 here was really sent.
    p.total = requiredInt(json, QStringLiteral("total"));
    p.isFinished = json::optFlag(json, QStringLiteral("isFinished")).value_or(false);
    return p;
}

// All six keys are written with plain values, never null, so the result can be read back by
// fromJson().
QJsonObject GameChallengeSyncProgress::toJson() const
{
    return {{"roomId", roomId}, {"userId", userId}, {"score", score}, {"attempted", attempted},
            {"total", total}, {"isFinished", isFinished}};
}

PvpHistory PvpHistory::fromJson(const QJsonObject &json)
{
    PvpHistory h;
    h.id = requiredText(json, QStringLiteral("id"));
    h.roomId = requiredText(json, QStringLiteral("room_id"));
    h.userId = requiredText(json, QStringLiteral("user_id"));
    h.questionId = requiredText(json, QStringLiteral("question_id"));
    h.questionText = requiredText(json, QStringLiteral("question_text"));
    h.durationSeconds = requiredInt(json, QStringLiteral("duration_seconds"));
    h.timeSpentSeconds = requiredInt(json, QStringLiteral("time_spent_seconds"));
    // Required for skipped questions as well, so a skipped row must still carry a text here; only
    // the correct answer may be absent.
    h.selectedAnswer = requiredText(json, QStringLiteral("selected_answer"));
    h.isCorrect = course_json::requiredFlag(json, QStringLiteral("is_correct"));
    h.isSkipped = course_json::requiredFlag(json, QStringLiteral("is_skipped"));
    h.correctAnswer = course_json::optText(json, QStringLiteral("correct_answer"));
    return h;
}

// The four question counts may be absent and then stay empty instead of turning into 0, so a
// caller can tell unknown from none.
SubmittedPVPData SubmittedPVPData::fromJson(const QJsonObject &json)
{
    SubmittedPVPData d;
    d.roomId = requiredText(json, QStringLiteral("room_id"));
    d.userId = requiredText(json, QStringLiteral("user_id"));
    d.timeSpentSeconds = requiredInt(json, QStringLiteral("time_spent_seconds"));
    d.submittedCount = requiredInt(json, QStringLiteral("submitted_count"));
    const std::optional<QDateTime> at = course_json::optDateTime(json, QStringLiteral("submitted_at"));
    if (!at) throw json::JsonTypeError(QStringLiteral("'submitted_at' is required"));
    d.submittedAt = *at;
    d.totalQuestions = json::optInt(json, QStringLiteral("total_questions"));
    d.correctAnswers = json::optInt(json, QStringLiteral("correct_answers"));
    d.unansweredQuestions = json::optInt(json, QStringLiteral("unanswered_questions"));
    d.wrongAnswers = json::optInt(json, QStringLiteral("wrong_answers"));
    d.difficulty = requiredText(json, QStringLiteral("difficulty"));
    d.score = requiredText(json, QStringLiteral("score"));
    d.accuracy = requiredText(json, QStringLiteral("accuracy"));
    d.history = requiredObjects<PvpHistory>(json, QStringLiteral("history"));
    return d;
}

SubmitPVPResponse SubmitPVPResponse::fromJson(const QJsonObject &json)
{
    SubmitPVPResponse r;
    r.state = requiredInt(json, QStringLiteral("state"));
    r.message = requiredText(json, QStringLiteral("message"));
    // The data object is required whatever `state` says, so an answer with only a state and a
    // message throws and its message does not reach the caller through this record.
    r.data = SubmittedPVPData::fromJson(course_json::requiredObject(json, QStringLiteral("data")));
    return r;
}

} // namespace mathbattle
