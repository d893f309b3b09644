// The past challenges against the challenge host on the loopback service:
// pages of ten until a short one, each match read for the student on
// either side, the totals of what is loaded, the rank, a failed further
// page kept for a retry, and a reset that a late page cannot disturb.
#include "network/network_fixture.h"
#include "core/router/app_router.h"
#include "response/challenge_models/challenge_room_model.h"
#include "response/challenge_models/match_history_models.h"
#include "screens/challenge_screen/match_history_state.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QTest>

namespace match_history_state_test {

using Reply = fake_api::Reply;

// The page wanted is named by skip and limit in the posted body and not in the address, so one
// handler on this path serves the pages and the tests tell them apart by reading the body.
const QString historyPath = QStringLiteral("/api/room-test-leaderboard/match-history");
// The address holds the student "u-1" and the customer 781, the same ids that match() puts in its
// rows. If the two drift apart, the rank request misses the handler set in SetUp.
const QString rankPath = QStringLiteral("/api/room-test-leaderboard/challenge-screen-home-data/u-1/781");

// The customer is a QJsonValue so that a test can send it as text instead of a number. The user_id
// "x" fits neither seat: the ids that the tests expect back, "u-1" and "u-2", must come from
// user_1 and user_2 of the match itself.
QJsonObject player(const QString &name, const QJsonValue &customer = 781)
{
    return QJsonObject{{"user_id", "x"}, {"first_name", name}, {"profile_pic", ""}, {"customer_id", customer},
                       {"total_marks", 20}, {"total_obtained", 7.5}, {"accuracy", 50}};
}

// A match of the student ("u-1") against "u-2"; `second` seats the student second.
QJsonObject match(const QString &room, const QJsonValue &status, const QJsonValue &winner, double mine, double theirs,
                  bool second = false)
{
    // Scores come in as the student's and the opponent's and are put into seats here.
    // match("lost", "ended", "u-2", 7, 12.5, true) writes "u-2" with 12.5 as user 1 and "u-1" with
    // 7 as user 2. The winner is an id, so it needs no swap.
    QJsonObject m{{"_id", "h-" + room}, {"seriesId", "cs-1"}, {"roomId", room},
                  {"user_1", second ? "u-2" : "u-1"}, {"user_2", second ? "u-1" : "u-2"},
                  {"user_1_data", player(second ? "Ravi" : "Asha")}, {"user_2_data", player(second ? "Asha" : "Ravi")},
                  {"customer_id", "781"}, {"createdAt", "2026-12-01T10:00:00.000Z"}, {"updatedAt", "2026-12-01T10:05:00Z"},
                  {"user_1_score", second ? theirs : mine}, {"user_2_score", second ? mine : theirs}};
    // An undefined status or winner leaves the key out of the match altogether, which is a
    // different input from an empty string or a null.
    if (!status.isUndefined()) m.insert("status", status);
    if (!winner.isUndefined()) m.insert("winner_id", winner);
    return m;
}

// `count` ended matches won by the student, rooms numbered from `from`.
QJsonObject page(int from, int count)
{
    // page(10, 5) holds r10 to r14, so a room id tells which page a row came from. A count of 0
    // gives an empty array, which is still a well-formed answer.
    QJsonArray data;
    for (int i = from; i < from + count; ++i) data.append(match(QStringLiteral("r%1").arg(i), "ended", "u-1", 10, 5));
    return QJsonObject{{"state", 200}, {"data", data}};
}

// GoogleTest builds a new fixture for each test, so the counters and the offset start at their
// initial values. The router and the toast controller are shared by the whole program and have to
// be reset by hand.
class MatchHistoryTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // open() waits for the rank as well as the matches, so a rank answer has to be in place by
        // default. A test that needs another one registers its own handler for the same path,
        // which takes the place of this one.
        otherHost.on("GET", rankPath, Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", 42}}}}));
    }
    void TearDown() override
    {
        // The state goes first, while the toast host is still attached and the base fixture still
        // stands, so nothing it does on its way out meets a host already taken down.
        state.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    // Answers each history request with the page its skip asks for, out of `total` matches.
    void serveMatches(int total)
    {
        // The total is captured by value because the handler runs long after this function has
        // returned.
        otherHost.on("POST", historyPath, [total](const fake_api::RecordedRequest &r) {
            const int skip = r.json().value("skip").toInt();
            // With 13 matches, skip 0 gives min(10, 13) = 10 rows and skip 10 gives 3. A skip of
            // 20 would give -7, which the outer max turns into an empty page.
            return Reply::json(page(skip, std::max(0, std::min(10, total - skip))));
        });
    }
    // A default QVariant means that no rank is known and lets the state fetch it, while open(0)
    // hands over a real rank of 0. The reference returned lasts until the next open() or TearDown,
    // as both destroy the state behind it.
    MatchHistoryState &open(const QVariant &knownRank = {})
    {
        state = std::make_unique<MatchHistoryState>();
        state->setSfxEnabled(false);
        state->setKnownRank(knownRank);
        // The callback holds the fixture's this pointer. That works because TearDown destroys the
        // state before the fixture goes away.
        state->setChangeCallback(QVariant::fromValue(RouteCallback<QVariant>([this](QVariant) { ++openerTold; })));
        state->start();
        // Matches and rank load separately, so both must have settled before a test reads either.
        // This is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->phase() != "loading" && !state->rankLoading(); }, 20000));
        return *state;
    }
    // Scrolls the list to its end and waits for the page that asks for.
    void scrollToEnd()
    {
        // Equal arguments put the list at its end, and the growing offset makes each call a
        // further scroll and not a repeat of the last position.
        offset += 500;
        state->scrolledTo(offset, offset);
        // If the scroll asks for nothing, loadingMore() is already false and the wait ends at
        // once. A fatal failure here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loadingMore(); }, 20000));
    }
    QList<int> skipsSent() const
    {
        // The skips are listed in the order the host recorded the requests. toInt() reads a
        // missing skip as 0, so such a request would look like one for the first page.
        QList<int> out;
        for (const auto &r : otherHost.requestsTo(historyPath)) out << r.json().value("skip").toInt();
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }
    QObject toastHost;
    std::unique_ptr<MatchHistoryState> state;
    // Counts the runs of the change callback, through which the screen that opened the history
    // learns of a refresh.
    int openerTold = 0;
    // Carried from one scroll to the next. A test that resets the list sets it back to 0 itself.
    qreal offset = 0;
};

TEST_F(MatchHistoryTest, PagesOfTenFollowUntilAShortPage)
{
    // Thirteen makes one full page and one short one: skip 0 brings ten matches and skip 10 brings
    // three.
    serveMatches(13);
    auto &history = open();
    EXPECT_EQ(history.cards().size(), 10);
    EXPECT_TRUE(history.list()->hasMore());
    const QJsonObject first = otherHost.requestsTo(historyPath).first().json();
    // The whole body is compared, so an extra or renamed field fails as well as a wrong value.
    EXPECT_EQ(first, (QJsonObject{{"skip", 0}, {"limit", 10}, {"user_id", "u-1"}}));

    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    EXPECT_EQ(history.cards().size(), 13);
    EXPECT_FALSE(history.list()->hasMore()) << "a page of three is the last";
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    // The second scroll to the end sent nothing: a request for skip 13 would stand here as a third
    // entry.
    EXPECT_EQ(skipsSent(), (QList<int>{0, 10}));
    EXPECT_EQ(history.won(), 13);
}

TEST_F(MatchHistoryTest, EachMatchReadsForTheStudentOnEitherSide)
{
    // Passed to match() as a status or winner, this leaves the field out.
    const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
    otherHost.on("POST", historyPath, Reply::json(QJsonObject{{"data", QJsonArray{
        match("won", "ended", "u-1", 12.5, 7),
        match("lost", "ended", "u-2", 7, 12.5, true),
        match("tie", "ended", "tie", 10, 10),
        match("no-winner", "ended", absent, 3, 4),
        match("no-status", absent, absent, 0, 0),
        match("processing", "processing", absent, 0, 6.5, true)}}}));
    auto &history = open();
    // The rows stand in the order of the matches above. The winner decides the result and not the
    // scores: 3 against 4 without a winner is a draw. In a match still in progress a score of 0
    // shows as a dash, while 6.5 is shown as it stands.
    const struct {
        const char *label, *result, *mine, *theirs, *spoken;
        bool solutions;
    } expected[] = {
        {"You won", "won", "12.50", "7.00", "You won against Ravi, 12.50 versus 7.00", true},
        {"You lost", "lost", "7.00", "12.50", "You lost against Ravi, 7.00 versus 12.50", true},
        {"Draw", "draw", "10.00", "10.00", "Draw against Ravi, 10.00 versus 10.00", true},
        {"Draw", "draw", "3.00", "4.00", "Draw against Ravi, 3.00 versus 4.00", true},
        {"In progress", "inProgress", "–", "–", "In progress against Ravi, no score yet versus no score yet", false},
        {"In progress", "inProgress", "–", "6.50", "In progress against Ravi, no score yet versus 6.50", false},
    };
    const QVariantList cards = history.cards();
    // Fatal on purpose, since the loop below indexes the expected rows by the position of each
    // card.
    ASSERT_EQ(cards.size(), std::size(expected));
    for (int i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap card = cards.at(i).toMap();
        EXPECT_EQ(card.value("label").toString(), expected[i].label);
        EXPECT_EQ(card.value("result").toString(), expected[i].result);
        EXPECT_EQ(card.value("mine").toString(), expected[i].mine) << "the student's own score stands first";
        EXPECT_EQ(card.value("theirs").toString(), expected[i].theirs);
        EXPECT_EQ(card.value("spoken").toString(), expected[i].spoken);
        EXPECT_EQ(card.value("solutions").toBool(), expected[i].solutions);
    }
    // Matches in progress count in no total.
    EXPECT_EQ(history.won(), 1);
    EXPECT_EQ(history.lost(), 1);
    EXPECT_EQ(history.drawn(), 2);
    // Six matches are loaded and the two in progress are left out: 1 won + 1 lost + 2 drawn = 4
    // played.
    EXPECT_EQ(history.summarySpoken(), "4 played. 1 won, 1 lost, 2 draw");
    EXPECT_FALSE(history.list()->hasMore());
    EXPECT_EQ(history.rank(), 42);

    // A match in progress has no solutions to open.
    history.openSolutions(4);
    // Index 4 is the match without a status. A depth of 0 shows that no screen was pushed for it.
    EXPECT_EQ(appRouter().depth(), 0);
}

TEST_F(MatchHistoryTest, AMalformedMatchFailsItsPageAndAnEmptyAnswerIsNoMatches)
{
    // Each of these four breaks one thing: a missing player, a date that is no date, a score sent
    // as text, and a time sent as text inside the player data.
    QJsonObject noPlayer = match("a", "ended", "u-1", 1, 2);
    noPlayer.remove("user_1_data");
    QJsonObject badDate = match("b", "ended", "u-1", 1, 2);
    badDate.insert("createdAt", "yesterday");
    QJsonObject textScore = match("c", "ended", "u-1", 1, 2);
    textScore.insert("user_1_score", "7");
    QJsonObject textCount = match("d", "ended", "u-1", 1, 2);
    textCount.insert("user_2_data", QJsonObject{{"first_name", "Ravi"}, {"total_time", "90"}});
    for (const QJsonObject &bad : {noPlayer, badDate, textScore, textCount}) {
        SCOPED_TRACE(bad.value("roomId").toString().toStdString());
        // The bad match travels with a good one, so the error phase shows that one unreadable row
        // fails the whole page and is not merely skipped.
        otherHost.on("POST", historyPath, Reply::json(QJsonObject{{"data", QJsonArray{match("ok", "ended", "u-1", 1, 2), bad}}}));
        auto &history = open(0);
        EXPECT_EQ(history.phase(), "error");
        EXPECT_EQ(history.errorText(), "Something went wrong try again later");
    }
    otherHost.on("POST", historyPath, Reply::status(500, QJsonObject{{"msg", "History is resting"}}));
    // The message sent by the service is shown in place of the general text seen above.
    EXPECT_EQ(open(0).errorText(), "History is resting");

    // An answer without any data field counts as a list of no matches and not as a malformed page.
    otherHost.on("POST", historyPath, Reply::json(QJsonObject{{"state", 200}}));
    auto &history = open(0);
    EXPECT_EQ(history.phase(), "empty");
    history.retry();
    // Four malformed pages, the 500 and the empty answer make six requests. The retry() just above
    // would have made it seven.
    EXPECT_EQ(otherHost.requestsTo(historyPath).size(), 6) << "only a failed first page is tried again";
}

TEST_F(MatchHistoryTest, AKnownRankIsTakenAndAFailedRankLeavesTheMatchesWithoutABanner)
{
    serveMatches(1);
    EXPECT_EQ(open(7).rank(), 7);
    EXPECT_EQ(open(0).rank(), 0) << "a known rank of 0 shows no banner";
    // Neither of the two opens asked for the rank, so a handed 0 counts as known just as 7 does.
    EXPECT_TRUE(otherHost.requestsTo(rankPath).isEmpty());

    otherHost.on("GET", rankPath, Reply::status(500));
    auto &history = open();
    EXPECT_EQ(otherHost.requestsTo(rankPath).size(), 1) << "a failed rank is not asked for again";
    EXPECT_EQ(history.rank(), 0);
    EXPECT_EQ(history.phase(), "list");
    EXPECT_EQ(history.cards().size(), 1) << "the matches show as if the rank were unknown";
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(MatchHistoryTest, AFailedFurtherPageKeepsTheMatchesAndIsAskedForAgainByTryAgain)
{
    serveMatches(15);
    auto &history = open();
    // Set only after the first page has loaded, so the 503 meets the further page. The sequence
    // answers by turn whatever the skip, which is why the skips sent are checked separately below.
    otherHost.onSequence("POST", historyPath, {Reply::status(503), Reply::json(page(10, 5))});
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    EXPECT_EQ(toasts(), QStringList{"Failed to load history."});
    EXPECT_EQ(history.cards().size(), 10);
    EXPECT_TRUE(history.list()->hasMore());
    EXPECT_TRUE(history.loadMoreFailed());

    // Neither the list settling after the failure nor scrolling on asks.
    history.scrolledTo(offset, offset);
    history.scrolledTo(offset + 40, offset + 40);
    EXPECT_EQ(skipsSent(), (QList<int>{0, 10}));
    history.retryMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.cards().size() == 15; }, 20000));
    // The second 10 is the retry: the failed page is asked for at the same skip, so no match is
    // passed over or loaded twice.
    EXPECT_EQ(skipsSent(), (QList<int>{0, 10, 10}));
    EXPECT_FALSE(history.loadMoreFailed());
}

TEST_F(MatchHistoryTest, APageStillOnItsWayWhenTheListIsPulledAgainIsDropped)
{
    serveMatches(20);
    // Created before the first request, so its count covers the first page too and the late page
    // can be waited for as part of three answers.
    test_env::AnswersTaken taken;
    auto &history = open();
    fake_api::HeldReplies late;
    // The first call is held until late.open() and the second is answered at once. The held page
    // carries r100 to r109, rooms that no other page in this test has, so they would stand out if
    // they slipped in.
    otherHost.on("POST", historyPath, late(Reply::json(page(100, 10)), Reply::json(page(0, 10))));
    offset += 500;
    history.scrolledTo(offset, offset);
    // The held request must have reached the host before the refresh. Otherwise the refresh could
    // be the first call and be held itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.calls() == 1; }, 20000));

    history.refresh();
    EXPECT_EQ(openerTold, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.phase() == "list"; }, 20000));
    late.open();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto sent = otherHost.requestsTo(historyPath);
        // The requests are the first page, the held further page and the refresh, so index 1 is
        // the late one.
        return sent.size() == 3 && sent.at(1).answeredStatus == 200;
    }, 20000));
    // The host having answered does not mean the program has read the answer. Without this wait
    // the checks below could pass before the late page had any chance to be added.
    ASSERT_TRUE(taken.waitFor(historyPath, 3)) << "the late page reached the program";
    ASSERT_EQ(history.cards().size(), 10);
    // The refreshed page ends at r9. Had the late page been appended, there would be twenty rows
    // ending at r109.
    EXPECT_EQ(history.list()->rows().last().item.roomId, "r9");

    serveMatches(20);
    offset = 0;
    ASSERT_NO_FATAL_FAILURE(scrollToEnd());
    EXPECT_EQ(skipsSent(), (QList<int>{0, 10, 0, 10})) << "the next page after the reset starts at ten";
    EXPECT_EQ(history.list()->rows().last().item.roomId, "r19");
}

TEST_F(MatchHistoryTest, ARankAskedForBeforeAPullAndAnsweredAfterItIsDropped)
{
    serveMatches(3);
    fake_api::HeldReplies late;
    // The older answer, 41, is held and the newer one, 7, is sent at once, so the answers arrive
    // in the reverse order of the requests.
    otherHost.on("GET", rankPath, late(Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", 41}}}}),
                                       Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", 7}}}})));
    // open() cannot be used here: it waits for the rank to finish loading, and the first rank
    // answer is being held.
    state = std::make_unique<MatchHistoryState>();
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.calls() == 1 && state->phase() == "list"; }, 20000));
    state->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->rank() == 7 && state->phase() == "list"; }, 20000));
    late.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->rankLoading(); }, 20000));
    EXPECT_EQ(state->rank(), 7) << "the older answer does not undo the newer";
}

TEST_F(MatchHistoryTest, ARankOutOfRangeIsNoRank)
{
    serveMatches(1);
    // Cut down to 32 bits, 4294967302 (2^32 + 6) would become 6, and -2147483649 would become
    // 2147483647. The last value fits an int but is no rank.
    for (const double sent : {4294967302.0, -2147483649.0, -1.0}) {
        SCOPED_TRACE(sent);
        otherHost.on("GET", rankPath, Reply::json(QJsonObject{{"data", QJsonObject{{"leaderboard_rank", sent}}}}));
        EXPECT_EQ(open().rank(), 0) << "neither wrapped round to a small rank nor shown as sent";
    }
}

TEST_F(MatchHistoryTest, APastMatchRebuildsItsRoom)
{
    // The student sits second here, so "u-2" is expected as user 1 of the room.
    QJsonObject noCustomer = match("r1", "ended", "u-1", 1, 2, true);
    QJsonObject first = noCustomer.value("user_1_data").toObject();
    first.remove("customer_id");
    // toObject() returned a copy, so the changed player has to be put back. With the customer id
    // gone, the room's user 1 gets 0.
    noCustomer.insert("user_1_data", first);
    const MatchHistoryItem item = MatchHistoryItem::fromJson(noCustomer);
    const ChallengeRoomModel room = ChallengeRoomModel::fromHistoryItem(item);
    EXPECT_EQ(room.roomId, "r1");
    EXPECT_EQ(room.seriesId, "cs-1");
    EXPECT_EQ(room.user1Data.userId, "u-2");
    EXPECT_EQ(room.user1Data.firstName, "Ravi");
    EXPECT_EQ(room.user1Data.customerId, 0);
    EXPECT_EQ(room.user2Data.userId, "u-1");
    EXPECT_EQ(room.user2Data.customerId, 781);

    QJsonObject textCustomer = match("r2", "ended", "u-1", 1, 2);
    // The history keeps the customer id as the JSON value it came as, so a text id does not fail
    // the reading of a match. Only turning that match into a room demands a whole number, and
    // throws.
    textCustomer.insert("user_2_data", player("Ravi", "781"));
    const MatchHistoryItem kept = MatchHistoryItem::fromJson(textCustomer);
    EXPECT_EQ(kept.user2Data.customerId, QJsonValue("781")) << "any customer id is read";
    EXPECT_THROW(ChallengeRoomModel::fromHistoryItem(kept), json::JsonTypeError) << "a room needs a whole number";
}

} // namespace match_history_state_test
