// The battle page's state: two players paired through the sample battle
// server play against each other, each on a battle state of its own, with
// the submission going to the sample math host.
#include "core/router/app_router.gr.h"
#include "math_workout_fixture.h"
#include "model/math_workout/response/p_v_p_workout/battle_records.h"
#include "repository/math_workout_repository.h"
#include "screens/math_games_workout_ui/p_v_p_battle_screen/battle_state.h"
#include "support/math_battle_peer.h"
#include "support/socketio_peer.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/socket_service/math_game_socket.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace math_workout_test;
using mathbattle::WorkoutChallengeRoomData;
using mathgame::SocketService;

namespace {

// The pad's delete key as pressKey receives it: a key text like the digits and the minus, not a
// key code.
const QString kDelete = QStringLiteral("\u232B");
const QString kSubmitPath = QStringLiteral("/maths/api/game-challenge/submit-answer");

// Builds the room from the sample JSON. The edit runs on the JSON before it is parsed, so a
// changed room goes through the same fromJson as one from the server. The file check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value.
std::shared_ptr<const WorkoutChallengeRoomData> fixtureRoom(const std::function<void(QJsonObject &)> &edit = {})
{
    QFile file(test_paths::data("/math_battle/room.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject room = QJsonDocument::fromJson(file.readAll()).object();
    // Calling an empty std::function throws, so the default argument has to be tested first.
    if (edit) edit(room);
    return std::make_shared<const WorkoutChallengeRoomData>(WorkoutChallengeRoomData::fromJson(room));
}

// Runs battle states on a clock the test moves by hand. The clock is set for the whole class of
// states, not for one object, so two battles opened in the same test share their time.
class BattleTest : public MathWorkoutTest {
protected:
    void SetUp() override
    {
        MathWorkoutTest::SetUp();
        PvpBattleState::setClock(&clock);
    }
    void TearDown() override
    {
        // The clock is a member of this fixture and dies with it, so the pointer held by the
        // battle states' class has to be cleared before that.
        PvpBattleState::setClock(nullptr);
        MathWorkoutTest::TearDown();
    }

    // Saves the user and waits until that is done. A battle takes its player from the signed-in
    // user when it opens, so sign in first and open second. For two players in one test the order
    // is sign in, open, sign in, open; the first battle keeps its player.
    static void signIn(const QString &id, const QString &name)
    {
        UserDetailsData user;
        user.userId = id;
        user.name = name;
        user.firstName = name;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }

    // A battle state of the signed-in player, opened as the page opens it.
    std::unique_ptr<PvpBattleState> open(std::shared_ptr<const WorkoutChallengeRoomData> room,
                                         SocketIoClient *socket = nullptr)
    {
        // The room and the socket are set before componentComplete(), the order in which QML fills
        // in properties before it reports a component complete. Without a socket the battle still
        // counts, scores and submits, but hears no opponent.
        auto state = std::make_unique<PvpBattleState>();
        state->setRoom(QVariant::fromValue(room));
        state->setSocket(socket);
        state->componentComplete();
        return state;
    }

    // Sends the answer one key at a time, so it passes the pad's own rules. It adds to what is
    // already typed and clears nothing first.
    static void type(PvpBattleState &state, const QString &answer)
    {
        for (const QChar c : answer) state.pressKey(QString(c));
    }

    // The submitted bodies, parsed, in the order in which the sample host lists the requests.
    QList<QJsonObject> submissions() const
    {
        QList<QJsonObject> bodies;
        for (const auto &seen : service.requestsTo(kSubmitPath))
            bodies << QJsonDocument::fromJson(seen.body).object();
        return bodies;
    }

    // A fixed start in UTC. Time passes for the battles when a test advances it, so waiting for
    // the network adds no seconds and times can be compared exactly.
    ManualClock clock{QDateTime(QDate(2026, 12, 18), QTime(3, 0), Qt::UTC)};
};

} // namespace

TEST_F(BattleTest, TwoPlayersSeeEachOtherPlayAndBothSeeTheEnd)
{
    MathBattlePeer peer({"--questions", "3", "--duration", "120"});
    ASSERT_TRUE(peer.isRunning());
    SocketService ashaSocket(peer.url(), quickBattleSocketOptions());
    SocketService raviSocket(peer.url(), quickBattleSocketOptions());

    // Asha creates a private room, Ravi joins it by its code.
    const PairedRoom paired = pairPrivately(ashaSocket, {kSampleUser, "Asha"}, raviSocket, {"u-ravi", "Ravi"});
    // The rooms are dereferenced from here on, so a failed pairing has to end the test now.
    ASSERT_TRUE(paired.creatorRoom && paired.joinerRoom);
    const auto &ashaRoom = paired.creatorRoom;
    const auto &raviRoom = paired.joinerRoom;
    const QString code = paired.code;

    // Both battles live in one process with one signed-in user, so each is opened while its own
    // player is signed in. The name checks below show that Asha's battle is still hers after Ravi
    // signed in.
    signIn(kSampleUser, "Asha");
    const auto asha = open(ashaRoom, ashaSocket.socket());
    signIn("u-ravi", "Ravi");
    const auto ravi = open(raviRoom, raviSocket.socket());
    EXPECT_EQ(asha->opponentName(), "Ravi");
    EXPECT_EQ(ravi->opponentName(), "Asha");
    EXPECT_EQ(asha->myName(), "Asha");
    EXPECT_EQ(asha->title(), "Question 1 of 3");

    // Asha answers right: Ravi's board moves; her own echo moves nothing of hers.
    type(*asha, ashaRoom->questions[0].questionAnswer);
    asha->saveAndNext();
    // The move travels from Asha's battle through the server to Ravi's, so it has to be waited
    // for; her own score is there without the server.
    ASSERT_TRUE(waitUntil([&] { return ravi->opponentAttempted() == 1; }));
    EXPECT_DOUBLE_EQ(ravi->opponentScore(), 2.0);
    EXPECT_DOUBLE_EQ(asha->myScore(), 2.0);
    // Ravi answers wrong: the other way.
    type(*ravi, QStringLiteral("100000"));
    ravi->saveAndNext();
    // Ravi's wrong answer costs him half a point, and a score may go below zero: 0 - 0.5 = -0.5.
    ASSERT_TRUE(waitUntil([&] { return asha->opponentAttempted() == 1; }));
    EXPECT_DOUBLE_EQ(asha->opponentScore(), -0.5);
    // Lets messages that have already arrived be handled, so that an echo wrongly taken for the
    // opponent's move would show in the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(asha->opponentAttempted(), 1) << "the echo of Asha's own progress";
    EXPECT_EQ(asha->myProgressText(), "1/3 done");

    // Asha finishes early: her result waits for Ravi.
    clock.advance(30'000);
    // Asking to leave just opens the sheet. The submission starts when the sheet is answered with
    // true.
    asha->askToLeave();
    EXPECT_TRUE(asha->leaveSheetOpen());
    asha->answerLeave(true);
    ASSERT_TRUE(waitUntil([&] { return asha->dialog() == "result"; }));
    // Her 2.0 already beats his -0.5, but he has neither finished nor run out of time, so no
    // winner is named yet.
    EXPECT_EQ(asha->outcome(), "waiting");
    ASSERT_TRUE(waitUntil([&] { return ravi->opponentFinished(); }));
    EXPECT_EQ(ravi->dialog(), "none") << "Ravi plays on";

    // Ravi skips to the end: his last step submits, and both see the outcome.
    ravi->skip();
    // Ravi has answered the first question, so two skips take him past the second and the third;
    // skipping the last one submits.
    ravi->skip();
    ASSERT_TRUE(waitUntil([&] { return ravi->dialog() == "result"; }));
    // No waiting on this side: Asha's finish came in earlier, so -0.5 against 2.0 is decided as
    // soon as his own result is in.
    EXPECT_EQ(ravi->outcome(), "lost");
    ASSERT_TRUE(waitUntil([&] { return asha->opponentFinished(); }));
    EXPECT_EQ(asha->outcome(), "won");

    const QList<QJsonObject> bodies = submissions();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0].value("userId").toString(), kSampleUser);
    EXPECT_EQ(bodies[0].value("roomId").toString(), code);
    // Asha's 30 seconds are the single advance made before she left; playing the first question
    // moved no clock.
    EXPECT_EQ(bodies[0].value("time_spent").toInteger(), 30);
    EXPECT_EQ(bodies[1].value("userId").toString(), "u-ravi");
    // Each side sent exactly one finishing message.
    int finished = 0;
    // The progress message is the first argument of each recorded event. Its isFinished flag adds
    // 1 when true and 0 when false or absent.
    for (const QJsonObject &e : peer.events(SocketService::syncProgress))
        finished += e.value("args").toArray().at(0).toObject().value("isFinished").toBool();
    EXPECT_EQ(finished, 2);
}

TEST_F(BattleTest, OnlyTheOpponentOfThisRoomMovesTheBoard)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService socket(peer.url(), quickBattleSocketOptions());
    // The server can send only to a client that is connected, so the connection comes before the
    // first case.
    ASSERT_TRUE(waitUntil([&] { return socket.socket()->isConnected(); }));
    signIn("u-asha", "Asha");
    const auto battle = open(fixtureRoom(), socket.socket());
    ASSERT_EQ(battle->opponentName(), "Ravi");

    // One message from the server, and whether it may change the opponent's score.
    struct Case {
        const char *name;
        QJsonObject message;
        bool counts;
    };
    // The user is a JSON value and not a string so that a case can send null as the sender.
    auto progress = [](const QString &room, const QJsonValue &user, double score) {
        return QJsonObject{{"roomId", room}, {"userId", user}, {"score", score}, {"attempted", 1}, {"total", 3}};
    };
    // The messages to be ignored carry a score of 7, which differs from both 0.0 and 1.5, so one
    // that slips through fails the check below. The cases share one battle and the accepted score
    // stays on its board, so the accepted message has to be last.
    const Case cases[] = {
        {"another room", progress("ZZ9_9ZZ", "u-ravi", 7), false},
        {"a player not in the room", progress("AB1_2CD", "u-mallory", 7), false},
        {"no sender", progress("AB1_2CD", QJsonValue::Null, 7), false},
        {"the player's own progress", progress("AB1_2CD", "u-asha", 7), false},
        {"no total", [&] { QJsonObject m = progress("AB1_2CD", "u-ravi", 7); m.remove("total"); return m; }(), false},
        {"the opponent in this room", progress("AB1_2CD", "u-ravi", 1.5), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer.emitToAll(SocketService::opponentProgress, {c.message}));
        // A marker the page ignores, sent after: once it is through, so is the case.
        bool through = false;
        // Messages on one connection arrive in order, so once the marker is heard the case before
        // it has been handled. That is how the test can tell that an ignored message was really
        // ignored and not just late.
        const quint64 marker = socket.socket()->on("marker", [&](const SocketIoEvent &) { through = true; });
        ASSERT_TRUE(peer.emitToAll("marker", {}));
        ASSERT_TRUE(waitUntil([&] { return through; }));
        // The handler refers to a variable of this round of the loop, so it has to go before the
        // round ends.
        socket.socket()->off(marker);
        // The two checks together pin the score to exactly 1.5 or exactly 0.0; any other value
        // fails one of them.
        EXPECT_EQ(battle->opponentScore() == 1.5, c.counts);
        EXPECT_EQ(battle->opponentScore() == 0.0, !c.counts);
    }
}

TEST_F(BattleTest, ClosingThePageRemovesOnlyItsOwnListener)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService socket(peer.url(), quickBattleSocketOptions());
    signIn("u-asha", "Asha");
    int othersHeard = 0;
    socket.socket()->on(SocketService::opponentProgress, [&](const SocketIoEvent &) { ++othersHeard; });
    // The battle is opened and destroyed in one statement, which adds its listener and takes it
    // away again. The listener above waits for the same event, so removing by event name would
    // silence it too.
    open(fixtureRoom(), socket.socket()).reset();
    ASSERT_TRUE(waitUntil([&] { return socket.socket()->isConnected(); }));
    ASSERT_TRUE(peer.emitToAll(SocketService::opponentProgress,
                               {QJsonObject{{"roomId", "AB1_2CD"}, {"userId", "u-ravi"}, {"total", 3}}}));
    // The event still reaches the other listener after the battle that shared the socket is gone.
    ASSERT_TRUE(waitUntil([&] { return othersHeard == 1; }));
}

TEST_F(BattleTest, NumberPadRules)
{
    signIn("u-asha", "Asha");
    // No socket is passed: typing needs no opponent.
    const auto battle = open(fixtureRoom());
    EXPECT_TRUE(battle->roomHasFormulas()) << "the third question is written in TeX";
    // Minus flips the sign wherever it is pressed: 1, minus, 2 goes "1", "-1", "-12", and another
    // minus gives "12". Deleting on an empty answer does nothing, and deleting the last digit
    // leaves no lone minus. A leading zero stays, and a point or a letter is dropped, so 7 . x 3
    // gives "73".
    const struct {
        QStringList keys;
        QString answer;
    } cases[] = {
        {{"1", "-", "2"}, "-12"},
        {{"1", "-", "2", "-"}, "12"},
        {{"-", kDelete}, ""},
        {{kDelete}, ""},
        {{"-", "5", kDelete}, ""},
        {{"0", "5"}, "05"},
        {{"7", ".", "x", "3"}, "73"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString());
        // All cases type into the same battle, so what the case before left behind has to be
        // cleared.
        battle->clearAnswer();
        for (const QString &key : c.keys) battle->pressKey(key);
        EXPECT_EQ(battle->answer(), c.answer);
    }
    battle->pressKey("9");
    battle->clearAnswer();
    EXPECT_EQ(battle->answer(), "");
    // The keyboard types the same keys; Backspace deletes.
    EXPECT_TRUE(battle->handleKey(Qt::Key_4, "4", false));
    // The answer goes from "4" to "-4", then "-42", and Backspace takes it back to "-4".
    EXPECT_TRUE(battle->handleKey(Qt::Key_Minus, "-", false));
    EXPECT_TRUE(battle->handleKey(Qt::Key_2, "2", false));
    EXPECT_TRUE(battle->handleKey(Qt::Key_Backspace, "", false));
    EXPECT_EQ(battle->answer(), "-4");
    // False tells the caller that the key was not used here.
    EXPECT_FALSE(battle->handleKey(Qt::Key_A, "a", false));
}

TEST_F(BattleTest, ScoreMovesAndTheSubmittedAnswers)
{
    signIn("u-asha", "Asha");
    // Answers 19, 5, 42.
    const auto battle = open(fixtureRoom());
    // A fling goes nowhere from the first question to the right, or slowly.
    battle->fling(400);
    // A negative fling moves forward, but 200 is too slow to count; the -500 used below is fast
    // enough.
    battle->fling(-200);
    EXPECT_EQ(battle->currentIndex(), 0);
    type(*battle, "19");
    // These 4.7 seconds belong to the first question and are sent as "4": part seconds are cut
    // off, not rounded.
    clock.advance(4'700);
    battle->saveAndNext();
    EXPECT_DOUBLE_EQ(battle->myScore(), 2.0);
    // The second question is shown, left empty, then left by a fling.
    clock.advance(2'600);
    // Leaving a question empty by a fling records it as skipped. It costs no points and does not
    // count as attempted.
    battle->fling(-500);
    EXPECT_EQ(battle->currentIndex(), 2);
    type(*battle, "042");
    clock.advance(1'900);
    // The fling is ignored on the last question, so the answer typed there stays in place until it
    // is saved.
    battle->fling(-500);
    EXPECT_EQ(battle->currentIndex(), 2) << "no fling past the last question";
    battle->saveAndNext();
    // The answers are compared as written, so the leading zero makes this one wrong: 2.0 - 0.5 =
    // 1.5.
    EXPECT_DOUBLE_EQ(battle->myScore(), 1.5) << "042 is not 42";
    EXPECT_EQ(battle->myAttempted(), 2);
    ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "result"; }));

    const QList<QJsonObject> bodies = submissions();
    ASSERT_EQ(bodies.size(), 1);
    const QJsonObject body = bodies.first();
    // 9.2 s used: 110 whole seconds were left of 120.
    EXPECT_EQ(body.value("time_spent").toInteger(), 10);
    // The total time goes out as a JSON number, while time_taken of a single answer goes out as a
    // string.
    EXPECT_TRUE(body.value("time_spent").isDouble());
    const QJsonArray answers = body.value("answers").toArray();
    ASSERT_EQ(answers.size(), 3);
    // The times 4.7, 2.6 and 1.9 are cut to 4, 2 and 1. They add up to 7 and not to the total of
    // 10, because the total is cut separately, from the time left: 120 - 9.2 = 110.8, cut to 110,
    // and 120 - 110 = 10.
    const struct {
        QString answer;
        bool isSkip;
        QString seconds;
    } expected[] = {{"19", false, "4"}, {"", true, "2"}, {"042", false, "1"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject row = answers.at(i).toObject();
        EXPECT_EQ(row.value("user_answer").toString(), expected[i].answer);
        EXPECT_EQ(row.value("isSkip").toBool(), expected[i].isSkip);
        EXPECT_TRUE(row.value("time_taken").isString());
        EXPECT_EQ(row.value("time_taken").toString(), expected[i].seconds);
    }
    EXPECT_EQ(QJsonDocument::fromJson(battle->lastBody()).object(), body);
    // The opponent never sent a finish: the result waits until the end time.
    EXPECT_EQ(battle->outcome(), "waiting");
    // 9.2 + 111 = 120.2 seconds, just past the 120 of the room. From then on the last known scores
    // decide: 1.5 against 0.0.
    clock.advance(111'000);
    EXPECT_EQ(battle->outcome(), "won");
}

TEST_F(BattleTest, TheClockLabelTurnsRedAtSixtySecondsAndSubmitsOnceAtTheEnd)
{
    signIn("u-asha", "Asha");
    const auto battle = open(fixtureRoom([](QJsonObject &room) { room["duration"] = 125; }));
    EXPECT_EQ(battle->timeText(), "02:05");
    EXPECT_DOUBLE_EQ(battle->remainingFraction(), 1.0);
    EXPECT_EQ(battle->barColor(), QColor("#E8A500"));
    // 125 - 64 leaves 61 seconds, the last value before the label changes; one second more reaches
    // 60, which already counts as low.
    clock.advance(64'000);
    EXPECT_EQ(battle->timeText(), "01:01");
    EXPECT_FALSE(battle->lowTime());
    clock.advance(1'000);
    EXPECT_EQ(battle->timeText(), "01:00");
    EXPECT_TRUE(battle->lowTime());

    // The clock runs out while the leave sheet is open: the sheet closes and
    // one submission goes out.
    battle->askToLeave();
    // Read before the time runs out, so that the rise by one can be put down to this submission.
    const int before = MathWorkoutRepository::mathProgressRevision();
    // Takes the remaining 60 seconds. The submission starts during the advance itself, so the next
    // two checks need no wait.
    clock.advance(60'000);
    EXPECT_FALSE(battle->leaveSheetOpen());
    EXPECT_TRUE(battle->submitting());
    // Answering the leave sheet and saving would each submit at another moment. While a submission
    // is under way they must not start a second one; the request count below checks that.
    battle->answerLeave(true);
    battle->saveAndNext();
    ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "result"; }));
    EXPECT_EQ(service.requestsTo(kSubmitPath).size(), 1);
    EXPECT_EQ(MathWorkoutRepository::mathProgressRevision(), before + 1);
    EXPECT_EQ(battle->timeText(), "00:00");
    EXPECT_EQ(battle->barColor(), QColor("#E5484D"));
    EXPECT_EQ(battle->outcome(), "tie") << "0.0 against 0.0 once the time is over";
    // The whole duration is reported, as no time was left: 125 - 0.
    EXPECT_EQ(submissions().first().value("time_spent").toInteger(), 125);
}

TEST_F(BattleTest, ARefusedOrUnreadableSubmissionFailsAndRetrySendsTheSameAnswers)
{
    QFile file(test_paths::data("/math_battle/submit_reply.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(file.readAll()).object();
    // Each bad reply is the good one with a single thing changed, so the failure can be put down
    // to that change.
    QJsonObject refused = good;
    refused["state"] = 500;
    refused["message"] = "Room closed";
    QJsonObject numericScore = good;
    QJsonObject data = numericScore.value("data").toObject();
    // The state still reports success here. A score sent as a number makes the reply unreadable,
    // and the battle treats that as a failed submission.
    data["score"] = 3.5;
    numericScore["data"] = data;

    // The entries have to be pairs of the same type, or the list's type cannot be deduced; a new
    // case needs a plain string literal and a Reply.
    for (const auto &[name, reply] : {std::pair{"state 500", fake_api::Reply::json(refused)},
                                      std::pair{"score as a number", fake_api::Reply::json(numericScore)},
                                      std::pair{"null", fake_api::Reply::json(QJsonValue::Null)},
                                      std::pair{"status 502", fake_api::Reply::status(502)}}) {
        SCOPED_TRACE(name);
        // The rounds share one sample host, so the requests of the round before are dropped to
        // keep the count at two.
        service.clearRecords();
        // The first submission gets the bad reply and the retry gets the good one.
        service.onSequence("POST", kSubmitPath, {reply, fake_api::Reply::json(good)});
        signIn("u-asha", "Asha");
        const auto battle = open(fixtureRoom());
        battle->skip();
        battle->skip();
        // The third skip leaves the last of the three questions, which submits without any answer
        // typed.
        battle->skip();
        ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "failed"; }));
        EXPECT_FALSE(battle->submitting());
        battle->retry();
        ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "result"; }));
        const auto sent = service.requestsTo(kSubmitPath);
        ASSERT_EQ(sent.size(), 2);
        // The bodies are compared byte for byte: a retry sends what was sent before and does not
        // work the answers or times out anew.
        EXPECT_EQ(sent[0].body, sent[1].body);
    }
}

TEST_F(BattleTest, ARoomWithoutQuestionsSubmitsNoAnswersAtTheEnd)
{
    signIn("u-asha", "Asha");
    const auto battle = open(fixtureRoom([](QJsonObject &room) {
        room["questions"] = QJsonArray();
        room["duration"] = 30;
    }));
    // An empty list of questions is a loaded room, not one still on its way.
    EXPECT_FALSE(battle->loading());
    EXPECT_EQ(battle->questionCount(), 0);
    EXPECT_FALSE(battle->roomHasFormulas());
    // With no question to save or skip, the end of the time is what submits here: 30 of 30
    // seconds.
    clock.advance(30'000);
    ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "result"; }));
    EXPECT_TRUE(submissions().first().value("answers").toArray().isEmpty());

    // "Back to home" closes everything above the math games home.
    ASSERT_TRUE(appRouter().push(MathGamesHomeRoute()));
    // Two pages go on top of the home page, so closing just the top one would not be enough to
    // pass.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("GameScreen"), {}));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("GameScreen"), {}));
    battle->backToHome();
    EXPECT_EQ(topPage(), "MathGamesHomeScreen");
}

TEST_F(BattleTest, AfterADroppedConnectionEachSideTellsTheServerWhereItIsAndPlayGoesOn)
{
    MathBattlePeer peer;
    ASSERT_TRUE(peer.isRunning());
    SocketService ashaSocket(peer.url(), quickBattleSocketOptions());
    SocketService raviSocket(peer.url(), quickBattleSocketOptions());
    const PairedRoom paired = pairPrivately(ashaSocket, {kSampleUser, "Asha"}, raviSocket, {"u-ravi", "Ravi"});
    ASSERT_TRUE(paired.creatorRoom && paired.joinerRoom);
    signIn(kSampleUser, "Asha");
    const auto asha = open(paired.creatorRoom, ashaSocket.socket());
    signIn("u-ravi", "Ravi");
    const auto ravi = open(paired.joinerRoom, raviSocket.socket());

    // Cuts both players off at once while their battles stay open.
    ASSERT_TRUE(peer.dropAll());
    // Back on new connections, each side sends where it is, unasked.
    ASSERT_TRUE(waitUntil([&] { return peer.events(SocketService::syncProgress).size() == 2; }));
    // The resent position says that nothing has been attempted yet, so Ravi's view of Asha must
    // stay at 0.
    EXPECT_EQ(ravi->opponentAttempted(), 0);
    type(*asha, paired.creatorRoom->questions[0].questionAnswer);
    // Play goes on with the same battle objects: the listeners they added before the drop still
    // work on the new connections.
    asha->saveAndNext();
    ASSERT_TRUE(waitUntil([&] { return ravi->opponentAttempted() == 1; }));
    EXPECT_DOUBLE_EQ(ravi->opponentScore(), 2.0);
}

TEST_F(BattleTest, TheSampleOpponentPlaysToTheEnd)
{
    // The opponent the local run gives a player who waits alone.
    MathBattlePeer peer({"--bot-after", "0.1", "--bot-pace", "0.05", "--questions", "3"});
    ASSERT_TRUE(peer.isRunning());
    SocketService socket(peer.url(), quickBattleSocketOptions());
    std::shared_ptr<const WorkoutChallengeRoomData> room;
    // Listening starts before the request goes out, so the room data cannot arrive unheard.
    socket.socket()->on(SocketService::roomData, [&](const SocketIoEvent &e) {
        room = std::make_shared<const WorkoutChallengeRoomData>(WorkoutChallengeRoomData::fromJson(e.first().toObject()));
    });
    socket.socket()->emitEvent(SocketService::startTest, {mathgame::Player{"u-asha", "Asha"}.payload()});
    // No second client asks for a game, so the room that arrives is the one the server fills with
    // its own player.
    ASSERT_TRUE(waitUntil([&] { return room != nullptr; }));
    signIn("u-asha", "Asha");
    const auto battle = open(room, socket.socket());
    EXPECT_EQ(battle->opponentName(), "Meera");
    ASSERT_TRUE(waitUntil([&] { return battle->opponentFinished(); }));
    // Three is the number of questions the server was started with, so the opponent went through
    // them all.
    EXPECT_EQ(battle->opponentAttempted(), 3);

    // A private room whose friend does not come gets her too.
    SocketService creator(peer.url(), quickBattleSocketOptions());
    std::shared_ptr<const WorkoutChallengeRoomData> privateRoom;
    // The hold is kept in a variable so that the handler stays in its slot until the room arrives.
    // The full room is taken from the joined event, which comes once there is an opponent.
    const auto joined = creator.onRoomJoined.hold([&](const QJsonValue &v) {
        privateRoom = std::make_shared<const WorkoutChallengeRoomData>(WorkoutChallengeRoomData::fromJson(v.toObject()));
    });
    creator.socket()->emitEvent(SocketService::createPrivateRoom, {mathgame::Player{"u-ravi", "Ravi"}.payload()});
    ASSERT_TRUE(waitUntil([&] { return privateRoom != nullptr; }));
    EXPECT_EQ(privateRoom->opponentOf("u-ravi").firstName, "Meera");
}

TEST_F(BattleTest, BackInFrontAfterAFailedSubmissionTheClockRunsOnOrTheBattleSubmitsAfresh)
{
    // The room lasts 120 seconds and 10 are used before the failure, so 110 are left. Being away
    // for 20 leaves 90, while 200 is more than was left.
    const struct {
        const char *name;
        qint64 awayMs; // from the failure to the window's return
        bool submitsAtOnce;
    } cases[] = {{"time left", 20'000, false}, {"time over", 200'000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRecords();
        // The first submission fails and the second succeeds, whatever starts it; retry() is not
        // called in this test.
        service.onSequence("POST", kSubmitPath, {fake_api::Reply::status(502), fake_api::Reply::fixture("math_battle/submit_reply.json")});
        signIn("u-asha", "Asha");
        const auto battle = open(fixtureRoom()); // 120 s
        clock.advance(10'000);
        battle->askToLeave();
        battle->answerLeave(true);
        ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "failed"; }));
        EXPECT_EQ(battle->timeText(), "01:50");
        // Time passes behind the failure dialog, but the label keeps the 120 - 10 = 110 seconds it
        // showed when the submission started.
        clock.advance(c.awayMs);
        EXPECT_EQ(battle->timeText(), "01:50") << "the clock stands behind the failure";

        AppLifecycle::instance().publish(AppLifecycle::State::paused);
        // Coming back to the front makes the battle compare its end time with the clock again; the
        // checks that follow see the effect without waiting.
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        if (c.submitsAtOnce) {
            EXPECT_EQ(battle->dialog(), "submitting");
        } else {
            // 110 - 20 = 90 seconds. The time spent away counts, and the failure dialog stays open
            // while the clock runs on behind it.
            EXPECT_EQ(battle->timeText(), "01:30");
            EXPECT_EQ(battle->dialog(), "failed");
            // Uses up the remaining 90 seconds, and the end of the time submits again although the
            // failure dialog is still open.
            clock.advance(90'000);
            EXPECT_EQ(battle->dialog(), "submitting");
        }
        ASSERT_TRUE(waitUntil([&] { return battle->dialog() == "result"; }));
        // The failed submission and the new one, with no further request from the return to the
        // front.
        EXPECT_EQ(service.requestsTo(kSubmitPath).size(), 2);
    }
}
