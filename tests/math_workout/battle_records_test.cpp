// The battle's room, progress and submission answer as the battle server and
// the math host write them: what reads, and what fails so that the payload is
// dropped.
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "support/test_paths.h"
#include "utils/json/json_reader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace mathbattle;

namespace {

// EXPECT, because gtest's ASSERT needs a function returning void. If the file does not open, the
// test is marked failed and goes on with an empty object.
QJsonObject fixture(const char *name)
{
    QFile file(test_paths::data(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Changes the first question only and needs at least one. Qt's JSON getters return copies, so the
// question goes back into the array and the array into the room; otherwise the edit would be lost.
// The caller's room is left as it was.
QJsonObject withQuestionEdit(QJsonObject room, const std::function<void(QJsonObject &)> &edit)
{
    QJsonArray questions = room.value("questions").toArray();
    QJsonObject first = questions.at(0).toObject();
    edit(first);
    questions[0] = first;
    room["questions"] = questions;
    return room;
}

} // namespace

TEST(BattleRoomRecord, ReadsTheRoomTheServerSends)
{
    const WorkoutChallengeRoomData room = WorkoutChallengeRoomData::fromJson(fixture("/math_battle/room.json"));
    EXPECT_EQ(room.roomId, "AB1_2CD");
    EXPECT_EQ(room.duration, 120);
    ASSERT_EQ(room.questions.size(), 3);
    EXPECT_EQ(room.questions[2].id, "q-3");
    // The C++ escapes stand for \(6 \times 7\): the markup reaches the record unchanged.
    EXPECT_EQ(room.questions[2].questionText, "\\(6 \\times 7\\)");
    EXPECT_EQ(room.questions[2].questionAnswer, "42");
    EXPECT_EQ(room.user1.userId, "u-asha");
    EXPECT_EQ(room.user2.firstName, "Ravi");
    // Takes the player's own id and returns the other player, so it is tried from both sides.
    EXPECT_EQ(room.opponentOf("u-ravi").userId, "u-asha");
    EXPECT_EQ(room.opponentOf("u-asha").userId, "u-ravi");
    // Written and read again, the kept keys survive (the battle route carries it so).
    QJsonObject written = room.toJson();
    // Keys that fromJson asks for are set here by hand before reading again; insert replaces a key
    // that is already there, so it does not matter whether toJson wrote it.
    written.insert("user_1", "u-asha");
    written.insert("user_2", "u-ravi");
    written.insert("customer_id", 781);
    written.insert("status", "started");
    // The array is rebuilt, since toArray() and toObject() give copies and inserting into those
    // would not reach the written room.
    QJsonArray questions;
    for (const QJsonValue &q : written.value("questions").toArray()) {
        QJsonObject full = q.toObject();
        full.insert("operationType", "addition");
        full.insert("difficultyLevel", 1);
        full.insert("difficultyLabel", "easy");
        questions.append(full);
    }
    written["questions"] = questions;
    EXPECT_EQ(WorkoutChallengeRoomData::fromJson(written).questions[1].questionAnswer, "5");
}

// Missing and null durations both fall back to 600, while a negative one is refused instead of
// defaulted. A fraction is cut, not rounded: 90.7 reads as 90. An id sent as the text "781" is
// refused although it looks like a number.
TEST(BattleRoomRecord, DurationAndRequiredKeys)
{
    const QJsonObject room = fixture("/math_battle/room.json");
    struct Case {
        const char *name;
        std::function<QJsonObject()> payload;
        std::optional<int> duration; // none: the room does not read
    };
    // Removes the key altogether, unlike with(), which can leave it present as null. Both edit a
    // copy, so no case affects the next.
    auto without = [&](const char *key) {
        QJsonObject r = room;
        r.remove(key);
        return r;
    };
    auto with = [&](const char *key, QJsonValue value) {
        QJsonObject r = room;
        r[key] = value;
        return r;
    };
    const Case cases[] = {
        {"no duration", [&] { return without("duration"); }, 600},
        {"null duration", [&] { return with("duration", QJsonValue::Null); }, 600},
        {"fraction of a second", [&] { return with("duration", 90.7); }, 90},
        {"no status", [&] { return without("status"); }, std::nullopt},
        {"no user_1", [&] { return without("user_1"); }, std::nullopt},
        {"customer id as text", [&] { return with("customer_id", "781"); }, std::nullopt},
        {"questions null", [&] { return with("questions", QJsonValue::Null); }, std::nullopt},
        {"question without difficultyLabel",
         [&] { return withQuestionEdit(room, [](QJsonObject &q) { q.remove("difficultyLabel"); }); }, std::nullopt},
        {"question with a numeric answer",
         [&] { return withQuestionEdit(room, [](QJsonObject &q) { q["questionAnswer"] = 19; }); }, std::nullopt},
        {"player without id", [&] { return with("user_2_data", QJsonObject{{"first_name", "Ravi"}}); }, std::nullopt},
        {"negative duration", [&] { return with("duration", -5); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.duration) {
            EXPECT_EQ(WorkoutChallengeRoomData::fromJson(c.payload()).duration, *c.duration);
        } else {
            // Only JsonTypeError passes; another exception type, or none, fails the case.
            EXPECT_THROW(WorkoutChallengeRoomData::fromJson(c.payload()), json::JsonTypeError);
        }
    }
}

// A null first name stays without a value instead of becoming an empty string, and the player is
// still read. A missing user_id, in the cases above, fails the whole room.
TEST(BattleRoomRecord, OpponentNameComesFromTheOtherPlayer)
{
    QJsonObject room = fixture("/math_battle/room.json");
    room["user_1_data"] = QJsonObject{{"user_id", "u-asha"}, {"first_name", QJsonValue::Null}};
    const WorkoutChallengeRoomData read = WorkoutChallengeRoomData::fromJson(room);
    EXPECT_FALSE(read.opponentOf("u-ravi").firstName.has_value());
    EXPECT_EQ(read.opponentOf("u-asha").firstName, "Ravi");
}

TEST(BattleProgressRecord, ReadsNullsAsNothingAndNeedsTheTotal)
{
    const GameChallengeSyncProgress full = GameChallengeSyncProgress::fromJson(
        {{"roomId", "AB1_2CD"}, {"userId", "u-ravi"}, {"score", 3.5}, {"attempted", 3.9}, {"total", 10},
         {"isFinished", true}});
    EXPECT_EQ(full.roomId, "AB1_2CD");
    EXPECT_EQ(full.userId, "u-ravi");
    EXPECT_DOUBLE_EQ(full.score, 3.5);
    // The count is cut to a whole number, 3.9 to 3, while the score keeps its fraction.
    EXPECT_EQ(full.attempted, 3);
    EXPECT_TRUE(full.isFinished);

    // roomId is left out here as well, and the record still reads; total is the one key given a
    // real value.
    const GameChallengeSyncProgress nulls = GameChallengeSyncProgress::fromJson(
        {{"userId", QJsonValue::Null}, {"score", QJsonValue::Null}, {"attempted", QJsonValue::Null},
         {"total", 10}, {"isFinished", QJsonValue::Null}});
    EXPECT_EQ(nulls.userId, "");
    EXPECT_DOUBLE_EQ(nulls.score, 0.0);
    EXPECT_EQ(nulls.attempted, 0);
    EXPECT_FALSE(nulls.isFinished);

    EXPECT_THROW(GameChallengeSyncProgress::fromJson({{"userId", "u-ravi"}, {"score", 2}}), json::JsonTypeError);
    // The total is present, so it is the score sent as text that makes this one fail.
    EXPECT_THROW(GameChallengeSyncProgress::fromJson({{"total", 10}, {"score", "2"}}), json::JsonTypeError);

    // What is sent reads back the same.
    const QJsonObject sent = full.toJson();
    EXPECT_EQ(sent.value("total").toInteger(), 10);
    EXPECT_EQ(GameChallengeSyncProgress::fromJson(sent).score, 3.5);
}

TEST(BattleSubmitReply, RequiredKeysAndTheirKinds)
{
    const QJsonObject reply = fixture("/math_battle/submit_reply.json");
    const SubmitPVPResponse read = SubmitPVPResponse::fromJson(reply);
    EXPECT_EQ(read.state, 200);
    // The score is text in this reply, unlike the number in the progress record; the first failing
    // case below sends it as a number.
    EXPECT_EQ(read.data.score, "3.5");
    ASSERT_EQ(read.data.history.size(), 3);
    EXPECT_FALSE(read.data.history[2].correctAnswer.has_value());
    EXPECT_TRUE(read.data.submittedAt.isValid());

    // Edits a key inside "data" on a copy of the reply and puts the object back. Undefined stands
    // for removing the key, so that Null remains free to be sent as a real null.
    auto dataWith = [&](const char *key, QJsonValue value) {
        QJsonObject r = reply;
        QJsonObject data = r.value("data").toObject();
        if (value.isUndefined())
            data.remove(key);
        else
            data[key] = value;
        r["data"] = data;
        return r;
    };
    // The last two rows change keys beside "data", which dataWith cannot reach, so each builds its
    // payload in a lambda called on the spot.
    const std::pair<const char *, QJsonObject> failing[] = {
        {"score as a number", dataWith("score", 3.5)},
        {"submitted_at not a date", dataWith("submitted_at", "yesterday")},
        {"no history", dataWith("history", QJsonValue::Undefined)},
        {"no message", [&] { QJsonObject r = reply; r.remove("message"); return r; }()},
        {"data not an object", [&] { QJsonObject r = reply; r["data"] = "ok"; return r; }()},
    };
    for (const auto &[name, payload] : failing) {
        SCOPED_TRACE(name);
        EXPECT_THROW(SubmitPVPResponse::fromJson(payload), json::JsonTypeError);
    }
    // A null here is accepted, in contrast to the keys above.
    EXPECT_NO_THROW(SubmitPVPResponse::fromJson(dataWith("wrong_answers", QJsonValue::Null)));
}
