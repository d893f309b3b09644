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
#include "utils/logout/logout_utils.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>

namespace challenge_history_road_test {

const QString historyPath = QStringLiteral("/challenge/api/room-test-leaderboard/match-history");
// The path holds the student's id, the same one as `me` below and the one open() stores. The three
// have to change together, or the requests counted under this path are no longer those the program
// makes.
const QString rankPath = QStringLiteral("/challenge/api/room-test-leaderboard/challenge-screen-home-data/64f1c2a9e3b7d81f2a6c9e01/781");

const QString me = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// `count` ended matches of the student from `from` on, each in its own room.
QJsonObject matches(int from, int count)
{
    QJsonArray data;
    // The range is half open: matches(30, 4) gives rivals 30 to 33, and a count of 0 gives an
    // answer with an empty list.
    for (int i = from; i < from + count; ++i) {
        const QJsonObject player{{"first_name", QStringLiteral("Rival %1").arg(i)}, {"customer_id", 781}};
        // The index goes into the rival's id, the room and the rival's score, so a card can be
        // traced back to its match. The student has 10 points and is the winner in each one,
        // whatever the rival's score.
        data.append(QJsonObject{{"seriesId", "cs-sample-1"}, {"user_1", me}, {"user_2", QStringLiteral("rival-%1").arg(i)},
                                {"roomId", QStringLiteral("room-%1").arg(i)}, {"status", "ended"},
                                {"user_1_data", player}, {"user_2_data", player},
                                {"createdAt", "2026-12-17T10:00:00.000Z"}, {"updatedAt", "2026-12-17T10:00:30.000Z"},
                                {"user_1_score", 10}, {"user_2_score", i}, {"winner_id", me}});
    }
    return QJsonObject{{"state", 200}, {"data", data}};
}

// Signs the student in, starts the program and opens the page under test. The helpers return void
// because gtest's fatal assertions need that, and hand their results back through reference
// parameters. A fatal failure only leaves the helper itself, so callers wrap each call in
// ASSERT_NO_FATAL_FAILURE to stop the test before it uses a pointer that was never set.
class ChallengeHistoryRoad : public program_fixture::ProgramTest {
protected:
    void open()
    {
        // The session has to be stored before the program starts, so that the start finds it and
        // goes to the main page; after signing out the same program shows PhoneNumberRoute
        // instead.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // Opens the past challenges and waits for them to reach `phase`.
    void openHistory(MatchHistoryRoute route, const char *phase, MatchHistoryState *&history)
    {
        appRouter().push(std::move(route));
        ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
        // The state object belongs to the page, so it is looked up after the page has arrived.
        // Each opening of the route needs a new lookup.
        history = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
        ASSERT_NE(history, nullptr);
        // The phase is waited for by name, so the same helper serves a loaded list and a failed
        // load.
        ASSERT_TRUE(waitUntil([&] { return history->phase() == QLatin1String(phase); }));
    }
    // Opens the past challenges while the answer of their first page is held.
    void openWithFirstPageHeld(fake_api::HeldReplies &slow)
    {
        // The first answer is held until open() is called on `slow`; the second goes out at once.
        // A test can therefore come back to the page and see its list while the first request is
        // still waiting.
        service.on("POST", historyPath, slow(fake_api::Reply::json(matches(0, 3)), fake_api::Reply::json(matches(0, 3))));
        ASSERT_NO_FATAL_FAILURE(open());
        // Passing a rank, even 0, keeps the page from asking the service for one, which leaves the
        // history request as the one to watch.
        appRouter().push(MatchHistoryRoute({.sfxEnabled = false, .rank = 0}));
        ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
        // Returning only once the service has the request makes sure that the caller leaves the
        // page with an answer outstanding, not before anything was asked.
        ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    }
    // Opens the leaderboard and waits for its table.
    void openLeaderboard(ChallengeLeaderboardState *&board)
    {
        ASSERT_NO_FATAL_FAILURE(open());
        appRouter().push(ChallengeLeaderboardRoute());
        ASSERT_TRUE(arrive(QStringLiteral("ChallengeLeaderboardRoute")));
        board = currentPage()->findChild<ChallengeLeaderboardState *>(QStringLiteral("challengeLeaderboardState"));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(waitUntil([&] { return board->phase() == "list"; }));
    }
    QQuickItem *inCard(int index, const QString &name)
    {
        // The button and score names repeat in every card, so the numbered card is found first and
        // the search stays inside it. Null can mean that the card is not there or that it lacks
        // the item; a test for a missing button should also show that the card exists.
        QQuickItem *card = find(QStringLiteral("matchHistoryCard%1").arg(index));
        return card ? find(name, card) : nullptr;
    }
};

TEST_F(ChallengeHistoryRoad, TheHistoryOpensReportsAndSolutionsAndReloadsAfterAMatchInProgress)
{
    ASSERT_NO_FATAL_FAILURE(open());
    int told = 0;
    // No rank is passed, so the page has to ask for it. The callback counts into a local variable,
    // which lives until the test ends.
    appRouter().push(MatchHistoryRoute({.sfxEnabled = false, .onChange = RouteCallback<QVariant>([&](QVariant) { ++told; })}));
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    auto *history = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));
    ASSERT_NE(history, nullptr);
    // The list and the rank come from separate requests and may arrive in either order, so both
    // are awaited before anything is read or grabbed.
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "list" && history->rank() == 6; }));
    ASSERT_EQ(history->cards().size(), 5);
    EXPECT_EQ(find(QStringLiteral("matchHistoryPlayed"))->property("text").toString(), "4");
    EXPECT_EQ(inCard(1, QStringLiteral("matchHistorySolutions")), nullptr) << "a match in progress has no solutions";
    // Reading the scores of card 1 also proves that the card is there, so the null above means a
    // missing button and not a missing card.
    EXPECT_EQ(inCard(1, QStringLiteral("matchHistoryScores"))->property("text").toString(), "–  vs  –");
    grabThemes(QStringLiteral("challenge"), QStringLiteral("10_history"), {400, 1300});

    // The report of the match in progress, then back: the list and the rank
    // load again and the opener hears of it.
    tapSettled(inCard(1, QStringLiteral("matchHistoryAnalysis")));
    ASSERT_TRUE(arrive(QStringLiteral("MatchAnalysisRoute")));
    // Opening the report loads nothing again; the second request may come only once the report is
    // closed.
    EXPECT_EQ(service.requestsTo(historyPath).size(), 1);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute"))) << "Escape leaves a report opened by a tap";
    // Both conditions are needed: the phase may still be "list" from the first load, and the
    // request count goes up before the new answer has been taken in.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(historyPath).size() == 2 && history->phase() == "list"; }));
    EXPECT_EQ(service.requestsTo(rankPath).size(), 2);
    EXPECT_EQ(told, 1);
    // The route was pushed with the sound off, so true here can only have been set since then.
    EXPECT_TRUE(history->sfxEnabled()) << "the sound follows the stored choice again, on when none is stored";

    // The solutions of an ended match, reached by keyboard.
    QQuickItem *solutions = inCard(0, QStringLiteral("matchHistorySolutions"));
    ASSERT_NE(solutions, nullptr);
    // The loop stops as soon as the button has the focus. The limit of six turns an unreachable
    // button into a failed assertion instead of an endless loop.
    for (int i = 0; i < 6 && !solutions->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(solutions->hasActiveFocus()) << "Tab reaches the first card's buttons";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("MatchSolutionRoute")));
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute")));
    // The counts are the ones from before the solutions were opened: still two history requests
    // and one call to the opener.
    EXPECT_EQ(service.requestsTo(historyPath).size(), 2) << "an ended match changes nothing on the way back";
    EXPECT_EQ(told, 1);
}

TEST_F(ChallengeHistoryRoad, AFailedHistoryIsTriedAgainAndAnEmptyOneSaysSo)
{
    service.on("POST", historyPath, fake_api::Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(open());
    MatchHistoryState *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false, .rank = 0}), "error", history));
    grabThemes(QStringLiteral("challenge"), QStringLiteral("12_history_failed"), {400});

    // The new answer must be in place before the retry is tapped, since the tap sends the request.
    service.on("POST", historyPath, fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    tapSettled(find(QStringLiteral("zvLoadErrorRetry")));
    ASSERT_TRUE(waitUntil([&] { return history->phase() == "empty"; }));
    EXPECT_NE(find(QStringLiteral("matchHistoryEmpty")), nullptr);
    // The route was given rank 0, and zero counts as known just like any other rank.
    EXPECT_TRUE(service.requestsTo(rankPath).isEmpty()) << "a known rank is not asked for";
    grabThemes(QStringLiteral("challenge"), QStringLiteral("13_history_empty"), {400});
}

TEST_F(ChallengeHistoryRoad, TheLeaderboardNumbersItsRowsAndMarksTheStudent)
{
    ChallengeLeaderboardState *board = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLeaderboard(board));
    const QVariantList entries = board->entries();
    ASSERT_EQ(entries.size(), 10);
    // Entries count from zero while ranks count from one, so index 5 is the row of rank #6 checked
    // below.
    EXPECT_EQ(entries.at(5).toMap().value("name").toString(), "Asha (You)");
    EXPECT_TRUE(entries.at(5).toMap().value("isMe").toBool());
    EXPECT_EQ(entries.at(9).toMap().value("name").toString(), "Player a1b2");
    EXPECT_EQ(entries.at(0).toMap().value("score").toString(), "1,284,500");
    EXPECT_EQ(board->me().toMap().value("rank").toString(), "#6");
    EXPECT_NE(find(QStringLiteral("zvLeaderboardPodium")), nullptr);
    grabThemes(QStringLiteral("challenge"), QStringLiteral("11_leaderboard"), {400, 1300});
    // Tab takes the keyboard into the page; Escape leaves it from anywhere there.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    // There may be no focused item at all for a moment, so that is tested before asking whether it
    // lies inside the page.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && currentPage()->isAncestorOf(view->activeFocusItem()); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

TEST_F(ChallengeHistoryRoad, TheKeyboardKeepsItsPlaceWhileTheRankAndFurtherPagesArrive)
{
    fake_api::HeldReplies slowRank;
    // The rank is held back so that the list comes in first and a button can take the focus before
    // the rank changes the page.
    service.on("GET", rankPath,
               slowRank(fake_api::Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", 6}}}}),
                        fake_api::Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", 6}}}})));
    service.on("POST", historyPath, [](const fake_api::RecordedRequest &r) {
        const int skip = r.json().value("skip").toInt();
        // Skips of 0, 10 and 20 each give ten matches and a skip of 30 gives four, 34 in all. The
        // short page is the one that ends the list.
        return fake_api::Reply::json(matches(skip, skip < 30 ? 10 : 4));
    });
    ASSERT_NO_FATAL_FAILURE(open());
    MatchHistoryState *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false}), "list", history));

    // A QPointer turns null when its item is destroyed. That lets the check after the rank arrives
    // tell a kept card from one that was thrown away and made again.
    QPointer<QQuickItem> solutions = inCard(0, QStringLiteral("matchHistorySolutions"));
    ASSERT_NE(solutions, nullptr);
    QQuickItem *list = find(QStringLiteral("matchHistoryList"));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 6 && !solutions->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(solutions->hasActiveFocus());
    slowRank.open();
    ASSERT_TRUE(waitUntil([&] { return history->rank() == 6; }));
    ASSERT_TRUE(solutions && solutions->hasActiveFocus()) << "the rank arriving keeps the focused card";

    // Tab on down the list: further pages come and the focus walks on with them.
    const auto onACard = [&] {
        // Only the name of the button is compared, not its card, because the focus is meant to
        // move from card to card.
        QQuickItem *focused = view->activeFocusItem();
        return focused && (focused->objectName() == "matchHistorySolutions" || focused->objectName() == "matchHistoryAnalysis");
    };
    // With two buttons on each of 34 cards there are 68 stops, so 90 tabs are enough to reach the
    // end, and a list that never finishes still ends the loop.
    for (int i = 0; i < 90 && history->list()->hasMore(); ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        // The view moved to the focus and drawn, the page it asked for in
        // and laid out in the list.
        test_env::awaitFrames(1);
        // The state can hold a new page before the list has taken it up. Waiting for the two
        // counts to agree keeps the next Tab from being pressed while the following card does not
        // exist yet.
        ASSERT_TRUE(waitUntil([&] {
            return !history->loadingMore() && list->property("count").toInt() == history->cards().size();
        }));
        ASSERT_TRUE(onACard()) << "the focus left the cards at tab " << i;
    }
    EXPECT_FALSE(history->list()->hasMore());
    EXPECT_EQ(history->cards().size(), 34);
    EXPECT_TRUE(onACard()) << "the focused button stays after the last page";
}

// A history a hundred times the sample's makes only the cards in view.
TEST_F(ChallengeHistoryRoad, ALongHistoryMakesOnlyTheCardsInView)
{
    service.on("POST", historyPath, [](const fake_api::RecordedRequest &r) {
        // All 400 matches come on the first page and any later page is empty, so the size of the
        // list does not depend on scrolling.
        return fake_api::Reply::json(matches(0, r.json().value("skip").toInt() == 0 ? 400 : 0));
    });
    ASSERT_NO_FATAL_FAILURE(open());
    MatchHistoryState *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false}), "list", history));
    ASSERT_EQ(history->cards().size(), 400);
    ASSERT_NE(find(QStringLiteral("matchHistoryCard0")), nullptr);
    test_env::awaitFrames();
    const int made = test_env::countNumbered(currentPage(), QStringLiteral("matchHistoryCard"));
    // The lower bound guards the upper one: a count that found no cards would otherwise pass as a
    // small number.
    EXPECT_GT(made, 1);
    EXPECT_LT(made, 30) << "cards made for matches far out of view";
}

TEST_F(ChallengeHistoryRoad, APastMatchOpensOncePerTapAndEscapeReturnsToTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(open());
    MatchHistoryState *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false, .rank = 3}), "list", history));
    // The depth with the history on top is the base for both rounds: one more while a match is
    // open, the same again after Escape.
    const int depth = appRouter().depth();
    for (const QString &button : {QStringLiteral("matchHistorySolutions"), QStringLiteral("matchHistoryAnalysis")}) {
        SCOPED_TRACE(button.toStdString());
        QQuickItem *target = inCard(0, button);
        ASSERT_NE(target, nullptr);
        // The focus is set directly, so Return goes to this button without relying on the Tab
        // order that other tests cover.
        target->forceActiveFocus();
        // Enter twice before the opened page has come in.
        QTest::keyClick(view.get(), Qt::Key_Return);
        // Nothing waits between the two key presses, so the second one lands while the first page
        // is still on its way. A second push would show as a depth of two more.
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(arrive(button.endsWith("Solutions") ? QStringLiteral("MatchSolutionRoute") : QStringLiteral("MatchAnalysisRoute")));
        EXPECT_EQ(appRouter().depth(), depth + 1) << "one page per match opened";
        // The opened page has the keyboard: Escape goes back at once.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MatchHistoryRoute"), 5000));
        EXPECT_EQ(appRouter().depth(), depth);
        // The button is the same item as before because returning from an ended match does not
        // reload the list; a reload could replace the card behind this pointer.
        EXPECT_TRUE(target->hasActiveFocus()) << "the keyboard comes back to the button that opened the page";
    }
}

TEST_F(ChallengeHistoryRoad, LeavingWhileThePageIsOnItsWayAndComingBackShowsTheListOnce)
{
    fake_api::HeldReplies slow;
    ASSERT_NO_FATAL_FAILURE(openWithFirstPageHeld(slow));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew"))) << "Escape leaves a page that just came in";
    MatchHistoryState *history = nullptr;
    // This opening makes a second request, which is answered at once, so the list is complete
    // while the answer for the page that was left is still held.
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false, .rank = 0}), "list", history));
    slow.open();
    // The late answer holds the same three matches; had it been added to the new list there would
    // be six cards.
    EXPECT_EQ(history->cards().size(), 3);
    // One request for each opening, so coming back neither reused the held one nor asked twice.
    EXPECT_EQ(service.requestsTo(historyPath).size(), 2);
}

TEST_F(ChallengeHistoryRoad, TheLeaderboardScrollsAndPagesByKeyboard)
{
    const QString findPath = QStringLiteral("/challenge/api/room-test-leaderboard/find");
    service.on("POST", findPath, [](const fake_api::RecordedRequest &r) {
        const int skip = r.json().value("skip").toInt();
        QJsonArray data;
        // The pages hold 20, 20 and 5 rows, and a skip of 45 or more gives an empty one. Points
        // fall by one per row, so the order by score is also the order of the numbers.
        for (int i = skip; i < std::min(skip + 20, 45); ++i)
            data.append(QJsonObject{{"user_id", QStringLiteral("p%1").arg(i)}, {"userName", QStringLiteral("Player %1").arg(i)},
                                    {"total_points", 5000 - i}});
        return fake_api::Reply::json(QJsonObject{{"data", data}});
    });
    ChallengeLeaderboardState *board = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLeaderboard(board));
    QQuickItem *list = find(QStringLiteral("challengeLeaderboardList"));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 4 && !list->hasActiveFocus(); ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_TRUE(list->hasActiveFocus()) << "Tab reaches the table";
    // Steps and page jumps alternate, so both keys have to move the table. The limit of 60 ends
    // the loop if the rows stop coming.
    for (int i = 0; i < 60 && board->list()->count() < 45; ++i) {
        QTest::keyClick(view.get(), i % 2 ? Qt::Key_PageDown : Qt::Key_Down);
        // Each key press may start a further page; the next one waits until it is in.
        ASSERT_TRUE(waitUntil([&] { return !board->loadingMore(); }));
    }
    EXPECT_EQ(board->list()->count(), 45) << "the keyboard reaches the end of the table";
    // Only the rows in and near the view are made, not all 42 below the podium.
    int made = 0;
    // The walk follows childItems(), the visual tree, because a list's rows are not necessarily
    // QObject children that findChildren() would reach. It is a std::function because the lambda
    // has to call itself by name.
    const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("zvLeaderboardRow")) ++made;
        for (QQuickItem *child : item->childItems()) count(child);
    };
    count(list);
    EXPECT_LT(made, 35) << "every row of the table was made, seen or not";
    // A list view may move its origin away from zero as rows are made and their heights estimated,
    // so the top is read from originY and not taken as 0.
    const qreal top = list->property("originY").toReal();
    QTest::keyClick(view.get(), Qt::Key_End);
    const qreal end = list->property("contentY").toReal();
    EXPECT_GT(end, top);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_LT(list->property("contentY").toReal(), end);
    QTest::keyClick(view.get(), Qt::Key_Home);
    // The origin is read again here, since the jump to the end and back may have moved it from the
    // value in `top`.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal());
    EXPECT_TRUE(find(QStringLiteral("challengeLeaderboardFocusRing"))->isVisible()) << "the table shows that it has the keyboard";
    grabThemes(QStringLiteral("challenge"), QStringLiteral("14_leaderboard_keyboard"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

TEST_F(ChallengeHistoryRoad, HostileScoresAndNamesStayInsideTheirCard)
{
    QJsonObject answer = matches(0, 2);
    QJsonArray data = answer.value("data").toArray();
    QJsonObject huge = data.at(0).toObject();
    // Inserting under an existing key replaces its value, so the rest of the match stays ordinary.
    // The two scores cover a number with hundreds of digits and a large negative one with a
    // fraction.
    huge.insert("user_1_score", 1e300);
    huge.insert("user_2_score", -123456789012.5);
    QJsonObject marked = data.at(1).toObject();
    marked.insert("user_2_data", QJsonObject{{"first_name", "<b>Ravi</b><img src=x>"}});
    // toObject() and toArray() give copies, so the changed matches have to be put back into the
    // array, and the array back into the answer, before the service gets it.
    data[0] = huge;
    data[1] = marked;
    answer.insert("data", data);
    service.on("POST", historyPath, fake_api::Reply::json(answer));
    ASSERT_NO_FATAL_FAILURE(open());
    MatchHistoryState *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openHistory(MatchHistoryRoute({.sfxEnabled = false, .rank = 0}), "list", history));
    for (const int width : {400, 1300}) {
        view->resize(width, 860);
        QQuickItem *scores = inCard(0, QStringLiteral("matchHistoryScores"));
        ASSERT_NE(scores, nullptr);
        // A resize is laid out later, so the check waits for a width that fits the new window. In
        // the narrow window the scores are under 400 wide and in the wide one they must be over
        // 400, so the old layout cannot pass for the new one.
        ASSERT_TRUE(waitUntil([&] { return width > 760 ? scores->width() > 400 : scores->width() > 0 && scores->width() < width; }));
        // One pixel is allowed for rounding between the text's width and its item's.
        EXPECT_LE(scores->property("contentWidth").toReal(), scores->width() + 1) << "at " << width << " px";
    }
    // The second match has index 1, hence 10 points against 1, each spoken with two decimals. The
    // tags stay in the sentence as plain characters.
    EXPECT_EQ(history->cards().at(1).toMap().value("spoken").toString(), "You won against <b>Ravi</b><img src=x>, 10.00 versus 1.00");
    grabThemes(QStringLiteral("challenge"), QStringLiteral("15_history_hostile"), {400});
}

TEST_F(ChallengeHistoryRoad, SigningOutWhileAPageIsOnItsWayLeavesNoHistoryBehind)
{
    fake_api::HeldReplies slow;
    ASSERT_NO_FATAL_FAILURE(openWithFirstPageHeld(slow));
    // The QPointer watches the state without owning it and turns null once it is destroyed, which
    // is how the test sees that signing out removed the history.
    QPointer<MatchHistoryState> held = currentPage()->findChild<MatchHistoryState *>(QStringLiteral("matchHistoryState"));

    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitUntil([&] { return held.isNull(); })) << "the history outlived the sign-out";
    // The answer is let go only after the state is gone, so it arrives with nobody left to take
    // it.
    slow.open();
    // The recorded status shows that the held answer really went out; without this wait the checks
    // below could run before it did.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(historyPath).first().answeredStatus == 200; }));
    // A few more frames give a late reaction, such as a change of page, the time to show.
    test_env::awaitFrames(3);
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
    // Still the single request from the first opening: neither signing out nor the late answer led
    // to another.
    EXPECT_EQ(service.requestsTo(historyPath).size(), 1);
}

} // namespace challenge_history_road_test
