// The challenge hub's figures from the challenge host on the loopback
// service, where its socket connects, and the matchmaking page's timeline on
// a real Socket.IO peer with a clock the test moves: the room, the waits, the
// countdown, a garbled room or one of other players, and a late one.
#include "network/network_fixture.h"
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "core/socket/socketio_client.h"
#include "screens/challenge_screen/candidate_match_state.h"
#include "persistence/shared_preference_manager.h"
#include "screens/challenge_screen/challenge_painters.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "screens/challenge_screen/start_challenge_state.h"
#include "support/socket_barrier.h"
#include "support/socketio_peer.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QTest>

namespace challenge_hub_state_test {

using Reply = fake_api::Reply;
using Phase = CandidateMatchState::Phase;

// The fake host answers by method and exact path, so this ends in the signed-in student's id and
// customer id, the same u-1 and 781 that room() puts into its first player.
const QString homePath = QStringLiteral("/api/room-test-leaderboard/challenge-screen-home-data/u-1/781");

// Builds a room the match accepts: the signed-in student u-1 first, a different player second, and
// every field in place. Tests that need a bad room copy this one and change a part of it, so the
// changed part is what gets the room refused.
QJsonObject room(const QString &id = QStringLiteral("room-1"))
{
    const auto player = [](const QString &userId, const QString &name) {
        return QJsonObject{{"user_id", userId}, {"first_name", name}, {"profile_pic", ""}, {"customer_id", 781}};
    };
    return QJsonObject{{"roomId", id}, {"seriesId", "cs-1"}, {"user_1_data", player("u-1", "Asha")},
                       {"user_2_data", player("u-2", "Ravi")}};
}

class ChallengeHubStateTest : public network_test::NetworkTest {
protected:
    // The peer is already listening when its address goes into the environment, and Settings has
    // to be reloaded after that, since a changed variable counts only from the next reload. A hub
    // opened later in the test then connects to this peer.
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        env.set("ZOLVANI_CHALLENGE_SOCKET_URL", peer.url().toString().toUtf8());
        Settings::reload();
    }
    // The match works on a raw pointer to the hub's socket, so it goes before the hub. Both go
    // before the base fixture takes down the service they talk to.
    void TearDown() override
    {
        match.reset();
        hub.reset();
        NetworkTest::TearDown();
    }
    // Replaces the hub of an earlier call, so a reference from that call is dead afterwards. The
    // figures are still loading when this returns; call settled() before reading them.
    StartChallengeState &openHub()
    {
        hub = std::make_unique<StartChallengeState>();
        hub->open();
        return *hub;
    }
    // Turns the event loop until the load ends, well or badly. It gives false after ten seconds,
    // so callers assert on it rather than read figures that are still loading.
    bool settled() { return QTest::qWaitFor([&] { return !hub->loading(); }, 10000); }
    // Clock, sound and socket are all set before start(), so the search runs on the test's clock
    // and in silence from its first moment. The assignment destroys an earlier match before the
    // new one gets the socket, so two matches do not listen on it together.
    CandidateMatchState &openMatch(SocketIoClient *socket)
    {
        match = std::make_unique<CandidateMatchState>();
        match->setClock(&manual);
        match->setSfxEnabled(false);
        match->setSocket(socket);
        match->start();
        return *match;
    }
    // Members are destroyed in reverse order, so the peer and the clock, declared first, outlive
    // the hub and the match that use them.
    SocketIoPeer peer;
    ManualClock manual;
    std::unique_ptr<StartChallengeState> hub;
    std::unique_ptr<CandidateMatchState> match;
};

TEST_F(ChallengeHubStateTest, TheSocketGoesToItsOwnSettingElseToTheChallengeHostsOrigin)
{
    struct Case {
        const char *own;
        const char *host;
        const char *expected;
    };
    const Case cases[] = {
        {"", "https://challenge.example.com/api/", "https://challenge.example.com"},
        {"", "http://127.0.0.1:4100/challenge", "http://127.0.0.1:4100"},
        {"http://127.0.0.1:5000", "https://challenge.example.com", "http://127.0.0.1:5000"},
    };
    for (const Case &c : cases) {
        env.set("ZOLVANI_CHALLENGE_SOCKET_URL", c.own);
        env.set("ZOLVANI_CHALLENGE_HOST_URL", c.host);
        Settings::reload();
        EXPECT_EQ(Settings::challengeSocketBase(), QString::fromUtf8(c.expected)) << c.host;
    }
}

TEST_F(ChallengeHubStateTest, APlainAddressOffLoopbackOpensNoSocket)
{
    env.set("ZOLVANI_CHALLENGE_SOCKET_URL", "http://challenge.example.com");
    Settings::reload();
    // A plain http address with a host name leaves the hub open but with a null socket, so users
    // of socket() have to check for null. The second half opens a hub on the peer's loopback
    // address and expects a connection, which ties the refusal to the address.
    EXPECT_EQ(openHub().socket(), nullptr);
    hub.reset();
    env.set("ZOLVANI_CHALLENGE_SOCKET_URL", peer.url().toString().toUtf8());
    Settings::reload();
    auto &state = openHub();
    ASSERT_NE(state.socket(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.socket()->isConnected(); }, 20000));
}

TEST_F(ChallengeHubStateTest, TheFiguresReadAsTheHeroSubtitleAndTheNextRankBar)
{
    struct Case {
        QJsonObject data;
        const char *subtitle;
        double progress;
        const char *text;
        const char *spoken;
    };
    // The bar shows points / (points + points to go): 1240 / (1240 + 60) is about 0.954. With 30
    // points and 970 to go the share would be 0.03, yet 0.04 is expected, so a low share still
    // shows a sliver. Nothing to go means a full bar, also for 0 points, where the division would
    // be 0 / 0. Rank 0 reads as "Unranked".
    const Case cases[] = {
        {{{"points", 1240}, {"leaderboard_rank", 17}, {"points_to_next_rank", 60}}, "Rank #17 · 1240 pts", 1240.0 / 1300.0,
         "60 pts to go", "60 points to next rank"},
        {{{"points", 0}, {"leaderboard_rank", 1}, {"points_to_next_rank", 0}}, "Rank #1 · 0 pts", 1.0, "Top rank",
         "Top rank reached"},
        {{{"points", 30}, {"leaderboard_rank", 0}, {"points_to_next_rank", 970}}, "Unranked · 30 pts", 0.04, "970 pts to go",
         "970 points to next rank"},
        // Absent figures read as 0.
        {{}, "Unranked · 0 pts", 1.0, "Top rank", "Top rank reached"},
    };
    for (const Case &c : cases) {
        otherHost.on("GET", homePath, Reply::json(QJsonObject{{"state", 200}, {"data", c.data}}));
        auto &state = openHub();
        // These four are read before settled() turns the event loop, so the reply has not been
        // taken in yet and the placeholders must show.
        EXPECT_EQ(state.heroSubtitle(), "– pts");
        EXPECT_EQ(state.nextRankText(), "– pts to go");
        EXPECT_EQ(state.nextRankSpoken(), "Points to next rank loading");
        EXPECT_EQ(state.nextRankProgress(), 0);
        ASSERT_TRUE(settled());
        EXPECT_EQ(state.heroSubtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_NEAR(state.nextRankProgress(), c.progress, 1e-9) << c.subtitle;
        EXPECT_EQ(state.nextRankText(), QString::fromUtf8(c.text));
        EXPECT_EQ(state.nextRankSpoken(), QString::fromUtf8(c.spoken));
        hub.reset();
    }
}

TEST_F(ChallengeHubStateTest, AFailedOrEmptyAnswerKeepsTheFiguresAndTheStartCarriesTheStudent)
{
    otherHost.on("GET", homePath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"points", 50}, {"leaderboard_rank", 3}, {"points_to_next_rank", 5}}}}));
    auto &state = openHub();
    ASSERT_TRUE(settled());
    EXPECT_EQ(state.heroSubtitle(), "Rank #3 · 50 pts");

    otherHost.on("GET", homePath, Reply::status(500));
    state.pullToRefresh();
    ASSERT_TRUE(settled());
    EXPECT_EQ(state.heroSubtitle(), "Rank #3 · 50 pts");

    // An answer of state 200 without "data" leaves the old figures standing, just as the 500
    // before it does. That differs from an empty "data" object, which is a real answer and reads
    // as zeros.
    otherHost.on("GET", homePath, Reply::json(QJsonObject{{"state", 200}, {"msg", "nothing"}}));
    state.pullToRefresh();
    ASSERT_TRUE(settled());
    EXPECT_EQ(state.heroSubtitle(), "Rank #3 · 50 pts");

    EXPECT_EQ(state.heroName(), "Asha");
    // The payload has the shape of a player in a room, with customer_id as a number and an empty
    // picture sent as "" rather than left out.
    EXPECT_EQ(state.startPayload(), (QJsonObject{{"user_id", "u-1"}, {"first_name", "Asha"}, {"profile_pic", ""}, {"customer_id", 781}}));
}

TEST_F(ChallengeHubStateTest, TheDisplayNameFallsBackToTheFullNameThenToYou)
{
    struct Case {
        const char *first;
        const char *last;
        const char *full;
        const char *sent;
        const char *shown;
    };
    // First and last name win over the full name, and an empty first name leaves no leading space.
    // Names of blanks count as empty, so "  " and " " fall through to the full name. In the last
    // case "You" is only shown: the payload carries an empty name, not the placeholder.
    const Case cases[] = {
        {"Asha", "Rao", "Someone Else", "Asha Rao", "Asha Rao"},
        {"", "Rao", "", "Rao", "Rao"},
        {"  ", " ", "Asha Rao", "Asha Rao", "Asha Rao"},
        {"", "", "", "", "You"},
    };
    for (const Case &c : cases) {
        UserDetailsData user;
        user.userId = QStringLiteral("u-1");
        user.firstName = QString::fromUtf8(c.first);
        user.lastName = QString::fromUtf8(c.last);
        user.name = QString::fromUtf8(c.full);
        // The user has to be stored before the hub opens, because the hub takes the name from the
        // saved user data.
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        auto &state = openHub();
        EXPECT_EQ(state.startPayload().value("first_name").toString(), QString::fromUtf8(c.sent));
        EXPECT_EQ(state.heroName(), QString::fromUtf8(c.shown));
        hub.reset();
    }
}

TEST_F(ChallengeHubStateTest, SoundsAreOnWithoutAPreferenceAndTheFirstToggleStoresOff)
{
    SharedPreferenceManager prefs;
    // The test starts with no value under the key, so the first sfxEnabled() shows the default and
    // not a choice left by something else.
    prefs.setString(ChallengeSounds::preferenceKey, std::nullopt);
    auto &state = openHub();
    EXPECT_TRUE(state.sfxEnabled());
    state.toggleSfx();
    EXPECT_FALSE(state.sfxEnabled());
    // Checked before getBool(), so that an absent key cannot pass for a stored "off".
    ASSERT_TRUE(prefs.containsKey(ChallengeSounds::preferenceKey));
    EXPECT_FALSE(prefs.getBool(ChallengeSounds::preferenceKey));
    hub.reset();
    EXPECT_FALSE(openHub().sfxEnabled()) << "the stored choice holds on the next visit";
}

TEST_F(ChallengeHubStateTest, ARoomShowsBothPlayersAfterHalfASecondAndTheCountdownRunsFiveToOne)
{
    auto &state = openHub();
    // The peer's emit reaches only sockets that are connected, so the room must not be sent before
    // this holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.socket() && state.socket()->isConnected(); }, 20000));
    auto &m = openMatch(state.socket());
    EXPECT_EQ(m.headline(), "SEARCHING FOR OPPONENT…");

    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {room()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.room() != nullptr; }, 20000));
    // The room is held as soon as it arrives, but the page goes on searching until the manual
    // clock has moved 500 ms. Real time spent in qWaitFor does not count, which is why 499 and
    // then 1 can test the exact edge.
    EXPECT_EQ(m.phase(), Phase::Searching);
    manual.advance(499);
    EXPECT_EQ(m.phase(), Phase::Searching);
    manual.advance(1);
    ASSERT_EQ(m.phase(), Phase::Versus);
    EXPECT_EQ(m.player1Name(), "ASHA");
    EXPECT_EQ(m.player2Name(), "RAVI");

    // A second room on the same socket changes nothing.
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {room(QStringLiteral("room-2"))}));
    // Waits until the socket has taken in what the peer sent. Without this the next check could
    // pass merely because the second room had not arrived yet.
    ASSERT_TRUE(test_env::eventsTaken(peer, *state.socket()));
    EXPECT_EQ(m.room()->roomId, "room-1");

    // The versus view stands for 700 ms before the countdown starts, so at 699 the value is still
    // 0.
    manual.advance(699);
    EXPECT_EQ(m.countdownValue(), 0);
    manual.advance(1);
    QStringList labels;
    // The label is read before each step, so the samples lie at 0, 500 and so on up to 4500 ms,
    // two for each number. The last step reaches 5000 ms, where the value, a share from 0 to 1, is
    // 1.0 and the page leaves.
    for (int ms = 0; ms < 5000; ms += 500) {
        labels << m.countdownLabel();
        manual.advance(500);
    }
    EXPECT_EQ(labels, (QStringList{"STARTING IN 5", "STARTING IN 5", "STARTING IN 4", "STARTING IN 4", "STARTING IN 3",
                                   "STARTING IN 3", "STARTING IN 2", "STARTING IN 2", "STARTING IN 1", "STARTING IN 1"}));
    EXPECT_EQ(m.countdownValue(), 1.0);
    EXPECT_EQ(m.phase(), Phase::Leaving);
    EXPECT_EQ(CandidateMatchState::secondsShown(1.0), 1) << "never 0";
}

// A room that cannot be read, or that does not name the signed-in student
// (u-1) as one of its two players, is no pairing of the student's: the search ends (with
// the hub's error, which the road test sees on screen), the service is told
// the student stopped, and a room after it is not taken.
TEST_F(ChallengeHubStateTest, AnUnreadableRoomOrOneOfOtherPlayersEndsTheSearchWithTheHubsError)
{
    const auto player = [](const QString &userId, const QString &name) {
        return QJsonObject{{"user_id", userId}, {"first_name", name}, {"profile_pic", ""}, {"customer_id", 781}};
    };
    QJsonObject wrongKind = room();
    wrongKind.insert("user_2_data", "Ravi");
    QJsonObject missing = room();
    missing.remove("seriesId");
    QJsonObject strangerAndOpponent = room();
    strangerAndOpponent.insert("user_1_data", player("u-9", "Stranger"));
    QJsonObject twoStrangers = room();
    twoStrangers.insert("user_1_data", player("u-8", "Anil"));
    twoStrangers.insert("user_2_data", player("u-9", "Stranger"));
    // Naming the student is not enough: the other place must hold somebody else, so u-1 in both is
    // refused.
    QJsonObject studentTwice = room();
    studentTwice.insert("user_2_data", player("u-1", "Asha"));
    // Ids are compared exactly. " U-1" differs from "u-1" by a blank and a capital and is taken
    // for another player, not trimmed or folded to match.
    QJsonObject idOfAnotherCase = room();
    idOfAnotherCase.insert("user_1_data", player(" U-1", "Asha"));
    const struct {
        const char *name;
        QJsonValue room;
    } cases[] = {
        {"a player of the wrong kind", wrongKind},
        {"no paper", missing},
        {"not an object", QJsonValue("room")},
        {"a stranger in the student's place", strangerAndOpponent},
        {"two strangers", twoStrangers},
        {"the student against themself", studentTwice},
        {"the student's id written otherwise", idOfAnotherCase},
    };
    auto &state = openHub();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.socket() && state.socket()->isConnected(); }, 20000));
    // One peer and one socket serve all the cases, and the peer keeps every cancel it has
    // received. The count therefore grows by one per case, and each case must add its own.
    int cancels = 0;
    for (const auto &c : cases) {
        auto &m = openMatch(state.socket());
        ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {c.room})) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.phase() == Phase::Cancelled; }, 20000)) << c.name;
        EXPECT_EQ(m.room(), nullptr) << c.name;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == cancels + 1; }, 20000))
            << c.name;
        ++cancels;

        // A real room after it starts nothing.
        ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {room()})) << c.name;
        ASSERT_TRUE(test_env::eventsTaken(peer, *state.socket())) << c.name;
        // Past the 500 ms wait and the 700 ms versus view together, so a room wrongly taken would
        // have changed the phase by now.
        manual.advance(2000);
        EXPECT_EQ(m.phase(), Phase::Cancelled) << c.name;
        EXPECT_EQ(m.room(), nullptr) << c.name;
    }
}

TEST_F(ChallengeHubStateTest, ACancelSendsTheCancelKeepsTheSocketAndIgnoresALateRoom)
{
    auto &state = openHub();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.socket() && state.socket()->isConnected(); }, 20000));
    auto &m = openMatch(state.socket());
    // Cancelling takes effect at once, without the clock moving: phase, texts and leave to pop are
    // checked straight after the call. Only the message to the service needs the event loop.
    m.cancel();
    EXPECT_EQ(m.phase(), Phase::Cancelled);
    EXPECT_EQ(m.headline(), "CANCELLED");
    EXPECT_EQ(m.subline(), "Returning to the menu…");
    EXPECT_TRUE(m.popAllowed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.events(QStringLiteral("challenge-cancel-test")).size() == 1; }, 20000));

    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {room()}));
    ASSERT_TRUE(test_env::eventsTaken(peer, *state.socket()));
    manual.advance(2000);
    EXPECT_EQ(m.phase(), Phase::Cancelled);
    // The socket belongs to the hub, which needs it for the next search, so a cancel sends its
    // event and leaves the connection up.
    EXPECT_TRUE(state.socket()->isConnected());
    EXPECT_TRUE(peer.reportsOf(QStringLiteral("disconnect")).isEmpty());
}

TEST_F(ChallengeHubStateTest, ThePageClosedDuringAWaitStartsNoCountdown)
{
    auto &state = openHub();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.socket() && state.socket()->isConnected(); }, 20000));
    auto &m = openMatch(state.socket());
    ASSERT_TRUE(peer.emitToAll(QStringLiteral("challenge-room-created"), {room()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.room() != nullptr; }, 20000));
    // The page closes after the room was taken but before its 500 ms are over. The 10000 ms that
    // follow cover the whole timeline of 500 + 700 + 5000, so a timer still pending would show in
    // the phase or the countdown.
    m.onPageClosed();
    manual.advance(10000);
    EXPECT_EQ(m.phase(), Phase::Searching);
    EXPECT_EQ(m.countdownValue(), 0);
    EXPECT_TRUE(state.socket()->isConnected()) << "the page does not own the socket";
}

TEST(ChallengeDiagonalClippers, SplitTheBoxWithABandAlongTheSeam)
{
    // In a box of 100 by 200 the seam runs from (0, 120) to (100, 80), and each panel stops 2
    // short of it. At x = 50 the top panel ends at 98 and the bottom one starts at 102, so y = 95
    // and y = 105 lie inside and 100 in the gap. The closing point is part of the comparison,
    // since polygons are equal point by point.
    const QSizeF box(100, 200);
    EXPECT_EQ(TopDiagonalClipper::getClip(box), QPolygonF({{0, 0}, {100, 0}, {100, 78}, {0, 118}, {0, 0}}));
    EXPECT_EQ(BottomDiagonalClipper::getClip(box), QPolygonF({{0, 122}, {100, 82}, {100, 200}, {0, 200}, {0, 122}}));
    // The seam's middle (50, 100) belongs to neither panel.
    EXPECT_FALSE(TopDiagonalClipper::getClip(box).containsPoint({50, 100}, Qt::OddEvenFill));
    EXPECT_FALSE(BottomDiagonalClipper::getClip(box).containsPoint({50, 100}, Qt::OddEvenFill));
    EXPECT_TRUE(TopDiagonalClipper::getClip(box).containsPoint({50, 95}, Qt::OddEvenFill));
    EXPECT_TRUE(BottomDiagonalClipper::getClip(box).containsPoint({50, 105}, Qt::OddEvenFill));
}

} // namespace challenge_hub_state_test
