// The past challenges and the challenge leaderboard in the whole program
// against the sample service: a match in progress has no solutions and its
// report, once closed, reloads the list and tells the opener; an ended
// match opens its solutions; the leaderboard numbers its rows and marks the
// student's. Grabbed light and dark at 400 and 1300 px under
// build/…/grabs/challenge.
#include "core/router/app_router.gr.h"
#include "screens/challenge_screen/challenge_leaderboard_state.h"
#include "screens/challenge_screen/match_analysis_state.h"
#include "screens/challenge_screen/match_history_state.h"
#include "support/program_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

namespace challenge_history_road_test {

const QString historyPath = QStringLiteral("/challenge/api/room-test-leaderboard/match-history");
const QString rankPath = QStringLiteral("/challenge/api/room-test-leaderboard/challenge-screen-home-data/64f1c2a9e3b7d81f2a6c9e01/781");

class ChallengeHistoryRoad : public program_fixture::ProgramTest {
protected:
    void open()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    QQuickItem *inCard(int index, const QString &name)
    {
        QQuickItem *card = find(QStringLiteral("matchHistoryCard%1").arg(index));
        return card ? find(name, card) : nullptr;
    }
};

TEST_F(ChallengeHistoryRoad, TheHistoryOpensReportsAndSolutionsAndReloadsAfterAMatchInProgress)
{
    ASSERT_NO_FATAL_FAILURE(open());
    int told = 0;
    appRouter().push(MatchHistoryRoute({.sfxEnabled = false, .onChange = RouteCallback<QVariant>([&](QVariant) { ++told; })}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    auto *history = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "list" && history->rank() == 6; }));
    ASSERT_EQ(history->cards().size(), 5);
    EXPECT_EQ(find(QStringLiteral("matchHistoryPlayed"))->property("text").toString(), "4");
    EXPECT_EQ(inCard(1, QStringLiteral("matchHistorySolutions")), nullptr) << "a match in progress has no solutions";
    EXPECT_EQ(inCard(1, QStringLiteral("matchHistoryScores"))->property("text").toString(), "–  vs  –");
    grabThemes(QStringLiteral("challenge"), QStringLiteral("10_history"), {400, 1300});

    // The report of the match in progress, then back: the list and the rank
    // load again and the opener hears of it.
    tapSettled(inCard(1, QStringLiteral("matchHistoryAnalysis")));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    EXPECT_EQ(service.requestsTo(historyPath).size(), 1);
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(historyPath).size() == 2 && history->phase() == "list"; }));
    EXPECT_EQ(service.requestsTo(rankPath).size(), 2);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(history->sfxEnabled()) << "the sound follows the stored choice again, on when none is stored";

    // The solutions of an ended match, reached by keyboard.
    QQuickItem *solutions = inCard(0, QStringLiteral("matchHistorySolutions"));
    ASSERT_NE(solutions, nullptr);
    for (int i = 0; i < 6 && !solutions->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(solutions->hasActiveFocus()) << "Tab reaches the first card's buttons";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("MatchSolutionRoute")));
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    EXPECT_EQ(service.requestsTo(historyPath).size(), 2) << "an ended match changes nothing on the way back";
    EXPECT_EQ(told, 1);
}

TEST_F(ChallengeHistoryRoad, AFailedHistoryIsTriedAgainAndAnEmptyOneSaysSo)
{
    service.on("POST", historyPath, fake_api::Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(open());
    appRouter().push(MatchHistoryRoute({.sfxEnabled = false, .rank = 0}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    auto *history = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "error"; }));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("12_history_failed"), {400});

    service.on("POST", historyPath, fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    tapSettled(find(QStringLiteral("zvLoadErrorRetry")));
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "empty"; }));
    EXPECT_NE(find(QStringLiteral("matchHistoryEmpty")), nullptr);
    EXPECT_TRUE(service.requestsTo(rankPath).isEmpty()) << "a known rank is not asked for";
    grabThemes(QStringLiteral("challenge"), QStringLiteral("13_history_empty"), {400});
}

TEST_F(ChallengeHistoryRoad, TheLeaderboardNumbersItsRowsAndMarksTheStudent)
{
    ASSERT_NO_FATAL_FAILURE(open());
    appRouter().push(ChallengeLeaderboardRoute());
    ASSERT_TRUE(arrive(QStringLiteral("ChallengeLeaderboardRoute")));
    auto *board = currentPage()->findChild<ChallengeLeaderboardState *>(QStringLiteral("challengeLeaderboardState"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitUntil([&] { return board->phase() == "list"; }));
    const QVariantList entries = board->entries();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.at(5).toMap().value("name").toString(), "Asha (You)");
    EXPECT_TRUE(entries.at(5).toMap().value("isMe").toBool());
    EXPECT_EQ(entries.at(9).toMap().value("name").toString(), "Player a1b2");
    EXPECT_EQ(entries.at(0).toMap().value("score").toString(), "1,284,500");
    EXPECT_EQ(board->me().toMap().value("rank").toString(), "#6");
    EXPECT_NE(find(QStringLiteral("zvLeaderboardPodium")), nullptr);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("11_leaderboard"), {400, 1300});
    // Tab takes the keyboard into the page; Escape leaves it from anywhere there.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && currentPage()->isAncestorOf(view->activeFocusItem()); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

} // namespace challenge_history_road_test
